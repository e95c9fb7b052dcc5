// kem-serwer's command line: what it takes, what it refuses and why.
#include <gtest/gtest.h>

#include "server/server_options.h"
#include "settings/settings_record.h"

namespace kem {
namespace {

// ReadServerOptions gives back either Options or an Error text. This test follows the accepted
// side, RefusedWithAReason the other. ASSERT_TRUE on Options comes before it is dereferenced and
// prints the parser's reason when a good line is refused.
TEST(ServerOptions, DefaultsAndEveryOption) {
  const auto plain = ReadServerOptions({"--dict", "slowa.txt"});
  ASSERT_TRUE(plain.Options) << plain.Error;
  EXPECT_EQ(plain.Options->Port, 47215);
  EXPECT_EQ(plain.Options->Tables, 1);
  EXPECT_EQ(plain.Options->Seats, 2);
  EXPECT_EQ(plain.Options->Computers, 0);

  const auto all = ReadServerOptions({"--dict", "s.txt", "--port", "5000", "--tables", "20", "--seats", "4",
                                      "--computers", "2", "--level", "6", "--password", "tajne", "--state",
                                      "/var/lib/kem", "--time-move", "1,5", "--time-game", "30", "--bind",
                                      "127.0.0.1", "--tls", "c.pem", "k.pem"});
  ASSERT_TRUE(all.Options) << all.Error;
  const TServerOptions& o = *all.Options;
  EXPECT_EQ(o.Port, 5000);
  EXPECT_EQ(o.Tables, 20);
  EXPECT_EQ(o.Seats, 4);
  EXPECT_EQ(o.Computers, 2);
  // The command line counts levels from 1, the stored value from 0.
  EXPECT_EQ(o.CPULevel, 5);      // level 6
  const auto seven = ReadServerOptions({"--dict", "s.txt", "--level", "7"});
  ASSERT_TRUE(seven.Options) << seven.Error;
  EXPECT_EQ(seven.Options->CPULevel, 6);
  // The argument is in minutes and may use a decimal comma: "1,5" is 90 s, three steps of 30 s,
  // stored as 2.
  EXPECT_EQ(o.TimeForMove, 2);   // (2 + 1) * 30 s
  EXPECT_EQ(o.TimeForGame, 5);   // (5 + 1) * 5 min
  EXPECT_EQ(o.Password, "tajne");
  EXPECT_EQ(o.StateFolder, "/var/lib/kem");
  EXPECT_EQ(o.Bind, "127.0.0.1");
  EXPECT_EQ(o.TlsCertificate, "c.pem");
  EXPECT_EQ(o.TlsKey, "k.pem");

  // Zero minutes has no place on the (n + 1) scales above, so it maps to the named unlimited
  // values.
  const auto unlimited = ReadServerOptions({"--dict", "s", "--time-move", "0", "--time-game", "0"});
  EXPECT_EQ(unlimited.Options->TimeForMove, kTimeForMoveUnlimited);
  EXPECT_EQ(unlimited.Options->TimeForGame, kTimeForGameUnlimited);
  // Help is accepted without --dict, which an empty command line is refused for.
  EXPECT_TRUE(ReadServerOptions({"--help"}).Options->Help);
}

TEST(ServerOptions, RefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // Only a fragment of the message, so the rest of its wording can change freely.
    const char* says;
  };
  // Each row breaks one rule. For --time-move, 0.25 is 15 s, half a step, while 5.5 is 330 s,
  // eleven whole steps, and still refused; for --time-game, 7 is no multiple of 5.
  const Case cases[] = {
      {{}, "--dict"},
      {{"--dict"}, "brak warto"},
      {{"--dict", "s", "--port", "65536"}, "--port"},
      {{"--dict", "s", "--port", "12x"}, "--port"},
      {{"--dict", "s", "--tables", "0"}, "--tables"},
      {{"--dict", "s", "--tables", "201"}, "--tables"},
      {{"--dict", "s", "--seats", "5"}, "--seats"},
      {{"--dict", "s", "--computers", "2"}, "--computers"},  // of 2 seats, somebody must play
      {{"--dict", "s", "--level", "8"}, "--level"},
      {{"--dict", "s", "--time-move", "5.5"}, "--time-move"},
      {{"--dict", "s", "--time-move", "0.25"}, "--time-move"},
      {{"--dict", "s", "--time-game", "7"}, "--time-game"},
      {{"--dict", "s", "--tls", "c.pem"}, "--tls"},
      {{"--dict", "s", "--password-file", "/nonexistent/haslo"}, "--password-file"},
      {{"--dict", "s", "--verbose"}, "nieznana opcja"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after one fails.
  for (const Case& c : cases) {
    const auto read = ReadServerOptions(c.args);
    EXPECT_FALSE(read.Options) << c.says;
    EXPECT_NE(read.Error.find(c.says), std::string::npos) << read.Error;
  }
}

}  // namespace
}  // namespace kem
