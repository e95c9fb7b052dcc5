// One program per user: a second start hands its game file (or nothing, for a plain
// start) to the program already running, over a local socket that only this user
// can reach, and ends; the running one shows itself and opens the file. Two copies
// would write one autosave over each other, and a crash would lose one game.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kem {

struct TProgram;
struct TWindows;

class TSingleInstance : public QObject {
  Q_OBJECT

 public:
  // `socketPath`: the socket's file, in a folder only this user can enter.
  explicit TSingleInstance(QString socketPath);

  // True when a running program took `gameFile` (made absolute here, as the running
  // program has a folder of its own): this one should end.
  bool HandOver(const QString& gameFile);
  // Answers later starts from now on; false when it cannot (this program runs all the
  // same). A socket left by a program that died is replaced.
  bool Listen();

 signals:
  // A later start asked for `gameFile`; empty for a plain start.
  void Asked(const QString& gameFile);

 private:
  void Answer();

  QString path_;
  QLocalServer server_;
};

// The socket in the user's runtime folder.
QString InstanceSocketPath();

// A later start shows the program's window in front and opens its game file.
void AnswerLaterStarts(TSingleInstance& instance, TProgram& program, TWindows& windows);

}  // namespace kem
