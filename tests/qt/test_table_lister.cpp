// Asking a host for its tables: the list from a host that answers (plain or over
// TLS, with the certificate checked as for joining), and a clear failure from one
// that is silent, talks nonsense, closes, or is not there.
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include "net/table_lister.h"
#include "tls_fixture.h"

namespace kem {
namespace {

using namespace std::chrono_literals;
using test::Digest;
using test::TCertificateMaker;
using test::TFakeHost;

constexpr int kWait = 10000;  // ms; only a guard against hanging
constexpr TSessionTimers kQuick{200ms, 50ms, 400ms};

const std::vector<TTableInfo> kTables = {
    {"St\xF3\xB3 1", 1, 2, false, false},
    {"Mistrzowie", 2, 2, true, true},
    {"Nocny", 0, 4, false, true},
};

// Asks and waits: the tables, or the failure.
struct TAnswer {
  std::optional<std::vector<TTableInfo>> Tables;
  std::optional<TJoinFailure> Failure;
};
TAnswer Ask(TTableLister& lister, const TJoinTarget& target) {
  QSignalSpy listed(&lister, &TTableLister::Listed);
  QSignalSpy failed(&lister, &TTableLister::Failed);
  lister.Ask(target);
  EXPECT_TRUE(lister.IsAsking());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !listed.isEmpty() || !failed.isEmpty(); }, kWait));
  EXPECT_FALSE(lister.IsAsking());
  EXPECT_LE(listed.count() + failed.count(), 1);
  TAnswer answer;
  if (!listed.isEmpty()) answer.Tables = listed[0][0].value<std::vector<TTableInfo>>();
  if (!failed.isEmpty()) answer.Failure = failed[0][0].value<TJoinFailure>();
  return answer;
}

TEST(TableListerTest, AHostListsItsTablesPlainOrOverTls) {
  TCertificateMaker maker;
  TCertificatePins pins;
  TTableLister lister(pins);
  const TTlsIdentity identity = maker.Make("a");
  for (const bool encrypted : {false, true}) {
    TFakeHost host(encrypted ? std::optional(identity) : std::nullopt);
    host.Tables = kTables;
    const TAnswer answer = Ask(lister, {"127.0.0.1", host.Port(), 3, encrypted});
    ASSERT_TRUE(answer.Tables) << encrypted;
    EXPECT_EQ(*answer.Tables, kTables);
    EXPECT_TRUE(host.Hellos.empty());  // asked, not joined
    // Pinned on first use, as joining does.
    EXPECT_EQ(pins.Find("127.0.0.1", host.Port()), encrypted ? Digest(identity) : QByteArray());
  }

  TFakeHost changed(maker.Make("b"));
  pins.Remember("127.0.0.1", changed.Port(), Digest(identity));
  EXPECT_EQ(Ask(lister, {"127.0.0.1", changed.Port(), 0, true}).Failure, TJoinFailure::CertificateChanged);
  EXPECT_EQ(lister.CertificateChange().Pinned, Digest(identity));
  EXPECT_EQ(changed.Connections, 1);
}

// A host answering with anything but one TABLES frame, or not at all.
TEST(TableListerTest, WhatIsNotAListIsAFailure) {
  struct Case {
    const char* what;
    TWireBytes answer;  // what the host sends, then it waits
    bool close;         // and closes
    TJoinFailure failure;
  };
  const Case cases[] = {
      {"silence", {}, false, TJoinFailure::NoAnswer},
      {"pings only", EncodeFrame(TFrameType::Ping, {}), false, TJoinFailure::NoAnswer},
      {"garbage", {0, 0, 0, 0}, false, TJoinFailure::Broken},
      {"a welcome", EncodeWelcome({2, "S", {{1, "H"}, {2, "Ala"}}}), false, TJoinFailure::Broken},
      {"a bad list", EncodeFrame(TFrameType::Tables, TWireBytes{5}), false, TJoinFailure::Broken},
      {"a refusal", EncodeRefused(TRefusal::OtherApplication), true, TJoinFailure::Broken},
      {"a close", {}, true, TJoinFailure::Broken},
  };
  TCertificatePins pins;
  TTableLister lister(pins, kQuick);
  for (const Case& c : cases) {
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&host, &QTcpServer::newConnection, [&] {
      QTcpSocket* socket = host.nextPendingConnection();
      socket->write(reinterpret_cast<const char*>(c.answer.data()), static_cast<qint64>(c.answer.size()));
      if (c.close) socket->disconnectFromHost();
    });
    EXPECT_EQ(Ask(lister, {"127.0.0.1", host.serverPort()}).Failure, c.failure) << c.what;
  }

  QTcpServer gone;
  ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
  const std::uint16_t port = gone.serverPort();
  gone.close();
  EXPECT_EQ(Ask(lister, {"127.0.0.1", port}).Failure, TJoinFailure::NoConnection);
}

TEST(TableListerTest, AQuestionGivenUpTellsNothing) {
  TCertificatePins pins;
  TTableLister lister(pins, kQuick);
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  QSignalSpy listed(&lister, &TTableLister::Listed);
  QSignalSpy failed(&lister, &TTableLister::Failed);
  lister.Ask({"127.0.0.1", silent.serverPort()});
  lister.Stop();
  EXPECT_FALSE(lister.IsAsking());
  EXPECT_FALSE(failed.wait(3 * 400));  // past every limit
  EXPECT_TRUE(listed.isEmpty());
}

}  // namespace
}  // namespace kem
