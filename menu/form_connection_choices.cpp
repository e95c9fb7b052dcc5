// The connection dialog's choices beyond the address typed by hand: the interface a
// host listens on, what was chosen last time, and the hosts found on the local
// network. What a found host says is untrusted: its name is shown as plain text, cut
// to the list's width.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>

#include "menu/form_connection.h"
#include "net/session_discovery.h"
#include "widgets/elided_text.h"
#include "widgets/ui_text.h"

namespace kem {

void TFormConnection::BuildNetworkControls(QBoxLayout& layout, QFormLayout& form) {
  InfoInterface = new QLabel(UiText("Interfejs:"), this);
  Opt_Interface = new TFlatComboBox(this);
  form.addRow(InfoInterface, Opt_Interface);
  FillInterfaces({});
  Cb_ObserversSeeRacks = new QCheckBox(UiText("Obserwatorzy widz\xB9 litery gracza na ruchu"), this);
  layout.addWidget(Cb_ObserversSeeRacks);

  InfoHosts = new QLabel(UiText("Gry w sieci lokalnej:"), this);
  Bt_Search = new TFlatButton(UiText("Szukaj"), this);
  auto* row = new QHBoxLayout;
  row->addWidget(InfoHosts, 1);
  row->addWidget(Bt_Search);
  layout.addLayout(row);
  HostsList = new QListWidget(this);
  HostsList->setFixedHeight(HostsList->fontMetrics().height() * 5 + 8);
  HostsList->setTextElideMode(Qt::ElideNone);  // names are cut before the details, not the details
  layout.addWidget(HostsList);

  Finder = new THostFinder(this);
  connect(Finder, &THostFinder::HostsChanged, this, &TFormConnection::ShowHosts);
  connect(Bt_Search, &TFlatButton::clicked, this, &TFormConnection::Bt_SearchClick);
  connect(HostsList, &QListWidget::currentRowChanged, this, &TFormConnection::HostsListClick);
  connect(HostsList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { HostsListDblClick(HostsList->row(item)); });
}

// "Wszystkie" and this computer's addresses; a remembered address that is gone now
// falls back to all of them.
void TFormConnection::FillInterfaces(const std::string& chosen) {
  Opt_Interface->clear();
  Opt_Interface->addItem(UiText("Wszystkie"), QString());
  for (const QHostAddress& address : ListenAddresses()) {
    Opt_Interface->addItem(address.toString(), address.toString());
  }
  Opt_Interface->setCurrentIndex(std::max(0, Opt_Interface->findData(QString::fromStdString(chosen))));
}

// The name last used to join, else the first of the players list.
void TFormConnection::Prepare(const std::string& playerName, const TConnectionChoice& choice) {
  joinName_ = choice.JoinName;
  Ed_PlayerName->setText(UiText(joinName_.empty() ? playerName : joinName_));
  Ed_Address->setText(QString::fromStdString(choice.Address));
  Ed_Port->setText(QString::number(choice.Port));
  Cb_Encrypted->setChecked(choice.Encrypted);
  Cb_ObserversSeeRacks->setChecked(choice.ObserversSeeRacks);
  FillInterfaces(choice.ListenAddress);
  HostsList->clear();
  TablesList->clear();
}

TConnectionChoice TFormConnection::Choice() const {
  TConnectionChoice choice;
  choice.Address = Ed_Address->text().trimmed().toStdString();
  choice.Port = static_cast<std::uint16_t>(Ed_Port->text().toUInt());
  choice.ListenAddress = Opt_Interface->currentData().toString().toStdString();
  choice.Encrypted = Cb_Encrypted->isChecked();
  choice.ObserversSeeRacks = Cb_ObserversSeeRacks->isChecked();
  choice.JoinName = Tabs->ActiveTab() == pgJoinGame ? Cp1250Text(Ed_PlayerName->text().trimmed()) : joinName_;
  return choice;
}

void TFormConnection::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (Tabs->ActiveTab() == pgJoinGame) Bt_SearchClick();
}

void TFormConnection::Bt_SearchClick() {
  const std::uint16_t port = Ed_Port->hasAcceptableInput()
                                 ? static_cast<std::uint16_t>(Ed_Port->text().toUInt())
                                 : kDefaultPort;
  Finder->Search(port, SearchTargets());
}

void TFormConnection::ShowHosts() {
  HostsList->clear();
  const QFontMetrics metrics(HostsList->font());
  const int width = HostsList->viewport()->width() - 2 * HostsList->frameWidth() - 4;
  for (const THostSeen& host : Finder->Hosts()) {
    QString details = " (" + host.Address.toString() + UiText("), graczy: ") +
                      QString::number(host.Answer.PlayerCount);
    if (host.Answer.PasswordNeeded) details += UiText(", has\xB3o");
    const QString name = UiText(host.Answer.SessionName);
    auto* item = new QListWidgetItem(ElidedName(metrics, name, details, width), HostsList);
    item->setToolTip(name + details);
  }
}

void TFormConnection::HostsListClick(int row) {
  if (row < 0 || row >= static_cast<int>(Finder->Hosts().size())) return;
  const THostSeen& host = Finder->Hosts()[static_cast<std::size_t>(row)];
  Ed_Address->setText(host.Address.toString());
  Ed_Port->setText(QString::number(host.Port));
}

void TFormConnection::HostsListDblClick(int row) {
  if (row < 0 || row >= static_cast<int>(Finder->Hosts().size()) || session_.IsJoining()) return;
  HostsListClick(row);
  if (PasswordWaits(Finder->Hosts()[static_cast<std::size_t>(row)].Answer.PasswordNeeded)) return;
  Bt_OKClick();
}

}  // namespace kem
