// What the process sets up before anything else runs.
#pragma once

namespace kem {

// A write past the file-size limit (ulimit -f) then fails with an error like any
// other, instead of ending the program in the middle of saving its settings.
void IgnoreFileSizeSignal();

}  // namespace kem
