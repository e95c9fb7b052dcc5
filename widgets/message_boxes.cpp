// The program's message boxes: plain modal QMessageBoxes, one shown at a time.
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "widgets/message_boxes.h"
#include "widgets/program_look.h"
#include "widgets/ui_text.h"

namespace kem {

TMessageBoxes ModalMessageBoxes() {
  // The question being asked, if any, so that it can be answered from outside.
  auto question = std::make_shared<QPointer<QMessageBox>>();
  return {[](QWidget* parent, const QString& text) {
            QMessageBox::information(BoxOwner(parent), "Kem", text);
          },
          [question](QWidget* parent, const QString& caption, const QString& text) {
            QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                            BoxOwner(parent));
            // Qt's own captions are English.
            box.button(QMessageBox::Yes)->setText("Tak");
            box.button(QMessageBox::No)->setText("Nie");
            *question = &box;
            return box.exec() == QMessageBox::Yes;
          },
          [question] {
            if (*question) (*question)->done(QMessageBox::No);
          }};
}

void TMessageBoxes::ShowOnce(QWidget* parent, const QString& text, TMessageLog& log) {
  if (Showing) {
    log.AddMessage(Cp1250Text(text), MessageColor::Blue);
    return;
  }
  Showing = true;
  struct TDone {
    bool& showing;
    ~TDone() { showing = false; }
  } done{Showing};
  Show(parent, text);
}

}  // namespace kem
