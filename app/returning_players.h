// A player coming back to the host's game without the key the name was given (from
// another computer, or a program started again): the host is asked, and "Tak" lets
// the next join under that name in.
#pragma once

namespace kem {

struct TProgram;
struct TWindows;

void AskAboutReturningPlayers(TProgram& program, TWindows& windows);

}  // namespace kem
