// The options dialog: the button shades, "Domyślne" with "Anuluj" and with "OK", the
// colour and file dialogs, a graphics file that cannot be used, the export of the
// built-in sheet, the colours reaching every window, and the word filter locked
// during a game.
#include <QImage>

#include "program_fixture.h"
#include "settings/settings_layout.h"
#include "widgets/flat_colors.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// Drives the options dialog with mouse clicks in a running program, then compares its widgets with
// the settings in program.Session.Store. Edits stay in the widgets until Bt_OK stores them, while
// Bt_Cancel drops them. SetUp leaves the dialog open from the menu window, so a test that needs it
// again after Bt_OK or Bt_Cancel must click Bt_Options once more. The colour and file dialogs stay
// open after the click that shows them, which lets a test fill them in and accept them from code.
class FormOptionsTest : public test::ProgramFixture {
 protected:
  void SetUp() override {
    WriteFile("slowa-win.txt", test::kSmallDictionary);
    Start();
    QTest::mouseClick(windows.Menu->Bt_Options, Qt::LeftButton);
    // A fatal failure here keeps the test body from running, so the tests may take an open dialog
    // for granted.
    ASSERT_TRUE(Options().isVisible());
  }

  // Settings that differ from the defaults in every field the dialog edits.
  void ChangeEverything() {
    // Toggling, rather than setting fixed values, makes each box differ from its present state
    // whatever the defaults are.
    Options().Opt_Scale->setChecked(!Options().Opt_Scale->isChecked());
    for (QCheckBox* box : {Options().Opt_NewWordsShow, Options().Opt_AlwaysLoadDictionary,
                           Options().Opt_DisabledWords, Options().Opt_BadWordsInfo,
                           Options().Opt_ExchangeInfo, Options().Opt_PassInfo,
                           Options().Opt_CompLettersInfo}) {
      box->setChecked(!box->isChecked());
    }
    // The colour buttons hold the chosen colour themselves, so this has the same effect as
    // accepting the colour dialog.
    Options().Bt_ColorBack->SetColors(UniformColors(QColor(1, 2, 3)));
    Options().Bt_ColorField->SetColors(UniformColors(QColor(4, 5, 6)));
    Options().Bt_ColorButton->SetColors(UniformColors(QColor(7, 8, 9)));
    QTest::mouseClick(Options().Bt_OK, Qt::LeftButton);
  }

  TFormOptions& Options() { return *windows.Options; }
  // Comparing the encoded bytes covers the encoded fields in one check.
  TSettingsBytes Saved() const { return EncodeSettings(program.Session.Store.Settings); }
};

TEST_F(FormOptionsTest, TheDefaultButtonColourGivesItsFourShades) {
  const TFlatColors colors = Options().Bt_OK->Colors();
  EXPECT_EQ(colors.Color, QColor(224, 176, 0));
  // The shades are steps of 16 per channel, held within 0 to 255: Focused adds 16 and Pressed
  // takes 16 away, so blue stays 0 in Pressed.
  EXPECT_EQ(colors.Focused, QColor(240, 192, 16));
  EXPECT_EQ(colors.Pressed, QColor(208, 160, 0));
  // Two steps up: red 224 + 32 = 256 is held at 255, while green becomes 208 and blue 32. Shadow
  // goes two steps down in the same way.
  EXPECT_EQ(colors.Highlight, QColor(255, 208, 32));
  EXPECT_EQ(colors.Shadow, QColor(192, 144, 0));
}

TEST_F(FormOptionsTest, DefaultsThenCancelChangeNothingAndDefaultsThenOkRestoreThem) {
  ChangeEverything();
  const TSettingsBytes changed = Saved();
  QTest::mouseClick(windows.Menu->Bt_Options, Qt::LeftButton);
  // Bt_Default only refills the widgets, so the Bt_Cancel that follows must leave the stored bytes
  // as they were.
  QTest::mouseClick(Options().Bt_Default, Qt::LeftButton);
  QTest::mouseClick(Options().Bt_Cancel, Qt::LeftButton);
  EXPECT_FALSE(Options().isVisible());
  EXPECT_TRUE(windows.Menu->isEnabled());
  EXPECT_EQ(Saved(), changed);

  QTest::mouseClick(windows.Menu->Bt_Options, Qt::LeftButton);
  QTest::mouseClick(Options().Bt_Default, Qt::LeftButton);
  QTest::mouseClick(Options().Bt_OK, Qt::LeftButton);
  const TGameSettings& defaults = program.Session.Store.DefaultSettings;
  // Copied after Bt_OK, so a field not listed below is compared with itself. A new setting edited
  // by the dialog needs its own line here to be checked.
  TGameSettings expected = program.Session.Store.Settings;  // the menu's choices stay
  expected.Scale = defaults.Scale;
  expected.NewWordsShow = defaults.NewWordsShow;
  expected.AlwaysLoadDictionary = defaults.AlwaysLoadDictionary;
  expected.BadWordsInfo = defaults.BadWordsInfo;
  expected.ExchangeInfo = defaults.ExchangeInfo;
  expected.PassInfo = defaults.PassInfo;
  expected.CompLettersInfo = defaults.CompLettersInfo;
  expected.DisabledWords = defaults.DisabledWords;
  expected.ColorBack = defaults.ColorBack;
  expected.ColorField = defaults.ColorField;
  expected.ColorButton = defaults.ColorButton;
  expected.UserGraph = false;
  expected.GraphFile = defaults.GraphFile;
  EXPECT_EQ(Saved(), EncodeSettings(expected));
  // Shows that Bt_Default really altered something, which the comparison above can't prove alone
  // because it starts from the current settings.
  EXPECT_NE(Saved(), changed);
}

TEST_F(FormOptionsTest, AColourChosenInTheColourDialogReachesEveryWindow) {
  QTest::mouseClick(Options().Bt_ColorButton, Qt::LeftButton);
  ASSERT_TRUE(Options().ColorDialog->isVisible());
  EXPECT_EQ(Options().ColorDialog->currentColor(), QColor(224, 176, 0));
  Options().ColorDialog->setCurrentColor(QColor(10, 100, 200));
  Options().ColorDialog->accept();
  EXPECT_EQ(Options().Bt_ColorButton->Colors(), UniformColors(QColor(10, 100, 200)));
  Options().Bt_ColorBack->SetColors(UniformColors(QColor(20, 40, 60)));
  Options().Bt_ColorField->SetColors(UniformColors(QColor(70, 80, 90)));
  QTest::mouseClick(Options().Bt_OK, Qt::LeftButton);
  EXPECT_EQ(program.Session.Store.Settings.ColorButton, WindowsColorValue(QColor(10, 100, 200)));

  const TFlatColors shades = ButtonShades(QColor(10, 100, 200));
  // At least one button from each of the seven windows; the button's text in the message tells
  // which one failed.
  for (TFlatButton* button :
       {windows.Menu->Bt_Start, windows.Game->Bt_EndTurn, windows.Game->Bt_SaveGameInfo,
        windows.About->Bt_OK, Options().Bt_Default, Options().Bt_SaveStandardGraph,
        Options().Bt_Change, windows.End->Bt_OK, windows.Blank->Bt_Cancel,
        windows.PlayersList->Bt_MoveDown}) {
    EXPECT_EQ(button->Colors(), shades) << button->text().toStdString();
  }
  // The element type is spelled out because the windows are of different classes and a plain
  // braced list could not deduce one.
  for (QWidget* window : std::initializer_list<QWidget*>{
           windows.Menu.get(), windows.Game.get(), windows.About.get(), windows.Options.get(),
           windows.End.get(), windows.Blank.get(), windows.PlayersList.get()}) {
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(20, 40, 60))
        << window->windowTitle().toStdString();
  }
  for (QWidget* field : std::initializer_list<QWidget*>{
           windows.Game->GameInfo, Options().Opt_GraphFile, windows.PlayersList->PlayersList}) {
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(70, 80, 90));
  }
  // This button shows the chosen colour as a sample, so recolouring the other buttons must not
  // give it the four shades.
  EXPECT_EQ(Options().Bt_ColorButton->Colors(), UniformColors(QColor(10, 100, 200)));
}

TEST_F(FormOptionsTest, AGraphicsFileThatCannotBeUsedSwitchesTheOptionOff) {
  WriteFile("zla.bmp", "to nie jest obrazek");
  QTest::mouseClick(Options().Bt_Change, Qt::LeftButton);
  ASSERT_TRUE(Options().OpenDialog->isVisible());
  Options().OpenDialog->selectFile(QString::fromStdString(Folder() + "zla.bmp"));
  // QFileDialog makes accept() protected, but it is public in QDialog; being virtual, the call
  // still runs the file dialog's own version.
  static_cast<QDialog*>(Options().OpenDialog)->accept();
  EXPECT_TRUE(Options().Opt_UserGraph->isChecked());
  EXPECT_EQ(Options().Opt_GraphFile->text(), QString::fromStdString(Folder() + "zla.bmp"));
  QTest::mouseClick(Options().Bt_OK, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  // The literal is split after some hex escapes because a following "d" or "a" would be read as
  // another hex digit.
  EXPECT_EQ(shown[0], UiText("B\xB3\xB9" "d w \xB3" "adowaniu pliku z grafik\xB9. Zostanie u\xBFyta "
                             "standardowa grafika."));
  EXPECT_FALSE(program.Session.Store.Settings.UserGraph);
  // Opening the dialog again fills it from the stored settings, so the box must now be clear too.
  QTest::mouseClick(windows.Menu->Bt_Options, Qt::LeftButton);
  EXPECT_FALSE(Options().Opt_UserGraph->isChecked());
}

TEST_F(FormOptionsTest, TheStandardSheetIsSavedOrItsFailureTold) {
  const QString good = QString::fromStdString(Folder() + "standard.bmp");
  QTest::mouseClick(Options().Bt_SaveStandardGraph, Qt::LeftButton);
  ASSERT_TRUE(Options().SaveDialog->isVisible());
  Options().SaveDialog->selectFile(good);
  static_cast<QDialog*>(Options().SaveDialog)->accept();
  // Reading the file back checks the writing as well: an image that can't be loaded has size 0 by
  // 0.
  EXPECT_EQ(QImage(good).size(), QSize(2592, 32));
  EXPECT_TRUE(shown.empty());

  // The folder "brak" is not created by this test, so the save has nowhere to write and must
  // return false with one message.
  EXPECT_FALSE(Options().SaveStandardGraph(QString::fromStdString(Folder() + "brak/standard.bmp")));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("Nie udało się zapisać standardowej grafiki")));
}

TEST_F(FormOptionsTest, TheWordFilterIsLockedDuringAGame) {
  QTest::mouseClick(Options().Bt_Cancel, Qt::LeftButton);
  EXPECT_TRUE(Options().Opt_DisabledWords->isEnabled());
  ChooseSeats({2, 1, 0, 0});
  QTest::mouseClick(windows.Menu->Bt_Start, Qt::LeftButton);
  ASSERT_TRUE(windows.Game->isVisible());
  QTest::mouseClick(windows.Game->Bt_Options, Qt::LeftButton);
  EXPECT_FALSE(windows.Game->isEnabled());
  EXPECT_FALSE(Options().Opt_DisabledWords->isEnabled());
  const bool before = Options().Opt_DisabledWords->isChecked();
  // The default is made the opposite of the box, so Bt_Default would flip it if it ignored the
  // lock. With equal values the check would prove nothing.
  program.Session.Store.DefaultSettings.DisabledWords = !before;
  QTest::mouseClick(Options().Bt_Default, Qt::LeftButton);
  EXPECT_EQ(Options().Opt_DisabledWords->isChecked(), before);
  QTest::mouseClick(Options().Bt_Cancel, Qt::LeftButton);
  EXPECT_TRUE(windows.Game->isEnabled());
  // Set before the click, so that a question asked on leaving the game is answered with yes.
  answerYes = true;
  QTest::mouseClick(windows.Game->Bt_Exit, Qt::LeftButton);
}

}  // namespace
}  // namespace kem
