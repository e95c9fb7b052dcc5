/*
 * Boils the arguments down to one decision (run, help, version or an error text) and holds the
 * texts printed for help and version. Parsing changes nothing outside its result, so main can call
 * it twice: on the raw arguments, and again after Qt has taken its own options.
 */
#include "app/command_line.h"

#include <algorithm>
#include <utility>

namespace kem {
namespace {

TCommandLine Answer(TCommandLine::Action action, std::string error = {}) {
  TCommandLine line;
  line.Do = action;
  line.Error = std::move(error);
  return line;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  using Action = TCommandLine::Action;
  // Without a "--" this is the end of the list, so every argument may be an option.
  const auto optionsEnd = std::find(arguments.begin(), arguments.end(), "--");
  // A pass of its own, so that "--foo --help" answers with help, not with the error for "--foo".
  for (auto it = arguments.begin(); it != optionsEnd; ++it) {
    if (*it == "-h" || *it == "--help") return Answer(Action::Help);
    if (*it == "-v" || *it == "--version") return Answer(Action::Version);
  }
  std::vector<std::string> files;
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    if (it == optionsEnd) continue;
    // A lone "-" counts as a file name, and so does "-gra" after "--".
    if (it < optionsEnd && it->size() > 1 && it->front() == '-') {
      return Answer(Action::Error, "kem: nieznana opcja „" + *it + "”");
    }
    files.push_back(*it);
  }
  if (files.size() > 1) return Answer(Action::Error, "kem: można otworzyć tylko jeden plik gry");
  TCommandLine line;
  if (!files.empty()) line.GameFile = files.front();
  return line;
}

std::string HelpText() {
  return "Użycie: kem [OPCJA] [PLIK_GRY]\n"
         "Kem — gra w układanie polskich słów na planszy 15 na 15.\n"
         "\n"
         "  PLIK_GRY        otwiera zapisaną grę (plik .kemgra)\n"
         "  -h, --help      pokazuje ten opis i kończy\n"
         "  -v, --version   pokazuje wersję programu i kończy\n"
         "\n"
         "Pliki zainstalowanego programu:\n"
         "  ~/.config/kem/kem.dat   ustawienia\n"
         "  ~/.local/share/kem/     słownik gry i zapisane gry\n"
         "  ~/.cache/kem/           pamięć podręczna słownika\n"
         "Program, który może pisać w swoim katalogu, trzyma je obok siebie.\n";
}

std::string VersionText() { return std::string("Kem ") + KEM_VERSION + "\n"; }

}  // namespace kem
