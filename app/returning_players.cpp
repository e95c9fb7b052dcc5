#include "app/returning_players.h"

#include <memory>
#include <set>
#include <string>

#include "app/program.h"
#include "menu/form_menu2.h"
#include "screen/form_game.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

QString Question(const std::string& name) {
  return UiText("Gracz " + name + " pr\xF3" "buje wr\xF3" "ci\xE6 do gry z innego komputera. Wpu\x9C" "ci\xE6 go?");
}

}  // namespace

// Asked once the refusal is out, never inside the session's own handling of the join;
// a name refused again while its question is open is not asked twice.
void AskAboutReturningPlayers(TProgram& program, TWindows& windows) {
  auto asking = std::make_shared<std::set<std::string>>();
  QObject::connect(
      &program.Session.Net, &TNetSession::KeyMissing, windows.Menu.get(),
      [&program, &windows, asking](const std::string& name) {
        if (!asking->insert(name).second) return;
        QWidget* owner = program.Session.GameOpen() ? static_cast<QWidget*>(windows.Game.get()) : windows.Menu.get();
        const bool yes = program.Boxes.AskYesNo(owner, "Kem", Question(name));
        asking->erase(name);
        if (yes && program.Session.Net.IsHost()) program.Session.Net.AllowNewKey(name);
      },
      Qt::QueuedConnection);
}

}  // namespace kem
