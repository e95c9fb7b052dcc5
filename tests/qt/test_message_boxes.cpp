// The program's own message boxes, answered by a click on their real buttons:
// the Yes / No question speaks Polish and reports which button was pressed. Qt's own
// dialogs speak Polish too once its translation is installed.
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/program.h"
#include "app/start_up.h"
#include "widgets/program_look.h"

namespace kem {
namespace {

struct TSeenQuestion {
  QString Caption;
  QString Text;
  QStringList Buttons;
};

// Asks, and once the box is up notes what it shows and clicks the button captioned `answer`.
bool AskAndAnswer(const QString& answer, TSeenQuestion& seen) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.Caption = box->windowTitle();
    seen.Text = box->text();
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      seen.Buttons << button->text();
      if (button->text() == answer) chosen = button;
    }
    // Without the expected caption the box still closes, and the answer counts as no.
    if (chosen) chosen->click(); else box->done(-1);
  });
  return ModalMessageBoxes().AskYesNo(nullptr, "Usu\u0144 gracza", "Czy usun\u0105\u0107?");
}

TEST(MessageBoxesTest, YesNoQuestionHasPolishButtonsAndReportsTheAnswer) {
  TSeenQuestion seen;
  EXPECT_TRUE(AskAndAnswer("Tak", seen));
  EXPECT_EQ(seen.Caption, "Usu\u0144 gracza");
  EXPECT_EQ(seen.Text, "Czy usun\u0105\u0107?");
  seen.Buttons.sort();
  EXPECT_EQ(seen.Buttons, QStringList({"Nie", "Tak"}));

  TSeenQuestion second;
  EXPECT_FALSE(AskAndAnswer("Nie", second));
}

// A box asked for by a window that is not on screen (the options at start-up) opens
// over the window that is, or centred on the screen, never at its corner.
TEST(MessageBoxesTest, ABoxOpensOverAWindowOnScreen) {
  QWidget hidden;
  EXPECT_EQ(BoxOwner(&hidden), nullptr);
  EXPECT_EQ(BoxOwner(nullptr), nullptr);
  QWidget shown;
  shown.setGeometry(300, 200, 400, 300);
  shown.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
  EXPECT_EQ(BoxOwner(&shown), &shown);
  EXPECT_EQ(BoxOwner(&hidden), &shown);

  QRect boxPlace;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    boxPlace = box->frameGeometry();
    box->close();
  });
  ModalMessageBoxes().Show(&hidden, "Uwaga");
  EXPECT_TRUE(shown.frameGeometry().contains(boxPlace.center())) << boxPlace.x() << "," << boxPlace.y();
}

TEST(MessageBoxesTest, QtColourDialogSpeaksPolish) {
  ASSERT_TRUE(InstallQtPolish(*qApp)) << "Qt's Polish translation (qt6-translations-l10n) is missing";
  QColorDialog dialog;
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  QStringList captions;
  for (const QPushButton* button : dialog.findChildren<QPushButton*>()) captions << button->text();
  EXPECT_TRUE(captions.contains("Anuluj")) << captions.join(", ").toStdString();
}

}  // namespace
}  // namespace kem
