// The game window's chat line under the record as under the log, and the mark on
// the "Informacje" tab for a chat line that came while another tab was shown.
#include <QLineEdit>

#include "screen/form_game.h"
#include "widgets/ui_text.h"

namespace kem {

void TFormGame::PlaceChatLine(const QRect& geometry) {
  QWidget* page = Views->ActiveTab() == kRecordTab ? PanelGameInfo : PanelMessages;
  if (MessageText->parentWidget() != page) {
    const bool typing = MessageText->hasFocus();
    MessageText->setParent(page);
    MessageText->show();
    if (typing) MessageText->setFocus();
  }
  MessageText->setFixedHeight(geometry.height());
  MessageText->setGeometry(geometry);
  if (Views->ActiveTab() == kMessagesTab) Views->SetTabMarked(kMessagesTab, false);
}

void TFormGame::ChatLineArrived() {
  if (isVisible() && Views->ActiveTab() != kMessagesTab) Views->SetTabMarked(kMessagesTab, true);
}

// Enter in the chat line.
void TFormGame::SendChatLine() {
  if (MessageText->text().isEmpty()) return;
  session_.SendChat(Cp1250Text(MessageText->text().left(255)));
  MessageText->clear();
}

}  // namespace kem
