/*
 * Stacks centred lines, a link and an OK button in a fixed-size box, and gives the menu back when
 * the box closes. A click on the link asks the desktop to open the README; OK goes through
 * accept(), which ends in done().
 */
#include "menu/form_about.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "settings/settings_defaults.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// The caller makes the label, so one helper serves both QLabel and TLinkLabel.
QLabel* AddLine(QVBoxLayout& layout, QLabel* label, const QString& text, int height) {
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedHeight(height);
  layout.addWidget(label);
  return label;
}

}  // namespace

TFormAbout::TFormAbout(QWidget* menu, const QString& readmePath)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      menu_(menu),
      readmePath_(readmePath) {
  setWindowTitle("O programie");
  setFont(VerdanaFont(12, true));
  setFixedSize(450, 200);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 14, 8, 8);
  layout->setSpacing(2);
  Info1 = AddLine(*layout, new QLabel(this), UiText("Kem " + SettingsVersion.Get()), 25);
  Info1->setFont(VerdanaFont(17, true));
  Info2 = AddLine(*layout, new QLabel(this), UiText("Zesp\xF3\xB3 Kem, 2026"), 17);
  Info3 = AddLine(*layout, new QLabel(this), UiText("Opis programu i zasady gry:"), 23);
  InfoL = new TLinkLabel(this);
  AddLine(*layout, InfoL, "README.md", 32);
  QFont link = CourierFont(15, true);
  link.setUnderline(true);
  InfoL->setFont(link);
  InfoL->setStyleSheet("color: navy");
  layout->addStretch();
  Bt_OK = new TFlatButton("OK", this);
  Bt_OK->setFixedHeight(25);
  layout->addWidget(Bt_OK);

  // InfoL was made first and would otherwise come before OK in the Tab order.
  setTabOrder(Bt_OK, InfoL);
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormAbout::Bt_OKClick);
  connect(InfoL, &TLinkLabel::Clicked, this, &TFormAbout::InfoLClick);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // move() places the top left corner: a free area of 1920 by 1040 at the origin has its centre
    // at (959, 519), and less (224, 99) that gives (735, 420).
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TFormAbout::done(int result) {
  // menu_ is null once the menu has been destroyed.
  if (menu_) menu_->setEnabled(true);
  QDialog::done(result);
}

// The result is not checked: with no program to show the file, nothing happens.
void TFormAbout::InfoLClick() { QDesktopServices::openUrl(QUrl::fromLocalFile(readmePath_)); }

}  // namespace kem
