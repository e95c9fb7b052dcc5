// The connection dialog's side while joining: the encrypted connection, the host's
// tables to choose from, and the question a changed certificate asks. What a host
// says of its tables is untrusted: names are shown as plain one-line text.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

#include "menu/form_connection.h"
#include "net/peer_text.h"
#include "net/table_lister.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

enum TTableColumn { tcName, tcSeats, tcGame };
constexpr int kNeedsPassword = Qt::UserRole;  // the name's data

// A padlock drawn, so that no font needs the sign; `locked` false gives the same
// room left empty, so that every name starts in one place.
QIcon LockIcon(int size, QColor color, bool locked) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  if (!locked) return QIcon(pixmap);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 12.0;
  painter.setPen(QPen(color, 1.5 * unit));
  painter.drawArc(QRectF(3.5 * unit, 1 * unit, 5 * unit, 8 * unit), 0, 180 * 16);  // the shackle
  painter.drawLine(QPointF(3.5 * unit, 5 * unit), QPointF(3.5 * unit, 6 * unit));
  painter.drawLine(QPointF(8.5 * unit, 5 * unit), QPointF(8.5 * unit, 6 * unit));
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(QRectF(2 * unit, 5.5 * unit, 8 * unit, 6 * unit), unit, unit);
  return QIcon(pixmap);
}

// The line that says why the question below is asked, and the fingerprint in two
// lines of 16 bytes, so that the box stays narrow.
QString CertificateQuestion(const TCertificateChange& change) {
  const auto split = [](const QByteArray& digest) {
    const QString print = Fingerprint(digest);
    return print.left(print.size() / 2) + "\n" + print.mid(print.size() / 2 + 1);
  };
  return UiText("Certyfikat serwera ") + change.Host + ":" + QString::number(change.Port) +
         UiText(" si\xEA zmieni\xB3.\n\nZapami\xEAtany:\n") + split(change.Pinned) +
         UiText("\n\nObecny:\n") + split(change.Shown) +
         UiText("\n\nJe\x9Cli administrator serwera nie zapowiada\xB3 zmiany, kto\x9C mo\xBF" "e si\xEA "
                "pod niego podszywa\xE6. Przyj\xB9\xE6 nowy certyfikat i po\xB3\xB9" "czy\xE6 si\xEA?");
}

}  // namespace

void TFormConnection::BuildTableControls(QBoxLayout& layout) {
  Cb_Encrypted = new QCheckBox(UiText("Szyfrowane po\xB3\xB9" "czenie"), this);
  layout.addWidget(Cb_Encrypted);
  InfoTables = new QLabel(UiText("Sto\xB3y serwera:"), this);
  Bt_Tables = new TFlatButton(UiText("Poka\xBF sto\xB3y"), this);
  auto* row = new QHBoxLayout;
  row->addWidget(InfoTables, 1);
  row->addWidget(Bt_Tables);
  layout.addLayout(row);
  TablesList = new QTreeWidget(this);
  TablesList->setHeaderLabels({UiText("St\xF3\xB3"), UiText("Miejsca"), UiText("Gra")});
  TablesList->setRootIsDecorated(false);
  TablesList->setUniformRowHeights(true);
  TablesList->setFixedWidth(260);
  // As tall as the dialog's own column makes it, never taller.
  TablesList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  TablesList->header()->setStretchLastSection(false);
  TablesList->header()->setSectionResizeMode(tcName, QHeaderView::Stretch);
  TablesList->header()->setSectionResizeMode(tcSeats, QHeaderView::ResizeToContents);
  TablesList->header()->setSectionResizeMode(tcGame, QHeaderView::ResizeToContents);
  TablesList->header()->setSectionsClickable(false);
  layout.addWidget(TablesList, 1);

  Lister = new TTableLister(session_.Pins, {}, this);
  connect(Lister, &TTableLister::Listed, this, &TFormConnection::ShowTables);
  connect(Lister, &TTableLister::Failed, this, &TFormConnection::ListFailed);
  connect(Bt_Tables, &TFlatButton::clicked, this, &TFormConnection::Bt_TablesClick);
  connect(TablesList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    TablesListDblClick(TablesList->indexOfTopLevelItem(item));
  });
  // A list belongs to the host and the way it was asked.
  const auto forget = [this] {
    Lister->Stop();
    TablesList->clear();
  };
  connect(Ed_Address, &QLineEdit::textChanged, this, forget);
  connect(Ed_Port, &QLineEdit::textChanged, this, forget);
  connect(Cb_Encrypted, &QCheckBox::toggled, this, forget);
}

void TFormConnection::Bt_TablesClick() {
  if (session_.IsJoining()) return;
  if (const QString missing = MissingField(); !missing.isEmpty()) return ShowFailure(missing);
  TablesList->clear();
  Bt_Tables->setEnabled(false);
  InfoState->setText(UiText("Pytanie o sto\xB3y: ") + Ed_Address->text().trimmed() + "...");
  Lister->Ask(Target());
}

void TFormConnection::ShowTables(const std::vector<TTableInfo>& tables) {
  Bt_Tables->setEnabled(true);
  InfoState->clear();
  const int iconSize = TablesList->fontMetrics().height();
  const QColor ink = TablesList->palette().color(QPalette::Text);
  for (const TTableInfo& table : tables) {
    const QString name = UiText(PrintableText(table.Name));
    auto* item = new QTreeWidgetItem(TablesList);
    item->setIcon(tcName, LockIcon(iconSize, ink, table.NeedsPassword));
    item->setText(tcName, name);
    item->setData(tcName, kNeedsPassword, table.NeedsPassword);
    item->setToolTip(tcName, table.NeedsPassword ? name + UiText(" (has\xB3o)") : name);
    item->setText(tcSeats, QString::number(table.SeatsTaken) + "/" + QString::number(table.Seats));
    item->setText(tcGame, table.GameRuns ? UiText("trwa") : UiText("czeka"));
  }
  TablesList->setIconSize(QSize(iconSize, iconSize));
  if (tables.empty()) InfoState->setText(UiText("Serwer nie ma sto\xB3\xF3w"));
}

void TFormConnection::ListFailed(TJoinFailure failure) {
  Bt_Tables->setEnabled(true);
  InfoState->clear();
  if (!isVisible()) return;
  if (failure == TJoinFailure::CertificateChanged) {
    return AskAboutCertificate(Lister->CertificateChange(), &TFormConnection::Bt_TablesClick);
  }
  ShowFailure(JoinFailureText(failure));
}

std::uint8_t TFormConnection::ChosenTable() const {
  const QList<QTreeWidgetItem*> chosen = TablesList->selectedItems();
  return chosen.isEmpty() ? 0 : static_cast<std::uint8_t>(TablesList->indexOfTopLevelItem(chosen.front()) + 1);
}

void TFormConnection::TablesListDblClick(int row) {
  QTreeWidgetItem* item = TablesList->topLevelItem(row);
  if (!item || session_.IsJoining()) return;
  TablesList->setCurrentItem(item);
  if (PasswordWaits(item->data(tcName, kNeedsPassword).toBool())) return;
  Bt_OKClick();
}

bool TFormConnection::PasswordWaits(bool needed) {
  if (!needed || !Ed_Password->text().isEmpty()) return false;
  InfoState->setText(UiText("Ta gra wymaga has\xB3" "a: wpisz je i naci\x9Cnij OK"));
  Ed_Password->setFocus();
  return true;
}

// Queued: the signal that tells of the change comes from inside the link that ended.
void TFormConnection::AskAboutCertificate(const TCertificateChange& change,
                                          void (TFormConnection::*again)()) {
  QMetaObject::invokeMethod(this, [this, change, again] {
    if (!isVisible() || !boxes_.AskYesNo(this, "Kem", CertificateQuestion(change))) return;
    session_.Pins.Remember(change.Host, change.Port, change.Shown);
    (this->*again)();
  }, Qt::QueuedConnection);
}

}  // namespace kem
