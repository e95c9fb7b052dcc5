// Kem: the program's one instance of each thing is made here and handed on.
#include <QLockFile>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/open_saved_game.h"
#include "app/process_signals.h"
#include "app/single_instance.h"
#include "app/program.h"
#include "app/start_up.h"
#include "settings/exe_folder.h"
#include "settings/user_folders.h"

namespace {

std::vector<std::string> Arguments(const QStringList& list) {
  std::vector<std::string> arguments;
  for (qsizetype i = 1; i < list.size(); ++i) arguments.push_back(list[i].toStdString());
  return arguments;
}

// Prints what the command line asked for instead of a game; the exit status.
int Answer(const kem::TCommandLine& line) {
  using Action = kem::TCommandLine::Action;
  if (line.Do == Action::Help) std::fputs(kem::HelpText().c_str(), stdout);
  if (line.Do == Action::Version) std::fputs(kem::VersionText().c_str(), stdout);
  if (line.Do != Action::Error) return 0;
  std::fprintf(stderr, "%s\nSpróbuj „kem --help”.\n", line.Error.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kem::IgnoreFileSizeSignal();
  using Action = kem::TCommandLine::Action;
  // Help and version answer before Qt looks for a display; anything else waits until
  // Qt has taken its own options.
  const kem::TCommandLine early = kem::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (early.Do == Action::Help || early.Do == Action::Version) return Answer(early);
  kem::TApplication app(argc, argv);
  const kem::TCommandLine line = kem::ParseCommandLine(Arguments(app.arguments()));
  if (line.Do != Action::Run) return Answer(line);
  // One program per user: a later start hands its file over and ends. The lock keeps
  // two starts at one moment from both taking the socket.
  kem::TSingleInstance instance(kem::InstanceSocketPath());
  QLockFile starting(kem::InstanceSocketPath() + ".lock");
  starting.tryLock(5000);
  if (instance.HandOver(QString::fromStdString(line.GameFile))) return 0;
  instance.Listen();
  starting.unlock();
  kem::InstallQtPolish(app);
  // The menu's exit ends the program, after the settings are saved.
  app.setQuitOnLastWindowClosed(false);
  kem::TProgram program;
  program.Session.Folders = kem::FindUserFolders();
  program.EndApplication = [] { QCoreApplication::quit(); };
  program.Session.AutosaveFile = kem::AutosavePath(program.Session.Folders);
  kem::TWindows windows;
  const auto openGame = [&program, &windows, &line] {
    if (!line.GameFile.empty()) {
      kem::OpenSavedGame(program, windows, line.GameFile);
    } else {
      kem::OfferInterruptedGame(program, windows);
    }
  };
  if (!kem::StartUp(program, windows, kem::FindExeFolder(), openGame)) return 1;
  kem::AnswerLaterStarts(instance, program, windows);
  return app.exec();
}
