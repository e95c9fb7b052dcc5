/*
 * Builds and runs the main menu, whose controls are a view of the session's settings. A change in
 * a control calls RefreshMenu, which reads the controls into the settings, rebuilds the seat
 * lists, lets a host send the result and writes the settings back to the controls. A settings
 * change reported by the session takes the same path, but a client or a hidden menu shows the
 * settings without reading its controls. The exit button, closing the window and an unexpected
 * error all end in Bt_ExitClick, which acts once.
 */
#include "menu/form_menu2.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <chrono>

#include "net/session_view.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/form_controls.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"

namespace kem {
namespace {

constexpr int kWidth = 504;
// The window's height of 277 is this 140 plus the 137 of the button panel, so the three numbers
// have to change together.
constexpr int kStateHeight = 140;

// The settings hold an entry's position, not its text: "1.5 min" is 2 and the unlimited last entry
// is 10. Inserting or reordering entries changes what existing settings mean; the same goes for
// the two tables below.
const char* const kTimesForMove[] = {"0.5 min", "1.0 min", "1.5 min", "2.0 min",
                                     "2.5 min", "3.0 min", "3.5 min", "4.0 min",
                                     "4.5 min", "5.0 min", "Nieograniczony"};
const char* const kTimesForGame[] = {"5 min",  "10 min", "15 min", "20 min", "25 min",
                                     "30 min", "35 min", "40 min", "45 min", "50 min",
                                     "55 min", "60 min", "Nieograniczony"};
// The bytes are code page 1250, which UiText turns into text for the widgets. Positions start at
// 0, so "5 - ..." is stored as 4.
const char* const kLevels[] = {"1 - Najni\xBFszy", "2 - Niski", "3 - \x8Credni", "4 - Wysoki",
                               "5 - Najwy\xBFszy", "6 - Mistrz", "7 - Arcymistrz"};


// N is deduced from the table, so a longer or shorter table needs no change here.
template <std::size_t N>
TFlatComboBox* AddList(QWidget* parent, const char* const (&items)[N], QRect geometry) {
  auto* list = new TFlatComboBox(parent);
  for (const char* item : items) list->addItem(UiText(item));
  // The longest table passed here has 13 entries, so each of these lists opens without scrolling.
  list->setMaxVisibleItems(16);
  list->setGeometry(geometry);
  return list;
}


// Position of the chosen entry, or `none` when nothing is chosen.
std::uint8_t Chosen(const QComboBox& list, int none) {
  // Qt gives -1 when nothing is selected, and a bare cast to eight bits would make that 255.
  const int index = list.currentIndex();
  return static_cast<std::uint8_t>(index < 0 ? none : index);
}

}  // namespace

TFormMenu2::TFormMenu2(TGameSession& session, TMessageBoxes& boxes)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      session_(session),
      boxes_(boxes) {
  // The session keeps calling this object until the destructor's Unwatch, so it has to outlive the
  // menu.
  session_.Watch(*this);
  setFont(VerdanaFont(12, true));
  setFixedSize(kWidth, 277);
  BuildStatePanel();
  BuildButtonPanel();

  OpenDialog = new QFileDialog(this, UiText("Zmie\xF1 s\xB3ownik..."));
  OpenDialog->setNameFilters({"*.txt", "*.*"});
  OpenDialog->setDefaultSuffix("txt");
  OpenDialog->setFileMode(QFileDialog::ExistingFile);
  OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
  Connection = std::make_unique<TFormConnection>(session_.Net, boxes_, this);
  // The finished signal comes after a cancelled dialog as well as an accepted one, so the menu is
  // refreshed either way.
  connect(Connection.get(), &QDialog::finished, this, &TFormMenu2::RefreshMenu);
  connect(Connection.get(), &TFormConnection::Connected, this, &TFormMenu2::RememberConnection);

  // QComboBox emits activated only for a choice made by the user. The clear and setCurrentIndex
  // calls inside RefreshMenu therefore do not start another refresh.
  for (TFlatComboBox* list : Opt_PlayerController) {
    connect(list, &QComboBox::activated, this, [this] { RefreshMenu(); });
  }
  for (TFlatComboBox* list : {Opt_TimeForMove, Opt_TimeForGame, Opt_CPULevel}) {
    connect(list, &QComboBox::activated, this, [this] { RefreshMenu(); });
  }
  // Unlike activated, textChanged also fires when code sets the text. Bt_ChangeClick relies on
  // this, and ShowSettings has to allow for it.
  connect(Opt_Dictionary, &QLineEdit::textChanged, this, [this] { RefreshMenu(); });
  connect(Bt_Change, &TFlatButton::clicked, this, &TFormMenu2::Bt_ChangeClick);
  connect(Bt_Start, &TFlatButton::clicked, this, &TFormMenu2::Bt_StartClick);
  connect(Bt_Options, &TFlatButton::clicked, this, &TFormMenu2::Bt_OptionsClick);
  connect(Bt_About, &TFlatButton::clicked, this, &TFormMenu2::Bt_AboutClick);
  connect(Bt_Exit, &TFlatButton::clicked, this, &TFormMenu2::Bt_ExitClick);
  connect(Bt_Network, &TFlatButton::clicked, this, &TFormMenu2::Bt_NetworkClick);
  connect(MessageText, &QLineEdit::returnPressed, this, &TFormMenu2::SendChatLine);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Subtracting the window's own centre turns a centre point into a top left corner: on a free
    // area of 1920 by 1080 at the origin, (959, 539) minus (251, 138) gives (708, 401).
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TFormMenu2::BuildStatePanel() {
  PanelState = new QFrame(this);
  PanelState->setGeometry(0, 0, kWidth, kStateHeight);
  InfoGame = new QLabel(PanelState);
  InfoGame->setGeometry(4, 4, kWidth - 8, 22);
  InfoGame->setAlignment(Qt::AlignCenter);
  InfoGame->setTextFormat(Qt::PlainText);  // session and player names are never markup
  InfoGame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  const char* const seats[] = {"Gracz1", "Gracz2", "Gracz3", "Gracz4"};
  for (int seat = 0; seat < 4; ++seat) {
    // The rows start at 34, 60, 86 and 112, and the right-hand column uses the same four values,
    // so both columns line up.
    const int top = 34 + seat * 26;
    AddLabel(PanelState, seats[seat], QRect(10, top, 70, 22));
    Opt_PlayerController[seat] = new TFlatComboBox(PanelState);
    Opt_PlayerController[seat]->setGeometry(82, top, 160, 22);
  }
  AddLabel(PanelState, "Czas na ruch", QRect(258, 34, 100, 22));
  Opt_TimeForMove = AddList(PanelState, kTimesForMove, QRect(360, 34, 136, 22));
  AddLabel(PanelState, "Czas na gr\xEA", QRect(258, 60, 100, 22));
  Opt_TimeForGame = AddList(PanelState, kTimesForGame, QRect(360, 60, 136, 22));
  AddLabel(PanelState, "Poziom", QRect(258, 86, 100, 22));
  Opt_CPULevel = AddList(PanelState, kLevels, QRect(360, 86, 136, 22));
  AddLabel(PanelState, "S\xB3ownik", QRect(258, 112, 100, 22));
  Opt_Dictionary = new QLineEdit(PanelState);
  Opt_Dictionary->setGeometry(360, 112, 108, 22);
  Opt_Dictionary->setMaxLength(255);
  Bt_Change = AddButton(PanelState, "...", QRect(470, 112, 26, 22));
}

void TFormMenu2::BuildButtonPanel() {
  PanelButtons = new QFrame(this);
  PanelButtons->setGeometry(0, kStateHeight, kWidth, 137);
  Messages = new TMessageView(PanelButtons);
  Messages->setGeometry(4, 2, kWidth - 8, 78);
  Messages->setFont(VerdanaFont(11, true));
  MessageText = new QLineEdit(PanelButtons);
  MessageText->setGeometry(4, 82, kWidth - 8, 22);
  MessageText->setMaxLength(255);
  // The last caption is split in two because a hex escape takes in every hex digit after it, and
  // the "c" of "cie" is one.
  const char* const captions[] = {"Start", "Sie\xE6...", "Opcje...", "O programie...",
                                  "Wyj\x9C" "cie"};
  TFlatButton* buttons[5];
  for (int i = 0; i < 5; ++i) {
    // Both edges come from the same formula, so neighbours meet without gaps and rounding cannot
    // add up: the edges are 4, 103, 202, 301, 400 and 500, which leaves the spare pixel to the
    // last button.
    const int left = 4 + i * (kWidth - 8) / 5;
    const int right = 4 + (i + 1) * (kWidth - 8) / 5;
    buttons[i] = AddButton(PanelButtons, captions[i], QRect(left, 107, right - left, 26));
  }
  Bt_Start = buttons[0];
  Bt_Network = buttons[1];
  Bt_Options = buttons[2];
  Bt_About = buttons[3];
  Bt_Exit = buttons[4];
}

TFormMenu2::~TFormMenu2() { session_.Unwatch(*this); }

void TFormMenu2::StateChanged(const TSessionEvent& event) {
  switch (event.Change) {
    case TSessionChange::Settings: return RefreshMenu();
    // Unlike update(), repaint() draws at once, without waiting for the event loop.
    case TSessionChange::Repaint: return repaint();
    case TSessionChange::GameOpened: return hide();
    case TSessionChange::GameClosed: return show();
    default: return;
  }
}

// The order matters: the role decides who owns the settings, the controls are read before
// FillSeatLists clears them, and ShowSettings then restores the selections that clearing lost.
void TFormMenu2::RefreshMenu() {
  session_.UpdateRole();
  // A client's panel and Start are locked because the host's settings apply, but the chat line and
  // the network button sit outside that panel and stay usable.
  const bool local = session_.Role != NetRole::Client;
  PanelState->setEnabled(local);
  Bt_Start->setEnabled(local);
  // A menu not yet shown may still have empty seat lists, and reading those would set each seat to
  // kControllerNone.
  const bool read = local && isVisible();
  if (read) ReadControls();
  FillSeatLists();
  // Sent after the seats that point past a shortened list fell back to "Brak", so
  // that the clients get what the host shows.
  if (read && session_.Role == NetRole::Host) session_.SendSettings();
  ShowSettings();
  ShowNetworkLine();
}

void TFormMenu2::ReadControls() {
  TGameSettings& settings = session_.Store.Settings;
  for (int seat = 0; seat < 4; ++seat) {
    settings.PlayerController[seat] = Chosen(*Opt_PlayerController[seat], kControllerNone);
  }
  settings.CPULevel = Chosen(*Opt_CPULevel, 4);
  settings.TimeForMove = static_cast<std::uint8_t>(Opt_TimeForMove->currentIndex());
  settings.TimeForGame = static_cast<std::uint8_t>(Opt_TimeForGame->currentIndex());
  settings.Dictionary.Set(Cp1250Text(Opt_Dictionary->text()));
}

void TFormMenu2::FillSeatLists() {
  // This copy must live as long as the method, since lists may refer to it.
  const TSessionSeatLists session = SessionSeatLists(session_.Net);
  const bool open = session_.Net.IsOpen();
  const TSeatLists& lists = open ? static_cast<const TSeatLists&>(session) : session_.Seats;
  // A position in the list is the controller value itself. Without a session, the saved names
  // follow the fixed choices, so three names give kControllerFirstName + 3 entries.
  const int count = open ? session.ChoiceCount()
                         : kControllerFirstName + static_cast<int>(session_.Store.PlayerNames.size());
  QStringList choices;
  for (int index = 0; index < count; ++index) choices << UiText(lists.ChoiceText(index));
  for (TFlatComboBox* list : Opt_PlayerController) {
    list->clear();
    list->addItems(choices);
  }
  // Seats are clamped here because a shorter list, for example after a session closes, can leave a
  // setting pointing past its end.
  session_.ClampSeats(count);
}

void TFormMenu2::ShowSettings() {
  const TGameSettings& settings = session_.Store.Settings;
  for (int seat = 0; seat < 4; ++seat) {
    Opt_PlayerController[seat]->setCurrentIndex(settings.PlayerController[seat]);
  }
  Opt_CPULevel->setCurrentIndex(settings.CPULevel);
  Opt_TimeForMove->setCurrentIndex(settings.TimeForMove);
  Opt_TimeForGame->setCurrentIndex(settings.TimeForGame);
  const QString dictionary = UiText(settings.Dictionary.Get());
  // Setting the text runs a nested RefreshMenu that reads every control, so this comes last, when
  // the lists already show the settings. The comparison ends that nesting and leaves the cursor
  // alone while the user types.
  if (Opt_Dictionary->text() != dictionary) Opt_Dictionary->setText(dictionary);
}

void TFormMenu2::Bt_StartClick() { session_.StartNewGame(TGameSession::NewSeed()); }

void TFormMenu2::Bt_ChangeClick() {
  OpenDialog->selectFile(Opt_Dictionary->text());
  if (OpenDialog->exec() != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty()) return;
  // The new text reaches the settings through textChanged and RefreshMenu, so nothing is stored
  // here.
  Opt_Dictionary->setText(OpenDialog->selectedFiles().first());
}

void TFormMenu2::Bt_OptionsClick() {
  // Disabled before the signal, because a directly connected slot runs inside the emit and may
  // already enable the menu again.
  setEnabled(false);
  emit OptionsAsked();
}

void TFormMenu2::Bt_AboutClick() {
  setEnabled(false);
  emit AboutAsked();
}

void TFormMenu2::Bt_ExitClick() {
  if (shutDown_) return;
  // Set before Close, so that a call arriving while the session closes returns at once.
  shutDown_ = true;
  session_.Net.Close();
  emit ExitAsked();
}

// The menu comes back after a game: whoever joined meanwhile got no settings, as a
// hidden menu sends none, so the host sends them now.
void TFormMenu2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Queued, so the refresh runs from the event loop once showing has finished.
  if (session_.Net.IsHost()) QMetaObject::invokeMethod(this, &TFormMenu2::RefreshMenu, Qt::QueuedConnection);
}

void TFormMenu2::closeEvent(QCloseEvent* event) {
  Bt_ExitClick();
  event->accept();
}

void TFormMenu2::SendChatLine() {
  if (MessageText->text().isEmpty()) return;
  // The characters become code page 1250 bytes here, the form in which the session takes text.
  session_.SendChat(Cp1250Text(MessageText->text().left(255)));
  MessageText->clear();
}

void TFormMenu2::UnexpectedError(const QString& text) {
  boxes_.Show(this, text);
  // The game is stopped while the network session is still open, since Bt_ExitClick closes it.
  if (session_.GameOpen()) session_.StopGameWithNotice();
  Bt_ExitClick();
}

void TFormMenu2::ApplyColors(const TGameSettings& settings) {
  const QColor field = WindowsColor(settings.ColorField);
  const QColor button = WindowsColor(settings.ColorButton);
  SetWidgetColor(*this, WindowsColor(settings.ColorBack));
  // The list type is spelled out because the three pointers have different classes and no common
  // type could be deduced.
  for (QWidget* widget : std::initializer_list<QWidget*>{PanelButtons, InfoGame, Opt_Dictionary}) {
    SetWidgetColor(*widget, field);
  }
  PaintButtons({Bt_Start, Bt_Network, Bt_Options, Bt_About, Bt_Exit, Bt_Change}, button);
  PaintLists({Opt_PlayerController[0], Opt_PlayerController[1], Opt_PlayerController[2],
              Opt_PlayerController[3], Opt_TimeForMove, Opt_TimeForGame, Opt_CPULevel},
             field, button);
}

}  // namespace kem
