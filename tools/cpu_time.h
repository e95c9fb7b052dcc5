// Timing by CPU time, which other work on a shared machine does not stretch: for the
// tools' and benchmarks' figures, never for a decision of the game.
#pragma once

#include <time.h>

#include <algorithm>
#include <vector>

namespace kem {

inline double ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The CPU time of the calling thread, in milliseconds.
inline double ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

// The CPU time of the whole process since it began, every thread's.
inline double ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }

// A wall clock that the processes of one machine share.
inline double MonotonicMs() { return ClockMs(CLOCK_MONOTONIC); }

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace kem
