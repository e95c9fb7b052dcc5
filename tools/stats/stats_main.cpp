// kem-tool-stats, run by "kem-tool stats" (so that kem-tool itself needs no Qt): the
// figures of a game database, and finished saved games added to it, as the game adds
// each game it ends, for figures made without the windows.
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

#include "stats/game_database.h"
#include "text/cp1250.h"
#include "tools/stats/stats_report.h"
#include "tools/tool_support.h"

namespace {

constexpr int kBadInput = 2;

int Usage() {
  std::fputs("Usage: kem-tool stats --db FILE [--json]\n"
             "       kem-tool stats --db FILE --add GAMEFILE...\n",
             stderr);
  return kBadInput;
}

// The game ended when its file was last written.
std::int64_t WrittenAt(const std::string& file) {
  return QFileInfo(QString::fromStdString(file)).lastModified().toSecsSinceEpoch();
}

// 0 when every file was a finished game and went into the database.
int AddGames(kem::TGameDatabase& db, const std::vector<std::string>& files) {
  int failed = 0;
  for (const std::string& file : files) {
    const kem::TGameFileRead read = kem::ReadGameFile(file);
    const char* why = !read.Game ? "not a saved game" : !read.Game->Game.GameOver ? "the game is not over" : nullptr;
    if (why == nullptr) {
      const kem::TRecordOutcome outcome = db.RecordFinishedGame({*read.Game, {}, WrittenAt(file), false});
      if (outcome == kem::TRecordOutcome::Pending) why = "the database is busy; kept to be added at its next opening";
      if (outcome == kem::TRecordOutcome::Lost) why = "cannot be written";
    }
    if (why != nullptr) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), why);
      ++failed;
    }
  }
  std::printf("%zu added\n", files.size() - static_cast<std::size_t>(failed));
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const auto args = kem::tool::ParseToolArgs(argc, argv, {"--db"}, {"--json", "--add"});
  if (!args || !args->Values.contains("--db")) return Usage();
  const bool adding = args->Has("--add");
  if (adding == args->Positional.empty()) return Usage();
  const std::filesystem::path file = args->Values.find("--db")->second;
  std::error_code missing;
  if (!adding && !std::filesystem::exists(file, missing)) {
    std::fprintf(stderr, "kem-tool stats: %s: no such database\n", file.c_str());
    return 1;
  }
  kem::TGameDatabase db(file);
  if (!db.OpenMessage().empty()) std::fprintf(stderr, "%s\n", kem::Cp1250ToUtf8(db.OpenMessage()).c_str());
  if (adding) return AddGames(db, args->Positional);
  if (!db.IsOpen()) return 1;
  const std::uintmax_t bytes = std::filesystem::file_size(file, missing);
  const std::string report = args->Has("--json") ? kem::tool::StatsJson(db, bytes) : kem::tool::StatsText(db, bytes);
  std::fputs(report.c_str(), stdout);
  return 0;
}
