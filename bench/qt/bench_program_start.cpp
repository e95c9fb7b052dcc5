// The program as a person meets it, on the full word list: from the process's start
// to the menu on screen, and from a click on "Start" to the computer's first move
// drawn on the board (two computers at level 5). Each run is a new process that
// starts the program as main does; the first run makes the list's caches and is
// shown apart, the medians are of the later runs.
//
//   bench_program_start [RUNS]   (KEM_DICTIONARY=FILE, default slowa-win.txt;
//                                 QT_QPA_PLATFORM as for the program, e.g. under Xvfb)
//
// The list is copied into a folder of its own, so the caches made here are private.
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/start_up.h"
#include "menu/form_menu2.h"
#include "screen/form_game.h"
#include "tools/cpu_time.h"

namespace {

namespace fs = std::filesystem;

struct TRun {
  double MenuWallMs = 0;   // from the spawn to the menu exposed
  double MenuCpuMs = 0;    // the process's CPU time by then
  double MoveWallMs = 0;   // from the click on Start to the first tile drawn
  double MoveCpuMs = 0;    // the process's CPU time in between, every thread's
};

bool BoardHasTile(const kem::TGameState& game) {
  return std::any_of(game.Letters.begin(), game.Letters.end(), [](std::uint8_t l) { return l != 0; });
}

// One start of the program in `folder`; prints the child's side of a TRun.
int Child(int argc, char** argv, const fs::path& folder) {
  kem::TApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  kem::InstallQtPolish(app);
  kem::TProgram program;
  program.Session.Folders = kem::TUserFolders{folder / "config", folder / "data", folder / "cache"};
  program.EndApplication = [] {};
  program.Boxes.Show = [](QWidget*, const QString& text) { std::fprintf(stderr, "box: %s\n", qPrintable(text)); };
  program.Boxes.AskYesNo = [](QWidget*, const QString&, const QString&) { return false; };
  kem::TWindows windows;
  if (!kem::StartUp(program, windows, folder.string() + "/")) return 1;
  if (!QTest::qWaitForWindowExposed(windows.Menu.get())) return 1;
  const double menuWall = kem::MonotonicMs();
  const double menuCpu = kem::ProcessCpuMs();

  for (int seat = 0; seat < 4; ++seat) {
    windows.Menu->Opt_PlayerController[seat]->setCurrentIndex(seat < 2 ? kem::kControllerComputer : kem::kControllerNone);
  }
  windows.Menu->Opt_CPULevel->setCurrentIndex(4);
  windows.Menu->RefreshMenu();
  const double clickWall = kem::MonotonicMs();
  const double clickCpu = kem::ProcessCpuMs();
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  while (!BoardHasTile(program.Session.Game)) {
    if (kem::MonotonicMs() - clickWall > 60000) return 1;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  windows.Game->repaint();
  std::printf("%.3f %.3f %.3f %.3f\n", menuWall, menuCpu, kem::MonotonicMs() - clickWall,
              kem::ProcessCpuMs() - clickCpu);
  program.Session.StopGameWithNotice();  // the search stops at once
  return 0;
}

bool Spawn(const std::string& self, const fs::path& folder, TRun& run) {
  const std::string out = (folder / "run.txt").string();
  const std::string command = "'" + self + "' --child '" + folder.string() + "' > '" + out + "'";
  const double spawned = kem::MonotonicMs();
  if (std::system(command.c_str()) != 0) return false;
  double menuWall = 0;
  FILE* file = std::fopen(out.c_str(), "r");
  if (file == nullptr) return false;
  const bool read = std::fscanf(file, "%lf %lf %lf %lf", &menuWall, &run.MenuCpuMs, &run.MoveWallMs,
                                &run.MoveCpuMs) == 4;
  std::fclose(file);
  run.MenuWallMs = menuWall - spawned;
  return read;
}

void Print(const char* what, const TRun& run) {
  std::printf("%-8s start to menu: %7.1f ms wall, %7.1f ms CPU; Start to first move: %7.1f ms wall, %7.1f ms CPU\n",
              what, run.MenuWallMs, run.MenuCpuMs, run.MoveWallMs, run.MoveCpuMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") return Child(argc, argv, argv[2]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const char* list = std::getenv("KEM_DICTIONARY");
  const fs::path source = fs::absolute(list != nullptr ? list : "slowa-win.txt");
  if (!fs::exists(source)) {
    std::fprintf(stderr, "no word list at %s: set KEM_DICTIONARY\n", source.c_str());
    return 1;
  }
  const fs::path folder = fs::temp_directory_path() / ("kem-bench-start-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(source, folder / "slowa-win.txt");
  const std::string self = fs::canonical("/proc/self/exe").string();
  std::vector<TRun> later;
  bool ok = true;
  for (int i = 0; i <= runs && ok; ++i) {
    TRun run;
    ok = Spawn(self, folder, run);
    if (!ok) break;
    if (i == 0) {
      Print("first", run);
    } else {
      later.push_back(run);
    }
  }
  fs::remove_all(folder);
  if (!ok) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  const auto median = [&](double TRun::*field) {
    std::vector<double> values;
    for (const TRun& run : later) values.push_back(run.*field);
    return kem::Median(values);
  };
  TRun typical{median(&TRun::MenuWallMs), median(&TRun::MenuCpuMs), median(&TRun::MoveWallMs),
               median(&TRun::MoveCpuMs)};
  Print("median", typical);
  TRun slowest{};
  for (const TRun& run : later) {
    slowest = {std::max(slowest.MenuWallMs, run.MenuWallMs), std::max(slowest.MenuCpuMs, run.MenuCpuMs),
               std::max(slowest.MoveWallMs, run.MoveWallMs), std::max(slowest.MoveCpuMs, run.MoveCpuMs)};
  }
  Print("slowest", slowest);
  return 0;
}
