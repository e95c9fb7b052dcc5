// What kem-serwer is told on its command line.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kem {

struct TServerOptions {
  std::string Dictionary;  // the game word list every table plays with
  std::uint16_t Port = 47215;
  std::string Bind;        // empty: every interface
  int Tables = 1;
  int Seats = 2;           // at each table, 1..4
  int Computers = 0;       // of those seats, played by the server
  std::uint8_t CPULevel = 4;  // the settings' value: level 5 ("5 - Najwyższy")
  std::string Password;
  std::string StateFolder;  // empty: tables are not kept
  std::uint8_t TimeForMove = 3;   // the settings' values: 2 min a move
  std::uint8_t TimeForGame = 12;  // no limit for the game
  std::string TlsCertificate, TlsKey;
  // After an end, the players see the results this long before the rematch starts.
  std::chrono::milliseconds RematchPause{15000};
  bool Help = false;
};

struct TServerOptionsRead {
  std::optional<TServerOptions> Options;
  std::string Error;  // UTF-8, for the terminal
};

inline constexpr int kMaxServerTables = 200;

// The arguments after the program's name.
TServerOptionsRead ReadServerOptions(const std::vector<std::string>& args);

// The text of --help, UTF-8.
std::string ServerUsage();

}  // namespace kem
