// The menu's side of a network session: "Sieć..." / "Rozłącz", players joining and
// leaving, a lost session, and the one-second timer for deferred work.
#include "menu/form_menu2.h"

#include "app/program.h"
#include "net/form_connection.h"
#include "net/net_messages.h"
#include "rules/turn_cycle.h"
#include "screen/form_blank.h"
#include "screen/form_end.h"
#include "screen/form_game.h"
#include "settings/settings_defaults.h"
#include "settings/settings_layout.h"
#include "widgets/flat_colors.h"
#include "widgets/ui_text.h"

namespace kem {

void TFormMenu2::ConnectSession() {
  TNetSession* session = &program_.Session;
  connect(session, &TNetSession::PlayerJoined, this, &TFormMenu2::PlayerJoined);
  connect(session, &TNetSession::PlayerLeft, this, &TFormMenu2::PlayerLeft);
  connect(session, &TNetSession::SessionLost, this, &TFormMenu2::SessionLost);
  connect(session, &TNetSession::MessageArrived, this, &TFormMenu2::MessageArrived);
  connect(session, &TNetSession::Trouble, this, &TFormMenu2::SessionTrouble);
}

void TFormMenu2::RefreshMenuSoon() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QMetaObject::invokeMethod(this, [this] {
    refreshQueued_ = false;
    RefreshMenu();
  }, Qt::QueuedConnection);
}

void TFormMenu2::Bt_NetworkClick() {
  // A disconnect asked for by another session must not reach the next one.
  PendingDisconnect = false;
  Timer->stop();
  if (program_.Session.IsOpen()) {
    program_.Session.Close();
    RefreshMenu();
    return;
  }
  const TGameSettings& settings = program_.Store.Settings;
  setEnabled(false);
  windows_.Connection->SetColors(WindowsColor(settings.ColorBack), WindowsColor(settings.ColorField),
                                 WindowsColor(settings.ColorButton));
  const auto& names = program_.Store.PlayerNames;
  windows_.Connection->Prepare(names.empty() ? std::string() : names.front().Get(),
                               program_.Options.Connection);
  windows_.Connection->open();  // its end re-enables the menu and refreshes it
}

void TFormMenu2::RememberConnection(const TConnectionChoice& choice) {
  program_.Options.Connection = choice;
  SaveUserOptions(program_.Folders.Config, program_.Options);
}

void TFormMenu2::PlayerJoined(std::int32_t, const std::string& name) {
  program_.Log.AddMessage("*" + name + " wszed\xB3 do gry*", MessageColor::Blue);
  RefreshMenuSoon();
}

void TFormMenu2::PlayerLeft(std::int32_t, const std::string& name) {
  program_.Log.AddMessage("*" + name + " opu\x9C" "ci\xB3 gr\xEA*", MessageColor::Blue);
  RefreshMenuSoon();
  Timer->start();  // the player is still listed until this event is over
  if (windows_.Game->isVisible()) windows_.Game->PassForDepartedSeatLater();
}

void TFormMenu2::SessionTrouble(TSessionTrouble trouble, const std::string& playerName) {
  switch (trouble) {
    case TSessionTrouble::SlowLink:
      return program_.Log.AddMessage(
          "*" + playerName + " nie odbiera danych, po\xB3\xB9" "czenie zamkni\xEAte*", MessageColor::Blue);
    case TSessionTrouble::ChatFlood:
      return program_.Log.AddMessage(
          "*" + playerName + " pisze za szybko, nadmiar wiadomo\x9C" "ci pomini\xEAty*", MessageColor::Blue);
    case TSessionTrouble::TooManyPlayers:
      return program_.Log.AddMessage(
          "*Host poda\xB3 wi\xEA" "cej ni\xBF 32 graczy, gra opuszczona*", MessageColor::Blue);
  }
}

void TFormMenu2::SessionLost() {
  program_.Log.AddMessage("*Utracono po\xB3\xB9" "cznie*", MessageColor::Blue);
  StopNetworkGame();
  Timer->start();  // the session closes once this event is over
}

void TFormMenu2::TimerTimer() {
  Timer->stop();
  if (PendingDisconnect) {
    PendingDisconnect = false;
    StopNetworkGame();
    program_.Session.Close();
  }
  RefreshMenu();
}

void TFormMenu2::StopNetworkGame() {
  if (!windows_.Game->isVisible()) return;
  if (windows_.End->isVisible()) windows_.End->Bt_OKClick();
  windows_.Game->CancelBlankDialog();
  TGameContext ctx = windows_.Game->Context();
  StopGame(ctx, false);
}

void TFormMenu2::SendSettings() {
  const TNetSettings message{EncodeGameBlock(program_.Store.Settings), SettingsVersion};
  program_.Session.SendToAll(EncodeNetSettings(message));
}

void TFormMenu2::ShowNetworkLine() {
  const TNetSession& session = program_.Session;
  if (!session.IsOpen()) {
    Bt_Network->setText(UiText("Sie\xE6..."));
    InfoGame->setText("Gra lokalna");
    return;
  }
  Bt_Network->setText(UiText("Roz\xB3\xB9" "cz"));
  std::string line = "Gra sieciowa: " + session.SessionName() + " " + session.LocalPlayerName();
  if (session.IsHost()) line += " (Host)";
  InfoGame->setText(UiText(line));
}

}  // namespace kem
