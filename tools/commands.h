// The subcommands of kem-tool; each lives in a file of its own.
#pragma once

namespace kem::tool {

// argv[0] is the subcommand's own name; returns the exit code.
using Command = int (*)(int argc, char** argv);

int DictCommand(int argc, char** argv);  // dict_convert.cpp
int SelfPlayCommand(int argc, char** argv);  // selfplay.cpp
int BestCommand(int argc, char** argv);  // best.cpp
int EndGameCommand(int argc, char** argv);  // endgame.cpp
int EvalCommand(int argc, char** argv);  // eval.cpp
int MovesCommand(int argc, char** argv);  // moves.cpp
int HistoryCommand(int argc, char** argv);  // history.cpp
int ResumeCommand(int argc, char** argv);  // resume.cpp
int WordCommand(int argc, char** argv);  // word.cpp
int MatchCommand(int argc, char** argv);  // match.cpp
int TrainCommand(int argc, char** argv);  // train.cpp
int AnalyseCommand(int argc, char** argv);  // analyse.cpp
int SnapshotCommand(int argc, char** argv);  // snapshot.cpp
int GcgCommand(int argc, char** argv);  // gcg.cpp
int ClientCommand(int argc, char** argv);  // helper_programs.cpp
int StatsCommand(int argc, char** argv);  // helper_programs.cpp

}  // namespace kem::tool
