// The dialogs from the keyboard alone: Escape closes each one and gives its opener
// back, so that nothing is left disabled behind a dialog that is gone.
#include <QDialog>

#include "menu/form_connection.h"
#include "program_fixture.h"
#include "screen/form_rules.h"

namespace kem {
namespace {

class KeyboardWindowsTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    windows.Menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.Menu.get()));
  }
};

TEST_F(KeyboardWindowsTest, EscapeClosesEachDialogAndGivesItsOpenerBack) {
  struct Case {
    const char* name;
    std::function<void()> open;
    QDialog* dialog;
    QWidget* opener;
  };
  TFormMenu2& menu = *windows.Menu;
  const Case cases[] = {
      {"Opcje", [&] { menu.Bt_OptionsClick(); }, windows.Options.get(), &menu},
      {"Lista graczy",
       [&] {
         menu.Bt_OptionsClick();
         windows.Options->Bt_PlayersListClick();
       },
       windows.PlayersList.get(), windows.Options.get()},
      {"O programie", [&] { menu.Bt_AboutClick(); }, windows.About.get(), &menu},
      {"Sieć", [&] { menu.Bt_NetworkClick(); }, windows.Menu->Connection.get(), &menu},
      {"Zasady gry", [&] { QTest::keyClick(&menu, Qt::Key_F1); }, windows.Rules.get(), &menu},
  };
  for (const Case& c : cases) {
    c.open();
    ASSERT_TRUE(c.dialog->isVisible()) << c.name;
    QTest::keyClick(c.dialog, Qt::Key_Escape);
    EXPECT_FALSE(c.dialog->isVisible()) << c.name;
    EXPECT_TRUE(c.opener->isEnabled()) << c.name;
  }
  // Opcje stayed open under its players list; Escape closes it as well.
  ASSERT_TRUE(windows.Options->isVisible());
  QTest::keyClick(windows.Options.get(), Qt::Key_Escape);
  EXPECT_FALSE(windows.Options->isVisible());
  EXPECT_TRUE(menu.isEnabled());
}

}  // namespace
}  // namespace kem
