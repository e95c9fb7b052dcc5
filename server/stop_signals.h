// SIGTERM and SIGINT as a Qt signal on the main thread: the handler only writes a byte
// to a socket pair, and the event loop reads it.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace kem {

class TStopSignals : public QObject {
  Q_OBJECT

 public:
  explicit TStopSignals(QObject* parent = nullptr);
  ~TStopSignals() override;

 Q_SIGNALS:
  void StopAsked(int signal);

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kem
