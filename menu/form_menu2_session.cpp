// The menu's side of a network session: "Sieć..." / "Rozłącz" and the line that
// names the session.
#include "menu/form_menu2.h"

#include "net/certificate_pins.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"

namespace kem {

// One button both starts and ends a network session. If one is open, it is closed and the menu
// refreshed; otherwise the menu is disabled and the connection dialog opens, filled with the first
// player name, if there is one, and the choices RememberConnection saved last. RefreshMenu ends in
// ShowNetworkLine, which sets the caption that tells the user what the next click does.
void TFormMenu2::Bt_NetworkClick() {
  session_.CancelDeferredWork();
  if (session_.Net.IsOpen()) {
    session_.Net.Close();
    RefreshMenu();
    return;
  }
  const TGameSettings& settings = session_.Store.Settings;
  session_.Net.Pins.SetFile(CertificatePinFile(session_.Folders.Data));
  setEnabled(false);
  Connection->SetColors(WindowsColor(settings.ColorBack), WindowsColor(settings.ColorField),
                        WindowsColor(settings.ColorButton));
  const auto& names = session_.Store.PlayerNames;
  Connection->Prepare(names.empty() ? std::string() : names.front().Get(), session_.Options.Connection);
  Connection->open();  // its end re-enables the menu and refreshes it
}

void TFormMenu2::RememberConnection(const TConnectionChoice& choice) {
  session_.Options.Connection = choice;
  SaveUserOptions(session_.Folders.Config, session_.Options);
}

void TFormMenu2::ShowNetworkLine() {
  const TNetSession& session = session_.Net;
  if (!session.IsOpen()) {
    Bt_Network->setText(UiText("Sie\xE6..."));
    InfoGame->setText("Gra lokalna");
    return;
  }
  // The literal is split because the "c" would otherwise be read as part of the hex escape.
  Bt_Network->setText(UiText("Roz\xB3\xB9" "cz"));
  std::string line = "Gra sieciowa: " + session.SessionName() + " " + session.LocalPlayerName();
  if (session.IsHost()) line += " (Host)";
  InfoGame->setText(UiText(line));
}

}  // namespace kem
