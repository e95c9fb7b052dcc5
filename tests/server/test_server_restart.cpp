// The programs themselves: kem-serwer is killed with SIGKILL in the middle of its
// games and started again on the same state folder; every table goes on, and the
// headless players, joining again by themselves, finish with the same scores.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "../session/event_wait.h"

namespace kem {
namespace {

const QString kList = KEM_TEST_DATA "/computer_words.txt";
// The programs load their list under the sanitizers first.
constexpr int kProgramWait = 60000;

struct TProgram {
  std::unique_ptr<QProcess> Process = std::make_unique<QProcess>();
  QByteArray Out;

  void Start(const QString& program, const QStringList& args) {
    QObject::connect(Process.get(), &QProcess::readyReadStandardOutput, [this] { Out += Process->readAllStandardOutput(); });
    Process->setProcessChannelMode(QProcess::SeparateChannels);
    Process->start(program, args);
    EXPECT_TRUE(Process->waitForStarted());
  }
  QList<QByteArray> Lines() const { return Out.split('\n'); }
  int Count(const QByteArray& what) const { return static_cast<int>(Out.count(what)); }
};

QStringList ServerArgs(const QString& state, std::uint16_t port) {
  return {"--dict", kList, "--port", QString::number(port), "--bind", "127.0.0.1", "--tables", "2",
          "--state", state, "--time-move", "5"};
}

std::uint16_t ListeningPort(const TProgram& server) {
  for (const QByteArray& line : server.Lines()) {
    if (line.startsWith("kem-serwer: port ")) return static_cast<std::uint16_t>(line.mid(17).split(',')[0].toUInt());
  }
  return 0;
}

// The scores of the client's end line, as JSON text.
QByteArray EndScores(const TProgram& client) {
  for (const QByteArray& line : client.Lines()) {
    if (line.contains("\"event\":\"end\"")) return line.mid(line.indexOf("\"scores\""));
  }
  return {};
}

TEST(ServerRestart, AKilledServerResumesEveryTableAndThePlayersFinish) {
  QTemporaryDir dir;
  const QString state = dir.filePath("stan");
  TProgram first;
  first.Start(KEM_SERVER, ServerArgs(state, 0));
  ASSERT_TRUE(WaitFor([&] { return ListeningPort(first) != 0; }, kProgramWait));
  const std::uint16_t port = ListeningPort(first);

  std::vector<TProgram> players(4);
  const char* names[] = {"Ala", "Bartek", "Celina", "Darek"};
  for (int i = 0; i < 4; ++i) {
    players[i].Start(KEM_TOOL, {"client", "--dict", kList, "--host", "127.0.0.1", "--port", QString::number(port),
                                "--name", names[i], "--rejoin", "--json"});
  }
  // Both games under way and kept: then the server dies without a word.
  ASSERT_TRUE(WaitFor([&] {
    return QFile::exists(state + "/stol-1.kemgra") && QFile::exists(state + "/stol-2.kemgra");
  }, kProgramWait));
  first.Process->kill();
  ASSERT_TRUE(first.Process->waitForFinished());

  TProgram second;
  second.Start(KEM_SERVER, ServerArgs(state, port));
  ASSERT_TRUE(WaitFor([&] { return ListeningPort(second) == port; }, kProgramWait));
  EXPECT_TRUE(second.Out.contains("wznowione gry: 2")) << second.Out.toStdString();

  for (TProgram& player : players) {
    ASSERT_TRUE(WaitFor([&] { return player.Process->state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(player.Process->exitCode(), 0) << player.Process->readAllStandardError().toStdString();
    EXPECT_EQ(player.Count("\"event\":\"seated\""), 1) << player.Out.toStdString();
    EXPECT_GT(player.Count("\"event\":\"rack\""), 0);
  }
  // The two players of a table: seated at the same one, the same end.
  std::map<QByteArray, std::vector<QByteArray>> endsByTable;
  for (const TProgram& player : players) {
    const QByteArray& out = player.Out;
    const int at = out.indexOf("\"table\":");
    endsByTable[out.mid(at, 10)].push_back(EndScores(player));
  }
  ASSERT_EQ(endsByTable.size(), 2u);
  for (const auto& [table, ends] : endsByTable) {
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FALSE(ends[0].isEmpty());
    EXPECT_EQ(ends[0], ends[1]);
  }
  second.Process->terminate();
  ASSERT_TRUE(second.Process->waitForFinished());
  EXPECT_EQ(second.Process->exitCode(), 0);
}

}  // namespace
}  // namespace kem
