// One program per user: a later start hands its game file to the running program,
// which shows itself and opens it; a socket left by a program that died is taken over.
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <future>

#include "app/single_instance.h"
#include "program_fixture.h"
#include "savegame/game_file.h"
#include "savegame/saved_game.h"

namespace kem {
namespace {

class SingleInstanceTest : public test::ProgramFixture {
 protected:
  QString Socket() const { return runtime.path() + "/kem.sock"; }

  // A later start, in a thread of its own: it waits for answers the running program
  // gives from this thread's event loop.
  bool LaterStart(const QString& gameFile) {
    auto handed = std::async(std::launch::async, [this, gameFile] { return TSingleInstance(Socket()).HandOver(gameFile); });
    EXPECT_TRUE(WaitFor([&] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return handed.get();
  }

  QTemporaryDir runtime;
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsFileToTheRunningProgramAndEnds) {
  TSingleInstance running(Socket());
  EXPECT_FALSE(LaterStart("")) << "nobody runs yet";
  ASSERT_TRUE(running.Listen());
  std::vector<QString> asked;
  QObject::connect(&running, &TSingleInstance::Asked, [&asked](const QString& file) { asked.push_back(file); });

  QDir::setCurrent(runtime.path());  // the later start's folder: its file is sent whole
  EXPECT_TRUE(LaterStart("gra.kemgra"));
  EXPECT_TRUE(LaterStart(""));
  ASSERT_TRUE(WaitFor([&] { return asked.size() == 2; }));
  EXPECT_EQ(asked[0], runtime.path() + "/gra.kemgra");
  EXPECT_EQ(asked[1], "");
}

// A socket no program answers at, left by a crash, is taken; a peer that sends an
// endless line is cut off and the program answers the next start.
TEST_F(SingleInstanceTest, ADeadProgramsSocketIsTakenAndAFloodIsCutOff) {
  QFile left(Socket());  // what a crash leaves where the socket was
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  left.close();
  TSingleInstance running(Socket());
  ASSERT_TRUE(running.Listen());
  int asked = 0;
  QObject::connect(&running, &TSingleInstance::Asked, [&asked] { ++asked; });

  QLocalSocket flood;
  flood.connectToServer(Socket());
  ASSERT_TRUE(flood.waitForConnected(3000));
  flood.write(QByteArray(20000, 'a'));
  ASSERT_TRUE(WaitFor([&] { return flood.state() == QLocalSocket::UnconnectedState; }));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(LaterStart(""));
  EXPECT_TRUE(WaitFor([&] { return asked == 1; }));
}

// The running program comes to the front and opens the file it is handed; a game in
// play gives way only when the player agrees to end it.
TEST_F(SingleInstanceTest, TheRunningProgramOpensTheFileItIsHanded) {
  StartTwoPlayerGame();
  const TRack rack = program.Session.Game.Player(1).Rack;
  ASSERT_TRUE(WriteGameFile(Folder() + "gra.kemgra", CaptureGame(program.Session.Context())));
  TSingleInstance running(Socket());
  ASSERT_TRUE(running.Listen());
  AnswerLaterStarts(running, program, windows);
  const QString file = QString::fromStdString(Folder() + "gra.kemgra");

  program.Session.Game.Player(1).Rack = {};  // the game in play, told apart from the file's
  for (const bool agreed : {false, true}) {
    answerYes = agreed;
    asked.clear();
    EXPECT_TRUE(LaterStart(file));
    ASSERT_TRUE(WaitFor([this] { return !asked.empty(); }));
    EXPECT_EQ(asked[0].Text, QString::fromUtf8("Gra jest w toku. Zakończyć ją i otworzyć gra.kemgra?"));
    if (!agreed) {
      EXPECT_EQ(program.Session.Game.Player(1).Rack, TRack{}) << "the game in play stays";
    }
  }
  ASSERT_TRUE(WaitFor([&] { return program.Session.Game.Player(1).Rack == rack; }));
  EXPECT_TRUE(program.Session.GameOpen());
  EXPECT_TRUE(windows.Game->isVisible());
}

}  // namespace
}  // namespace kem
