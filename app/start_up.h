// The program's entry and exit: the seven windows, the settings from "kem.dat" (or
// the defaults) applied to them, the menu shown; at the end the settings written.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace kem {

struct TProgram;
struct TWindows;

inline constexpr char kApplicationTitle[] = "Kem - program do gry w Tarnifo";

// The application, with one handler for errors that no event handler caught.
class TApplication : public QApplication {
 public:
  using QApplication::QApplication;
  std::function<void(const QString& text)> UnexpectedError;
  bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own dialogs (colours, files) in Polish. False, and English left, when Qt's
// Polish translation is not installed.
bool InstallQtPolish(QApplication& app);

// Builds the windows hidden, establishes and applies the settings found in
// `exeFolder` and shows the menu; `ready` runs once the game list is there (made
// first when it must be). False, after a message box, when it cannot.
bool StartUp(TProgram& program, TWindows& windows, const std::string& exeFolder,
             std::function<void()> ready = {});

// Releases the dictionary, writes "kem.dat" and ends the application; the end comes
// even when an earlier step fails.
void Shutdown(TProgram& program, TWindows& windows);

}  // namespace kem
