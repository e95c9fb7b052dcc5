#include "app/single_instance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include "app/open_saved_game.h"
#include "app/program.h"
#include "menu/form_menu2.h"
#include "screen/form_game.h"

namespace kem {
namespace {

// Generous for a path; anything longer is no request of ours.
constexpr qint64 kMaxRequest = 8192;
constexpr int kWaitMs = 3000;

void BringToFront(QWidget& window) {
  window.showNormal();
  window.raise();
  window.activateWindow();
}

// A game in play gives way to the file only when the player ends it, as "Zakończ"
// does; a client's game stays, and opening the file is refused as from the menu.
bool GameGivesWay(TProgram& program, TWindows& windows, const QString& file) {
  TGameSession& session = program.Session;
  if (!session.GameOpen() || session.Role == NetRole::Client) return true;
  const QString question =
      QString::fromUtf8("Gra jest w toku. Zakończyć ją i otworzyć %1?").arg(QFileInfo(file).fileName());
  if (!session.Game.GameOver && !program.Boxes.AskYesNo(windows.Game.get(), QString::fromUtf8("Zakończ"), question)) {
    return false;
  }
  session.StopGameWithNotice();
  session.ForgetAutosave();
  return true;
}

}  // namespace

TSingleInstance::TSingleInstance(QString socketPath) : path_(std::move(socketPath)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.setMaxPendingConnections(8);
  connect(&server_, &QLocalServer::newConnection, this, &TSingleInstance::Answer);
}

bool TSingleInstance::HandOver(const QString& gameFile) {
  QLocalSocket socket;
  socket.connectToServer(path_);
  if (!socket.waitForConnected(kWaitMs)) return false;
  const QString file = gameFile.isEmpty() ? QString() : QFileInfo(gameFile).absoluteFilePath();
  socket.write(file.toUtf8() + '\n');
  // The answer says the running program read the request, not just its socket.
  return socket.waitForBytesWritten(kWaitMs) && socket.waitForReadyRead(kWaitMs) && socket.readAll() == "ok\n";
}

bool TSingleInstance::Listen() {
  if (server_.listen(path_)) return true;
  // Nobody answered at this path (HandOver came first), so its socket is a dead one's.
  QLocalServer::removeServer(path_);
  return server_.listen(path_);
}

void TSingleInstance::Answer() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->bytesAvailable() > kMaxRequest) {
        socket->abort();
        return;
      }
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine().chopped(1);
      socket->write("ok\n");
      socket->disconnectFromServer();
      emit Asked(QString::fromUtf8(line));
    });
  }
}

QString InstanceSocketPath() {
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/kem.sock";
}

void AnswerLaterStarts(TSingleInstance& instance, TProgram& program, TWindows& windows) {
  QObject::connect(&instance, &TSingleInstance::Asked, windows.Menu.get(), [&program, &windows](const QString& file) {
    BringToFront(windows.Game->isVisible() ? static_cast<QWidget&>(*windows.Game) : *windows.Menu);
    if (!file.isEmpty() && GameGivesWay(program, windows, file)) OpenSavedGame(program, windows, file.toStdString());
  });
}

}  // namespace kem
