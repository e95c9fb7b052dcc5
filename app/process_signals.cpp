/*
 * Makes the process ignore SIGXFSZ, so over-limit writes return EFBIG.
 */
#include "app/process_signals.h"

#include <csignal>

namespace kem {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kem
