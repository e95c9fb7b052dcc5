/*
 * Turns the command line into a TServerOptions or an error text in Polish. ReadServerOptions walks
 * the arguments from left to right: help and TLS are handled in the loop, the other options are
 * looked up in the map of setters, where a function checks the value that follows and stores it.
 * The first error ends the reading, and an option given twice keeps its last value. Rules that
 * involve several options are checked after the loop, so the order of options does not matter.
 */
#include "server/server_options.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>

#include "settings/settings_record.h"

namespace kem {
namespace {

// The text must be a number from end to end. from_chars stops at the first character it cannot
// use, so "12x" fails the end test; "", "+5" and a value too big for int fail as well.
std::optional<int> WholeNumber(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Minutes as the settings count them: a move in half minutes up to 5, a game in fives
// up to 60; 0 is no limit.
std::optional<std::uint8_t> MoveTime(const std::string& text) {
  if (text == "0") return kTimeForMoveUnlimited;
  const bool half = text.ends_with(".5") || text.ends_with(",5");
  // A bare ",5" leaves an empty text here and is refused; half a minute is written "0,5".
  const auto whole = WholeNumber(half ? text.substr(0, text.size() - 2) : text, 0, 5);
  if (!whole) return std::nullopt;
  // Counted in halves and stored one lower: "2,5" gives 2 * 2 + 1 = 5 and is stored as 4, "0,5" is
  // stored as 0. "5,5" makes 11 halves and is refused below.
  const int halves = *whole * 2 + (half ? 1 : 0);
  if (halves < 1 || halves > 10) return std::nullopt;
  return static_cast<std::uint8_t>(halves - 1);
}

std::optional<std::uint8_t> GameTime(const std::string& text) {
  const auto minutes = WholeNumber(text, 0, 60);
  if (!minutes || *minutes % 5 != 0) return std::nullopt;
  // Fives counted from 0: 5 minutes is stored as 0, 60 as 11.
  return static_cast<std::uint8_t>(*minutes == 0 ? kTimeForGameUnlimited : *minutes / 5 - 1);
}

// A password from a file keeps it out of the process list: its first line; an empty
// file is no password.
std::optional<std::string> PasswordFromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  // getline leaves the CR of a CRLF line end, which would become part of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

using TSetter = std::function<std::optional<std::string>(TServerOptions&, const std::string&)>;

// Makes a setter, which returns nullopt on success and the error text otherwise. The checked int
// is cast to T, so low and high must fit T. The lambda keeps only the pointer `what`, so pass a
// string literal.
template <typename T>
TSetter Number(T TServerOptions::*field, int low, int high, const char* what) {
  return [=](TServerOptions& o, const std::string& v) -> std::optional<std::string> {
    const auto n = WholeNumber(v, low, high);
    if (!n) return std::string(what) + ": liczba od " + std::to_string(low) + " do " + std::to_string(high);
    o.*field = static_cast<T>(*n);
    return std::nullopt;
  };
}

TSetter Text(std::string TServerOptions::*field) {
  return [=](TServerOptions& o, const std::string& v) -> std::optional<std::string> {
    o.*field = v;
    return std::nullopt;
  };
}

const std::map<std::string, TSetter>& Setters() {
  static const std::map<std::string, TSetter> setters = {
      {"--dict", Text(&TServerOptions::Dictionary)},
      {"--port", Number(&TServerOptions::Port, 0, 65535, "--port")},
      {"--bind", Text(&TServerOptions::Bind)},
      {"--tables", Number(&TServerOptions::Tables, 1, kMaxServerTables, "--tables")},
      {"--seats", Number(&TServerOptions::Seats, 1, 4, "--seats")},
      {"--computers", Number(&TServerOptions::Computers, 0, 3, "--computers")},
      {"--level",
       [](TServerOptions& o, const std::string& v) -> std::optional<std::string> {
         const auto level = WholeNumber(v, 1, 7);
         if (!level) return "--level: poziom od 1 do 7";
         // The command line counts levels from 1, the settings from 0: "5" is stored as 4.
         o.CPULevel = static_cast<std::uint8_t>(*level - 1);
         return std::nullopt;
       }},
      {"--password", Text(&TServerOptions::Password)},
      {"--password-file",
       [](TServerOptions& o, const std::string& v) -> std::optional<std::string> {
         const auto password = PasswordFromFile(v);
         if (!password) return "--password-file: nie można przeczytać " + v;
         o.Password = *password;
         return std::nullopt;
       }},
      {"--state", Text(&TServerOptions::StateFolder)},
      {"--time-move",
       [](TServerOptions& o, const std::string& v) -> std::optional<std::string> {
         const auto t = MoveTime(v);
         if (!t) return "--time-move: minuty od 0,5 do 5 co pół minuty, 0: bez limitu";
         o.TimeForMove = *t;
         return std::nullopt;
       }},
      {"--time-game",
       [](TServerOptions& o, const std::string& v) -> std::optional<std::string> {
         const auto t = GameTime(v);
         if (!t) return "--time-game: minuty od 5 do 60 co 5, 0: bez limitu";
         o.TimeForGame = *t;
         return std::nullopt;
       }},
  };
  return setters;
}

}  // namespace

TServerOptionsRead ReadServerOptions(const std::vector<std::string>& args) {
  TServerOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // Ends the reading at once, so help needs no --dict and ignores what comes after it.
    if (name == "--help" || name == "-h") {
      options.Help = true;
      return {options, {}};
    }
    if (name == "--tls") {
      // Both file names must exist as arguments: with --tls at index 3, indexes 4 and 5 are
      // needed.
      if (i + 2 >= args.size()) return {std::nullopt, "--tls: potrzebne dwa pliki: CERT KEY"};
      options.TlsCertificate = args[++i];
      options.TlsKey = args[++i];
      continue;
    }
    const auto setter = Setters().find(name);
    if (setter == Setters().end()) return {std::nullopt, "nieznana opcja: " + name};
    if (i + 1 >= args.size()) return {std::nullopt, name + ": brak wartości"};
    // The next argument is the value whatever it looks like: in "--bind --port" the address is
    // "--port".
    if (auto error = setter->second(options, args[++i])) return {std::nullopt, *error};
  }
  if (options.Dictionary.empty()) return {std::nullopt, "potrzebna opcja --dict PLIK (lista słów gry)"};
  // Leaves at least one seat for a person, which the tables count on: of 2 seats, 1 computer is
  // accepted and 2 are refused.
  if (options.Computers >= options.Seats) {
    return {std::nullopt, "--computers: komputer może grać najwyżej " + std::to_string(options.Seats - 1) +
                              " z " + std::to_string(options.Seats) + " miejsc"};
  }
  return {options, {}};
}

// The defaults quoted here repeat the initial values in TServerOptions; change both together.
std::string ServerUsage() {
  return "Użycie: kem-serwer --dict PLIK [--port P] [--tables N] [--seats K] [--computers C]\n"
         "                  [--level L] [--password X | --password-file PLIK] [--state KATALOG]\n"
         "                  [--time-move MIN] [--time-game MIN] [--bind ADRES] [--tls CERT KLUCZ]\n"
         "Serwer gry Kem: N stołów (domyślnie 1) po K miejsc (domyślnie 2), z tego C dla komputera\n"
         "na poziomie L (1-7, domyślnie 5). Port domyślnie 47215. Stan stołów w KATALOGU po każdym\n"
         "ruchu; po ponownym starcie gry toczą się dalej. Czas ruchu domyślnie 2 min, gry bez limitu.\n";
}

}  // namespace kem
