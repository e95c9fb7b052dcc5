// Waits that let the event loop run: bounded by a guard timeout against a hang, never
// a measure of time.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

namespace kem {

// True once `condition` holds; false when it does not within `ms`.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 20000) {
  QDeadlineTimer deadline(ms);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace kem
