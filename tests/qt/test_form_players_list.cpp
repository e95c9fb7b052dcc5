// The players list: adding (cut to 64 characters), deleting with its question and the
// last-name rule, moving up and down, the selection after each change, and the seats
// of the menu following the positions.
#include "program_fixture.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// Works the players list through its buttons and checks that the stored names, the lines of the
// list and the menu's seats keep the same order. Each button changes the stored names at once, so
// neither Bt_OK here nor Bt_Cancel in the options dialog decides whether a change stays. SetUp
// goes from the menu through the options dialog, which is disabled while the list is open. The
// tests start from the single name "Gracz", and names they add go to the end.
class FormPlayersListTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    Start();
    QTest::mouseClick(windows.Menu->Bt_Options, Qt::LeftButton);
    QTest::mouseClick(windows.Options->Bt_PlayersList, Qt::LeftButton);
    ASSERT_TRUE(List().isVisible());
    ASSERT_FALSE(windows.Options->isEnabled());
  }

  TFormPlayersList& List() { return *windows.PlayersList; }

  // The input box must come up empty on every call, so text from the previous name may not linger.
  // A failed ASSERT leaves only this helper, not the test that called it.
  void Add(const QString& name) {
    QTest::mouseClick(List().Bt_AddPlayer, Qt::LeftButton);
    ASSERT_TRUE(List().InputBox->isVisible());
    EXPECT_EQ(List().InputBox->labelText(), "Nazwa:");
    EXPECT_EQ(List().InputBox->cancelButtonText(), "Anuluj");
    EXPECT_TRUE(List().InputBox->textValue().isEmpty());
    List().InputBox->setTextValue(name);
    List().InputBox->accept();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TPlayerName& name : program.Session.Store.PlayerNames) names.push_back(name.Get());
    return names;
  }
  std::vector<QString> Lines() {
    std::vector<QString> lines;
    for (int i = 0; i < List().PlayersList->count(); ++i) lines.push_back(List().PlayersList->item(i)->text());
    return lines;
  }
  int Selected() { return List().PlayersList->currentRow(); }
};

TEST_F(FormPlayersListTest, AddingAppendsTheNameCutTo64Characters) {
  List().PlayersList->setCurrentRow(-1);
  Add(QString(70, 'x'));
  Add(QString::fromUtf8("Żaneta"));
  // An empty name is accepted and takes a line of its own; only rejecting the box, as below, adds
  // nothing.
  Add("");
  QTest::mouseClick(List().Bt_AddPlayer, Qt::LeftButton);
  List().InputBox->reject();
  // Of the 70 letters the first 64 remain. Stored names use one byte per letter, here \xAF for
  // "Ż", while the list shows Unicode text.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gracz", std::string(64, 'x'), "\xAF" "aneta", ""}));
  EXPECT_EQ(program.Session.Store.Settings.PlayersCount, 4);
  EXPECT_EQ(Lines()[2], QString::fromUtf8("Żaneta"));
  EXPECT_EQ(Selected(), 0);  // no selection counts as the first line
}

TEST_F(FormPlayersListTest, TheLastNameCannotBeDeletedAndNothingHappensWithoutASelection) {
  // There is only one name here, yet no message appears, so the missing selection is dealt with
  // before the last-name rule.
  List().PlayersList->setCurrentRow(-1);
  QTest::mouseClick(List().Bt_DeletePlayer, Qt::LeftButton);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(asked.empty());
  List().PlayersList->setCurrentRow(0);
  QTest::mouseClick(List().Bt_DeletePlayer, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], QString::fromUtf8("Nie można usunąć ostatniego gracza"));
  EXPECT_EQ(Names().size(), 1u);
}

TEST_F(FormPlayersListTest, DeletingAsksAndKeepsTheSelectionOnTheNextLine) {
  Add("Ala");
  Add("Ola");
  List().PlayersList->setCurrentRow(1);
  QTest::mouseClick(List().Bt_DeletePlayer, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Caption, QString::fromUtf8("Usuń gracza"));
  EXPECT_EQ(asked[0].Text, QString::fromUtf8("Czy napewno chcesz usunać gracza \"Ala\" ?"));
  EXPECT_EQ(Names().size(), 3u);  // answered No

  answerYes = true;
  QTest::mouseClick(List().Bt_DeletePlayer, Qt::LeftButton);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gracz", "Ola"}));
  EXPECT_EQ(program.Session.Store.Settings.PlayersCount, 2);
  // The row number stays 1, where "Ola" has moved up into the place of "Ala".
  EXPECT_EQ(Selected(), 1);
  QTest::mouseClick(List().Bt_DeletePlayer, Qt::LeftButton);  // the last line
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gracz"}));
  // No line follows the deleted one, so the selection is cleared instead of moving up to "Gracz".
  EXPECT_EQ(Selected(), -1);
}

TEST_F(FormPlayersListTest, MovingFollowsTheNameAndStopsAtTheEnds) {
  Add("Ala");
  Add("Ola");
  List().PlayersList->setCurrentRow(0);
  // The first line can't go higher, so the order stays as it was.
  QTest::mouseClick(List().Bt_MoveUp, Qt::LeftButton);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gracz", "Ala", "Ola"}));
  QTest::mouseClick(List().Bt_MoveDown, Qt::LeftButton);
  // The second click works only if the selection went along to row 1. Had it stayed on row 0, this
  // click would swap "Ala" and "Gracz" back.
  QTest::mouseClick(List().Bt_MoveDown, Qt::LeftButton);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ala", "Ola", "Gracz"}));
  EXPECT_EQ(Selected(), 2);
  QTest::mouseClick(List().Bt_MoveDown, Qt::LeftButton);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ala", "Ola", "Gracz"}));
  QTest::mouseClick(List().Bt_MoveUp, Qt::LeftButton);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ala", "Gracz", "Ola"}));
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Lines(), (std::vector<QString>{"Ala", "Gracz", "Ola"}));
}

TEST_F(FormPlayersListTest, SeatsFollowThePositionsAndOkGivesTheOptionsBack) {
  Add("Ala");
  // Gives the first seat the first stored name, which is "Gracz" at this point.
  windows.Menu->Opt_PlayerController[0]->setCurrentIndex(kControllerFirstName);
  windows.Menu->RefreshMenu();
  List().PlayersList->setCurrentRow(1);
  QTest::mouseClick(List().Bt_MoveUp, Qt::LeftButton);
  QTest::mouseClick(List().Bt_OK, Qt::LeftButton);
  EXPECT_FALSE(List().isVisible());
  EXPECT_TRUE(windows.Options->isEnabled());
  QTest::mouseClick(windows.Options->Bt_Cancel, Qt::LeftButton);  // undoes nothing here
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ala", "Gracz"}));
  // The seat keeps the position and not the name: once "Ala" has moved up to the first place, the
  // same seat shows "Ala".
  EXPECT_EQ(windows.Menu->Opt_PlayerController[0]->currentText(), "Ala");
}

}  // namespace
}  // namespace kem
