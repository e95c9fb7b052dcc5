// kem-tool: the game's rules and dictionary from the command line.
#include <cstdio>
#include <string_view>

#include "tools/commands.h"

namespace {

// The views point at string literals, which live as long as the program, so the table owns no
// text.
struct Entry {
  std::string_view name;
  kem::tool::Command run;
  std::string_view usage;
};

// Both the dispatch in main and the usage text read this table, so a new command needs one row
// here. Its order is the order of the usage list, and the first row with a matching name wins.
const Entry kCommands[] = {
    {"dict", kem::tool::DictCommand, "dict convert IN OUT   word list (UTF-8 or Windows-1250) -> game dictionary;"
     " dict prepare LIST   its caches beside it"},
    {"best", kem::tool::BestCommand,
     "best --dict FILE --level N [--allow-all-words] [--reference] [--repeat R] POSITION [--json]   the computer's move"},
    {"endgame", kem::tool::EndGameCommand,
     "endgame --dict FILE POSITION [--ms N] [--allow-all-words] [--json]   the exact end game with the bag empty"},
    {"selfplay", kem::tool::SelfPlayCommand,
     "selfplay --dict FILE --seed S [--games G] [--level N] [--seats K] [--json] [--stop-after N --save FILE]"
     " [--save-games DIR]   computer-only games"},
    {"resume", kem::tool::ResumeCommand, "resume --dict FILE GAMEFILE [--json]   finish a saved game"},
    {"analyse", kem::tool::AnalyseCommand,
     "analyse --dict FILE GAMEFILE [--json]   each move of a saved game against the best its rack had"},
    {"eval", kem::tool::EvalCommand, "eval --dict FILE POSITION MOVE [--json]   judge one move"},
    {"moves", kem::tool::MovesCommand,
     "moves --dict FILE POSITION [--top N] [--allow-all-words] [--json]   every laying move, best first"},
    {"history", kem::tool::HistoryCommand,
     "history RECORD --seats N [--json] [--utf8]   a saved record as a table of moves, or in UTF-8"},
    {"word", kem::tool::WordCommand,
     "word --dict FILE TEXT [--limit N] [--json]   is it a word; with '?' for blanks, the words of the letters"},
    {"match", kem::tool::MatchCommand,
     "match --dict FILE --seed S --games N --a LEVEL --b LEVEL [--json]   two levels against each other"},
    {"train", kem::tool::TrainCommand,
     "train --dict FILE --seed S --games N [--rounds R] [--json]   level 6's leave values from self-play"},
    {"snapshot", kem::tool::SnapshotCommand,
     "snapshot GAMEFILE --seat N [--json]   what a player coming back at seat N is sent of a saved game"},
    {"gcg", kem::tool::GcgCommand,
     "gcg export GAMEFILE   a saved game as GCG; gcg import --dict FILE GCGFILE OUT.kemgra   a GCG file replayed"
     " through our rules"},
    {"client", kem::tool::ClientCommand,
     "client --dict FILE --host H --port P --name N [--password X] [--level L] [--table T] [--tls] [--rejoin]"
     " [--json]   a network player: the computer plays its seat"},
    {"stats", kem::tool::StatsCommand,
     "stats --db FILE [--json] | stats --db FILE --add GAMEFILE...   the figures of the game database;"
     " finished saved games into it"},
};

// Returns the exit code, so main can return the call directly.
int Usage() {
  std::fputs("Usage: kem-tool COMMAND ...\n", stderr);
  for (const Entry& e : kCommands) {
    // A string_view need not end in a null character, so the length is passed with %.*s, whose
    // precision must be an int.
    if (e.run) std::fprintf(stderr, "  %.*s\n", static_cast<int>(e.usage.size()), e.usage.data());
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  // The command gets its own name as argv[0], as a program would: "kem-tool eval --dict F P M" has
  // argc 6 here and reaches EvalCommand with argc 5 and argv[0] "eval". The helper programs'
  // commands build their messages from that name. Its return value becomes the exit code.
  for (const Entry& e : kCommands) {
    // The name is a string_view, so == compares the characters with argv[1], not the pointers, and
    // only a full match counts.
    if (e.run && e.name == argv[1]) return e.run(argc - 1, argv + 1);
  }
  // An unknown command ends like a missing one, with the list on stderr and exit code 2.
  return Usage();
}
