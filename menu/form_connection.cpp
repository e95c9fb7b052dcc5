/*
 * Lays out the dialog's two pages and carries an OK click through to an open session. The fields
 * are checked first; hosting then succeeds or fails within the call, while joining locks the
 * fields and waits for the session's Opened or JoinFailed signal. Success emits Connected and
 * accepts, and a failure leaves the dialog up for another try. Closing runs through done(), which
 * drops whatever is still under way.
 */
#include "menu/form_connection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QMessageBox>
#include <QVBoxLayout>

#include "net/session_discovery.h"
#include "net/table_lister.h"
#include "settings/settings_defaults.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// The label comes from the caller, so that ShowPage can later hide a caption together with its
// field.
QLineEdit* AddField(QFormLayout& form, QLabel* label, const char* caption, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  label->setText(UiText(caption));
  form.addRow(label, edit);
  return edit;
}

}  // namespace

TFormConnection::TFormConnection(TNetSession& session, TMessageBoxes& boxes, QWidget* menu)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      SearchTargets(LocalNetworkTargets),
      session_(session),
      boxes_(boxes),
      menu_(menu) {
  setWindowTitle(UiText("Gra sieciowa"));
  setFont(VerdanaFont(12, false));

  // The dialog's own column keeps the width it always had; joining adds one beside it.
  auto* columns = new QHBoxLayout(this);
  // The window follows its layout's size hint, so it widens when JoinSide appears and narrows
  // again without it.
  columns->setSizeConstraint(QLayout::SetFixedSize);
  auto* page = new QWidget(this);
  // With side margins of 9 each, for example, the page gets 380 - 9 - 9 = 362 pixels.
  page->setFixedWidth(380 - columns->contentsMargins().left() - columns->contentsMargins().right());
  columns->addWidget(page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  Tabs = new TFlatTabControl(this);
  Tabs->AddTab(UiText("Nowa gra"));
  // The literal is split because c is a hex digit and would be read as part of the \xB9 escape.
  Tabs->AddTab(UiText("Do\xB3\xB9" "cz do gry"));
  Tabs->setFixedHeight(Tabs->TabHeight());
  layout->addWidget(Tabs);

  auto* form = new QFormLayout;
  InfoSessionName = new QLabel(this);
  Ed_SessionName = AddField(*form, InfoSessionName, "Nazwa gry:", this);
  InfoAddress = new QLabel(this);
  Ed_Address = AddField(*form, InfoAddress, "Adres hosta:", this);
  Ed_PlayerName = AddField(*form, new QLabel(this), "Twoje imi\xEA:", this);
  Ed_Port = AddField(*form, new QLabel(this), "Port:", this);
  Ed_Password = AddField(*form, new QLabel(this), "Has\xB3o:", this);
  layout->addLayout(form);
  Ed_SessionName->setText(kDefaultSessionName);
  Ed_SessionName->setMaxLength(kMaxNameLength);
  Ed_PlayerName->setMaxLength(kMaxNameLength);
  Ed_Address->setMaxLength(255);
  // The validator still lets unfinished input stand, such as an empty field or 0, so MissingField
  // asks again before the port is used.
  Ed_Port->setValidator(new QIntValidator(1, 65535, Ed_Port));
  Ed_Port->setText(QString::number(kDefaultPort));
  Ed_Password->setEchoMode(QLineEdit::Password);
  Ed_Password->setMaxLength(kMaxPasswordLength);
  // Both Build calls make widgets that SetColors and ShowPage touch, so they must come before
  // those. BuildTableControls also connects to the address and port fields, which have to exist by
  // then.
  BuildNetworkControls(*layout, *form);
  JoinSide = new QWidget(this);
  auto* side = new QVBoxLayout(JoinSide);
  // The top margin equals the tab strip plus the spacing below it, so this side starts level with
  // the fields.
  side->setContentsMargins(0, Tabs->TabHeight() + layout->spacing(), 0, 0);
  BuildTableControls(*side);
  columns->addWidget(JoinSide);

  InfoState = new QLabel(this);
  InfoState->setTextFormat(Qt::PlainText);
  layout->addWidget(InfoState);
  auto* buttons = new QHBoxLayout;
  Bt_OK = new TFlatButton("OK", this);
  Bt_Cancel = new TFlatButton("Anuluj", this);
  buttons->addWidget(Bt_OK);
  buttons->addWidget(Bt_Cancel);
  layout->addLayout(buttons);

  const TGameSettings defaults = MakeDefaultSettings();
  SetColors(WindowsColor(defaults.ColorBack), WindowsColor(defaults.ColorField),
            WindowsColor(defaults.ColorButton));
  connect(Tabs, &TFlatTabControl::TabChanged, this, &TFormConnection::ShowPage);
  connect(Bt_OK, &TFlatButton::clicked, this, &TFormConnection::Bt_OKClick);
  connect(Bt_Cancel, &TFlatButton::clicked, this, &QDialog::reject);
  connect(&session_, &TNetSession::Opened, this, &TFormConnection::Joined);
  connect(&session_, &TNetSession::JoinFailed, this, &TFormConnection::JoinFailed);
  Tabs->SetActiveTab(pgNewGame);
  ShowPage(Tabs->ActiveTab());  // the first tab is active from its adding, with no signal
}

// Starts from the current palette, so the roles not named here keep their colours.
void TFormConnection::SetColors(QColor back, QColor field, QColor button) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, field);
  setPalette(palette);
  Tabs->SetColor(back);
  Tabs->SetUnselectedColor(button);
  for (TFlatButton* b : {Bt_OK, Bt_Cancel, Bt_Search, Bt_Tables}) b->SetColors(ButtonShades(button));
  Opt_Interface->SetColor(field);
  Opt_Interface->SetArrowColor(button);
}

void TFormConnection::ShowPage(int page) {
  const bool host = page == pgNewGame;
  // The list's type is spelled out because pointers to different widget classes give no common
  // type to deduce.
  for (QWidget* w : std::initializer_list<QWidget*>{InfoSessionName, Ed_SessionName, InfoInterface,
                                                    Opt_Interface, Cb_ObserversSeeRacks}) {
    w->setVisible(host);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{InfoAddress, Ed_Address, InfoHosts, HostsList,
                                                    Bt_Search, JoinSide}) {
    w->setVisible(!host);
  }
  adjustSize();
  // The constructor also calls ShowPage, and the visibility test keeps that from searching the
  // network; showEvent searches when the dialog opens on the joining page.
  if (!host && isVisible()) Bt_SearchClick();
}

// The first gap found wins, and text of spaces alone counts as empty. A missing password is not
// reported here, since a game may have none. Bt_TablesClick uses the same check, so listing tables
// needs a player name too.
QString TFormConnection::MissingField() const {
  const bool host = Tabs->ActiveTab() == pgNewGame;
  if (host && Ed_SessionName->text().trimmed().isEmpty()) return UiText("Podaj nazw\xEA gry");
  if (!host && Ed_Address->text().trimmed().isEmpty()) return UiText("Podaj adres hosta");
  if (Ed_PlayerName->text().trimmed().isEmpty()) return UiText("Podaj swoje imi\xEA");
  if (!Ed_Port->hasAcceptableInput()) return UiText("Podaj port od 1 do 65535");
  return {};
}

void TFormConnection::Bt_OKClick() {
  // Double clicks and the retry after a certificate question call this directly, so the disabled
  // OK button alone would not stop a second join.
  if (session_.IsJoining()) return;
  if (const QString missing = MissingField(); !missing.isEmpty()) return ShowFailure(missing);
  if (Tabs->ActiveTab() == pgNewGame) return OpenHost();
  // Locked before the call, so that a failure signalled from inside OpenClient is not followed by
  // locking the fields again.
  SetJoining(true);
  session_.OpenClient(Target(), Cp1250Text(Ed_PlayerName->text().trimmed()), Cp1250Text(Ed_Password->text()));
}

// Both callers run MissingField first, so the port is within 1 to 65535 and fits the cast;
// unusable text would turn into 0.
TJoinTarget TFormConnection::Target() const {
  return {Ed_Address->text().trimmed(), static_cast<std::uint16_t>(Ed_Port->text().toUInt()),
          ChosenTable(), Cb_Encrypted->isChecked()};
}

void TFormConnection::OpenHost() {
  const auto port = static_cast<std::uint16_t>(Ed_Port->text().toUInt());
  const QString chosen = Opt_Interface->currentData().toString();
  // The entry for all interfaces carries an empty string as its data, which becomes Any.
  const QHostAddress address = chosen.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(chosen);
  if (session_.OpenHost(Cp1250Text(Ed_SessionName->text().trimmed()),
                        Cp1250Text(Ed_PlayerName->text().trimmed()), port,
                        Cp1250Text(Ed_Password->text()), address)) {
    emit Connected(Choice());
    accept();
  } else {
    ShowFailure(UiText("Nie mo\xBFna otworzy\xE6 gry na porcie ") + QString::number(port));
  }
}

void TFormConnection::Joined() {
  // The connection to the session lasts as long as the dialog object, so signals also arrive while
  // it is hidden; those must not emit Connected.
  if (!isVisible()) return;
  emit Connected(Choice());
  accept();
}

void TFormConnection::JoinFailed(TJoinFailure failure) {
  if (!isVisible()) return;
  // The fields are unlocked before either outcome, since both leave the user free to change them
  // and try again.
  SetJoining(false);
  if (failure == TJoinFailure::CertificateChanged) {
    // The question is queued, and a yes runs Bt_OKClick again with the fields as they are then.
    return AskAboutCertificate(session_.CertificateChange(), &TFormConnection::Bt_OKClick);
  }
  ShowFailure(JoinFailureText(failure));
}

// Bt_Cancel is left out of the list, so a join can be given up while the rest is locked. Unlocking
// also clears the state line.
void TFormConnection::SetJoining(bool joining) {
  for (QWidget* w : std::initializer_list<QWidget*>{Tabs, Ed_SessionName, Ed_Address, Ed_PlayerName,
                                                    Ed_Port, Ed_Password, Opt_Interface, HostsList,
                                                    Bt_Search, Cb_Encrypted, Bt_Tables, TablesList,
                                                    Bt_OK}) {
    w->setEnabled(!joining);
  }
  InfoState->setText(joining ? UiText("\xA3\xB9" "czenie z ") + Ed_Address->text().trimmed() + "..."
                             : QString());
}

// Not modal in its own loop: the session's events go on arriving while it is shown.
void TFormConnection::ShowFailure(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, "Kem", text, QMessageBox::Ok, this);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

// Only a join still under way closes the session; one already open outlives the dialog.
// SetJoining(false) also turns Bt_Tables back on and clears its message if a table request was
// stopped halfway. The password is wiped, so the next showing starts without one.
void TFormConnection::done(int result) {
  if (session_.IsJoining()) session_.Close();
  Lister->Stop();
  SetJoining(false);
  Ed_Password->clear();
  if (menu_) menu_->setEnabled(true);
  QDialog::done(result);
}

// The texts are Windows-1250 bytes that UiText converts. There is no default case, so a compiler
// can warn when a new failure has no text.
QString JoinFailureText(TJoinFailure failure) {
  switch (failure) {
    case TJoinFailure::NoConnection: return UiText("Nie mo\xBFna po\xB3\xB9" "czy\xE6 si\xEA z hostem");
    case TJoinFailure::NoAnswer: return UiText("Host nie odpowiada");
    case TJoinFailure::Broken: return UiText("Po\xB3\xB9" "czenie przerwane");
    case TJoinFailure::OtherApplication:
      return UiText("Po\xB3\xB9" "czenie odrzucone: to nie jest gra Kem");
    case TJoinFailure::WrongPassword: return UiText("Po\xB3\xB9" "czenie odrzucone: b\xB3\xEA" "dne has\xB3o");
    case TJoinFailure::Full: return UiText("Po\xB3\xB9" "czenie odrzucone: brak miejsc w grze");
    case TJoinFailure::NameTaken:
      return UiText("Po\xB3\xB9" "czenie odrzucone: gracz o tej nazwie jest ju\xBF w grze");
    case TJoinFailure::NoSeat:
      return UiText("Po\xB3\xB9" "czenie odrzucone: gra trwa, a gracz o tej nazwie nie ma w niej miejsca");
    case TJoinFailure::NoTable: return UiText("Po\xB3\xB9" "czenie odrzucone: nie ma takiego sto\xB3u");
    case TJoinFailure::NoEncryption:
      return UiText("Nie mo\xBFna nawi\xB9za\xE6 szyfrowanego po\xB3\xB9" "czenia: host mo\xBF" "e nie u\xBFywa\xE6 szyfrowania");
    case TJoinFailure::CertificateInvalid:
      return UiText("Certyfikat serwera jest niewa\xBFny: wygas\xB3, jeszcze nie obowi\xB9zuje albo jest uszkodzony");
    case TJoinFailure::CertificateChanged: return UiText("Certyfikat serwera si\xEA zmieni\xB3");
    case TJoinFailure::WrongKey:
      return UiText("Po\xB3\xB9" "czenie odrzucone: gracz o tej nazwie do\xB3\xB9" "czy\xB3 z innego komputera. "
                    "Popro\x9C gospodarza gry, by ci\xEA wpu\x9C" "ci\xB3, i spr\xF3" "buj ponownie");
  }
  // Reached only by a value outside the cases above, which gives an empty message.
  return {};
}

}  // namespace kem
