// The folder of the running program, where "kem.dat" and bare-named dictionary and
// graphics files are looked for.
#pragma once

#include <string>

namespace kem {

// The executable's folder ending in '/'; "./" when the system will not tell.
// Found once at start-up and handed on from there.
std::string FindExeFolder();

}  // namespace kem
