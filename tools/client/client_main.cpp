// kem-tool client: a headless player for a host or a server (kem-tool runs this
// program for its "client" command, so that kem-tool itself needs no Qt).
#include <QCoreApplication>
#include <cstdio>

#include "tools/client/headless_player.h"
#include "tools/tool_support.h"

namespace {

constexpr int kBadInput = 2;

int Usage() {
  std::fputs("Usage: kem-tool client --dict FILE --host H --port P --name N [--password X] [--level L]\n"
             "                       [--table T] [--tls] [--accept-certificate SHA256] [--rejoin] [--json]\n"
             "                       [--timing]\n",
             stderr);
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kem;
  const auto args = tool::ParseToolArgs(argc, argv,
                                        {"--dict", "--host", "--port", "--name", "--password", "--level", "--table",
                                         "--accept-certificate"},
                                        {"--rejoin", "--json", "--tls", "--timing"});
  // Dictionary, host and name have no default, so leaving one out ends here, as does a stray word
  // outside the options.
  if (!args || !args->Values.contains("--dict") || !args->Values.contains("--host") ||
      !args->Values.contains("--name") || !args->Positional.empty()) {
    return Usage();
  }
  // Left out, these become kDefaultPort, level 5 and table 0. Zero means no table was asked for,
  // and the player then reads the number from the end of the host's table name.
  const auto port = args->Number("--port", 1, 65535, kDefaultPort);
  const auto level = args->Number("--level", 1, 7, 5);
  const auto table = args->Number("--table", 0, 255, 0);
  if (!port || !level || !table) return kBadInput;
  const auto words = tool::LoadToolDictionary(args->Values.find("--dict")->second);
  if (!words) return kBadInput;
  auto graph = tool::ToolWordGraph(*words);
  if (!graph) return kBadInput;

  // The player's retry timer and queued calls need Qt's event loop, so the application object is
  // declared before the player and is destroyed after it.
  QCoreApplication app(argc, argv);
  THeadlessPlayerOptions options;
  options.Target = {QString::fromStdString(args->Values.find("--host")->second), static_cast<std::uint16_t>(*port),
                    static_cast<std::uint8_t>(*table)};
  options.Target.Encrypted = args->Has("--tls");
  options.Name = args->Values.find("--name")->second;
  if (const auto password = args->Values.find("--password"); password != args->Values.end()) {
    options.Password = password->second;
  }
  // The option counts from 1 and the search from 0: the default 5 becomes 4, and 7 becomes 6.
  options.CPULevel = static_cast<std::uint8_t>(*level - 1);
  options.Rejoin = args->Has("--rejoin");
  options.Json = args->Has("--json");
  options.Timing = args->Has("--timing");
  // Consulted only when the host's certificate has changed. Left empty, it matches nothing and the
  // change ends the join.
  if (const auto accepted = args->Values.find("--accept-certificate"); accepted != args->Values.end()) {
    options.AcceptCertificate = accepted->second;
  }
  THeadlessPlayer player(options, words, std::move(*graph));
  // Finished carries 0 or 1; exit passes it to exec below, whose return value is the program's
  // exit code.
  QObject::connect(&player, &THeadlessPlayer::Finished, &app, [&](int code) { QCoreApplication::exit(code); });
  player.Join();
  return QCoreApplication::exec();
}
