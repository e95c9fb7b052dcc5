// kem-serwer: tables of Kem on one port, for players over the internet. No display.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "server/server_run.h"
#include "server/stop_signals.h"

// Reads the options, starts the server, then runs the event loop until a stop signal saves the
// running games and quits. The exit code is 2 for bad options and 1 for a failed start.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const kem::TServerOptionsRead read = kem::ReadServerOptions(args);
  if (!read.Options) {
    std::fprintf(stderr, "kem-serwer: %s\n%s", read.Error.c_str(), kem::ServerUsage().c_str());
    return 2;
  }
  if (read.Options->Help) {
    std::fputs(kem::ServerUsage().c_str(), stdout);
    return 0;
  }
  kem::TServerLog log;
  kem::TServer server(*read.Options, log);
  if (!server.Start()) return 1;
  kem::TStopSignals stopSignals;
  // Runs from the event loop, so it may write files; the games are saved before the loop is told
  // to end.
  QObject::connect(&stopSignals, &kem::TStopSignals::StopAsked, &app, [&](int) {
    server.Keep();
    log.Line(0, "kem-serwer zatrzymany, gry zapisane");
    app.quit();
  });
  return QCoreApplication::exec();
}
