// TFormAbout: the about box. Names the program, its version and its makers, and
// links to the README that comes with the program.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>

#include "widgets/flat_button.h"
#include "widgets/link_label.h"

namespace kem {

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  // `menu` is disabled by whoever opens the box and enabled again when it closes.
  TFormAbout(QWidget* menu, const QString& readmePath);

  // "OK", and also what the start of a network game does: hide, enable the menu.
  void Bt_OKClick() { accept(); }
  // Every way of closing the box (OK, Escape, the close button) ends here.
  void done(int result) override;

  QLabel* Info1;
  QLabel* Info2;
  QLabel* Info3;
  TLinkLabel* InfoL;
  TFlatButton* Bt_OK;

 private:
  void InfoLClick();

  QPointer<QWidget> menu_;
  QString readmePath_;
};

}  // namespace kem
