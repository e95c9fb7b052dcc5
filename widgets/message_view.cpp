/*
 * Shows the log as read-only text, one block for each line, with the oldest blocks dropped beyond
 * the limit. AddLine writes through a cursor of its own, so the reader's selection is not
 * replaced.
 */
#include "widgets/message_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace kem {
namespace {

// "\r\n", a lone "\r" and "\n" all end a line.
QString WithLineFeeds(const QString& text) {
  QString result = text;
  // The pairs go first; otherwise each "\r\n" would become two line breaks.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QChar('\r'), QChar('\n'));
  return result;
}

}  // namespace

TMessageView::TMessageView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setMaximumBlockCount(kMaxLogLines);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMessageView::AddLine(const QString& text, QColor color) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // An empty document already has one block, and another would leave a blank first line.
  if (!document()->isEmpty()) cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(color);
  cursor.insertText(WithLineFeeds(text), format);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace kem
