// Kem: the program's one instance of each thing is made here and handed on.
#include "app/open_saved_game.h"
#include "app/process_signals.h"
#include "app/program.h"
#include "app/start_up.h"
#include "settings/exe_folder.h"
#include "settings/user_folders.h"

int main(int argc, char** argv) {
  kem::IgnoreFileSizeSignal();
  kem::TApplication app(argc, argv);
  kem::InstallQtPolish(app);
  // The menu's exit ends the program, after the settings are saved.
  app.setQuitOnLastWindowClosed(false);
  kem::TProgram program;
  program.ConfigFolder = kem::FindUserFolders().Config;
  program.EndApplication = [] { QCoreApplication::quit(); };
  program.AutosaveFile = kem::AutosavePath(kem::FindUserFolders());
  kem::TWindows windows;
  if (!kem::StartUp(program, windows, kem::FindExeFolder())) return 1;
  kem::OfferInterruptedGame(program, windows);
  return app.exec();
}
