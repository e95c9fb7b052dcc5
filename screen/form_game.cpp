/*
 * Runs the game's main window: the board on the left, the side panel with players, clock, buttons
 * and tabbed pages on the right. Mouse, key and button input changes the session's game or the
 * drag and marking state held here, and the handler then calls RedrawBoard, which paints the whole
 * scene from that state and brings the state line and the help page up to date. Every size is
 * written for the natural window and multiplied by one zoom, which resizeEvent works out and
 * ResizeHandler spreads over pages and board. The cell size found there must be current before a
 * pointer position can be turned into a field.
 */
#include "screen/form_game.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFile>
#include <QPainter>

#include "rules/player_panels.h"
#include "rules/seats.h"
#include "rules/state_line.h"
#include "rules/turn_cycle.h"
#include "screen/board_marks.h"
#include "screen/builtin_sheet.h"
#include "screen/game_file_actions.h"
#include "screen/game_help_panel.h"
#include "screen/game_keys.h"
#include "screen/games_folder.h"
#include "screen/move_history_view.h"
#include "screen/rack_cover.h"
#include "screen/row_fields.h"
#include "screen/tile_drag.h"
#include "widgets/elided_text.h"
#include "widgets/flat_colors.h"
#include "widgets/fonts.h"
#include "widgets/form_controls.h"
#include "widgets/ui_text.h"
#include "widgets/window_colors.h"
#include "widgets/zoom_layout.h"

namespace kem {
namespace {

// Side panel width at zoom 1. In the natural window this leaves 766 - 278 = 488 for the board.
constexpr int kPanelWidth = 278;
constexpr QSize kNaturalSize(766, 536);
// The smallest window that still shows the side panel's controls and the tiles at a
// readable size (cells of 18).
constexpr QSize kMinimumSize(560, 400);
// These indexes must follow the order of the AddTab calls in BuildViews: "Ruchy" is added third
// and "Pomoc" fourth.
constexpr int kHistoryTab = 2;
constexpr int kHelpTab = 3;
// The window's title line, which the current seat's panel takes.
const QColor kTitleColor(153, 180, 209);



QFrame* AddPanel(QWidget* parent, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(geometry);
  return panel;
}

// Four tiles in the value colours showing 1, 2, 3 and 5, drawn at the zoom and the
// screen's pixel ratio so that they stay sharp.
QPixmap PointsLegend(double zoom, qreal pixelRatio) {
  // The pixmap is sized in device pixels: at zoom 1 on a screen of ratio 2 it is 202 by 52, yet
  // still takes 101 by 26 in the label.
  QPixmap picture(QSize(Zoomed(101, zoom), Zoomed(26, zoom)) * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.scale(zoom, zoom);
  const int values[] = {1, 2, 3, 5};
  // Coordinates stay in natural units because the painter is scaled: the tiles start at 1, 26, 51
  // and 76, so the last ends at 100, inside the width of 101.
  for (int i = 0; i < 4; ++i) DrawValueTile(painter, values[i], QRectF(i * 25 + 1, 1, 24, 24));
  return picture;
}

// A child widget does not fill its background by default, so without the auto fill the palette
// colour would not show.
void SetPanelColor(QFrame& panel, QColor color) {
  QPalette palette = panel.palette();
  palette.setColor(QPalette::Window, color);
  panel.setPalette(palette);
  panel.setAutoFillBackground(true);
}

}  // namespace

TFormGame::TFormGame(TGameSession& session, TMessageBoxes& boxes, const TImageList& images)
    : QWidget(nullptr, Qt::Window), session_(session), boxes_(boxes), images_(images) {
  session_.Watch(*this);
  setFont(VerdanaFont(12, true));
  ScrollBoxDXD = new TBoardScrollBox(this);
  ScrollBoxDXD->setFrameShape(QFrame::NoFrame);
  DXD = new TDrawSurface;
  DXD->setFocusPolicy(Qt::StrongFocus);  // the board takes the typed letters; Enter stays OK
  ScrollBoxDXD->setFocusPolicy(Qt::NoFocus);
  ScrollBoxDXD->setWidget(DXD);
  // Has to come before the connections below, which use the buttons and views it creates.
  BuildSidePanel();

  // Only prepared here; SetBlankShown starts it when a blank is to be shown.
  TimerNewWords = new QTimer(this);
  TimerNewWords->setInterval(200);
  connect(TimerNewWords, &QTimer::timeout, this, &TFormGame::TimerNewWordsTimer);
  connect(Bt_EndTurn, &TFlatButton::clicked, this, &TFormGame::Bt_EndTurnClick);
  connect(Bt_Pause, &TFlatButton::clicked, this, &TFormGame::Bt_PauseClick);
  connect(Bt_Options, &TFlatButton::clicked, this, &TFormGame::Bt_OptionsClick);
  connect(Bt_Exit, &TFlatButton::clicked, this, &TFormGame::Bt_ExitClick);
  connect(Bt_SaveGameInfo, &TFlatButton::clicked, this, &TFormGame::Bt_SaveGameInfoClick);
  // A change of tab runs the whole page layout again, since that is where the pages are shown and
  // hidden and the chat line is placed.
  connect(Views, &TFlatTabControl::TabChanged, this, &TFormGame::ResizeHandler);
  connect(DXD, &TDrawSurface::MouseDown, this, &TFormGame::DXDMouseDown);
  connect(DXD, &TDrawSurface::DragOver, this, &TFormGame::DXDDragOver);
  connect(DXD, &TDrawSurface::EndDrag, this, &TFormGame::DXDEndDrag);
  connect(DXD, &TDrawSurface::Hover, this, &TFormGame::DXDHover);
  setTabOrder(DXD, Bt_EndTurn);
  setTabOrder(Bt_EndTurn, Bt_Pause);
  setTabOrder(Bt_Pause, Bt_Options);
  setTabOrder(Bt_Options, Bt_Exit);
  // Wherever the focus is among the buttons, Enter follows the window's rule.
  for (QWidget* button : {Bt_EndTurn, Bt_Pause, Bt_Options, Bt_Exit}) button->installEventFilter(this);
  connect(MessageText, &QLineEdit::returnPressed, this, &TFormGame::SendChatLine);
  // Taken while the panel still has its natural geometry; resizeEvent later applies each zoom
  // through the same object.
  sidePanelZoom_.Capture(*PanelV, Views);
  setMinimumSize(kMinimumSize);
  FileActions = new TGameFileActions(session, boxes, *this);
  Keys = new TGameKeys(session, *this);
  resize(kNaturalSize);
}

// The views' pointer watchers outlive this part of the window: their last word (the
// views hidden as the window goes) must not reach it.
TFormGame::~TFormGame() {
  // The session was given a reference to this window in the constructor and must not call it once
  // it is gone.
  session_.Unwatch(*this);
  disconnect(Help->HintPointed, nullptr, this, nullptr);
  disconnect(History->Pointed, nullptr, this, nullptr);
}

// All rectangles here are in natural units, for zoom 1. Widgets are placed by fixed numbers that
// fit each other: the OK button at 216 is 49 high, so the row of three starts at 265.
void TFormGame::BuildSidePanel() {
  PanelV = AddPanel(this, QRect(0, 0, kPanelWidth, 536));
  PanelV->setLineWidth(2);
  InfoGame = AddLabel(PanelV, "Gracz", QRect(4, 4, 270, 17));
  InfoGame->setAlignment(Qt::AlignCenter);
  InfoGame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelImagePointsInfo = AddPanel(PanelV, QRect(4, 21, 270, 33));
  AddLabel(PanelImagePointsInfo, "Punktacja:", QRect(8, 8, 100, 17));
  ImageInfoPoints = AddLabel(PanelImagePointsInfo, {}, QRect(150, 3, 101, 26));
  ImageInfoPoints->setPixmap(PointsLegend(1.0, devicePixelRatioF()));
  BuildPlayerPanels();
  TimeProgress = new TFlatGauge(PanelV);
  TimeProgress->setGeometry(6, 168, 266, 17);
  InfoState = AddLabel(PanelV, {}, QRect(12, 194, 260, 17));
  Bt_EndTurn = AddButton(PanelV, "OK", QRect(4, 216, 270, 49));
  // Takes the state label and the OK button by reference, so both must exist by now.
  InfoWords = new TWordsLine(PanelV, *InfoState, *Bt_EndTurn);
  Bt_Pause = AddButton(PanelV, "Pauza", QRect(4, 265, 90, 25));
  Bt_Options = AddButton(PanelV, "Opcje", QRect(94, 265, 90, 25));
  Bt_Exit = AddButton(PanelV, "Zako\xF1" "cz", QRect(184, 265, 90, 25));
  BuildViews();
}

// Places the seats in two columns: even indexes at 4, odd ones at 4 + 135 = 139. Indexes 0 and 1
// form the upper row at 54, and the lower row starts right below it at 54 + 52 = 106. The index is
// the seat number less one.
void TFormGame::BuildPlayerPanels() {
  for (int seat = 0; seat < kSeats; ++seat) {
    TPlayerPanelView& view = PanelPlayer[seat];
    const int left = seat % 2 == 0 ? 4 : 139;
    view.Panel = seat < 2 ? AddPanel(PanelV, QRect(left, 54, 135, 52))
                          : AddPanel(PanelV, QRect(left, 106, 135, 57));
    view.Panel->setFont(VerdanaFont(11, false));
    view.InfoName = AddLabel(view.Panel, "Gracz", QRect(4, 3, 126, 15));
    view.InfoName->setAlignment(Qt::AlignCenter);
    AddLabel(view.Panel, "Punkty:", QRect(6, 19, 50, 14));
    view.InfoPktV = AddLabel(view.Panel, "0", QRect(58, 19, 72, 14));
    view.InfoTime = AddLabel(view.Panel, "Czas:", QRect(6, 34, 50, 14));
    view.InfoTimeV = AddLabel(view.Panel, "0:00:00  0:00", QRect(44, 34, 88, 14));
  }
}

// Creates the tab pages without placing them; ResizeHandler gives them their geometry and shows
// the active one.
void TFormGame::BuildViews() {
  Views = new TFlatTabControl(PanelV);
  Views->AddTab("Przebieg");
  Views->AddTab("Informacje");
  Views->AddTab("Ruchy");
  // TabChanged is connected only after the side panel is built, so choosing a tab here cannot run
  // ResizeHandler while the pages do not exist yet.
  Views->SetActiveTab(kMessagesTab);
  History = new TMoveHistoryView(Views);
  PanelGameInfo = new QWidget(Views);
  GameInfo = new QPlainTextEdit(PanelGameInfo);
  GameInfo->setReadOnly(true);
  GameInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  GameInfo->setFont(CourierFont(12, false));
  GameInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Bt_SaveGameInfo = AddButton(PanelGameInfo, "Zapisz do pliku", QRect(0, 0, 270, 20));
  PanelMessages = new QWidget(Views);
  Messages = new TMessageView(PanelMessages);
  Messages->setFont(VerdanaFont(11, true));
  MessageText = new QLineEdit(PanelMessages);
  MessageText->setMaxLength(255);
  MessageText->setFixedHeight(22);
  Views->AddTab("Pomoc");
  // The help gets functions instead of values, because the word graph and the seat whose rack may
  // be seen change during a game.
  Help = new TGameHelpPanel(session_, [this] { return session_.GraphForWords(); }, [this] { return RackViewer(); },
                            Views);
  // A move laid by the help cancels a drag under way; with InProgress cleared, the later drag and
  // release events are ignored.
  connect(Help, &TGameHelpPanel::MoveLaid, this, [this] {
    drag_.InProgress = false;
    RedrawBoard();
  });
  connect(Help->HintPointed, &TRowFields::FieldsPointed, this, &TFormGame::MarkFields);
  connect(History->Pointed, &TRowFields::FieldsPointed, this, &TFormGame::MarkFields);
}

// Above the natural size the side panel, its fonts and the board grow in step.
void TFormGame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double zoom = WindowZoom(size(), kNaturalSize);
  // Fonts, the legend picture and the cut names depend on the zoom alone, so a resize that keeps
  // the zoom skips them and only moves the two halves of the window.
  if (zoom != zoom_) {
    zoom_ = zoom;
    sidePanelZoom_.Apply(zoom);
    ImageInfoPoints->setPixmap(PointsLegend(zoom, devicePixelRatioF()));
    if (isVisible()) UpdatePlayerPanels();  // the names are cut to the new widths
  }
  // The panel keeps the right edge and the board gets the rest, never less than zero.
  // ResizeHandler comes last because it reads the panel's new size.
  const int panelWidth = Zoomed(kPanelWidth, zoom_);
  ScrollBoxDXD->setGeometry(0, 0, std::max(0, width() - panelWidth), height());
  PanelV->setGeometry(width() - panelWidth, 0, panelWidth, height());
  ResizeHandler();
}

// The tab pages take what is left under the tab row, whatever that row's height is
// with the fonts at hand.
void TFormGame::ResizeHandler() {
  PanelGameInfo->setVisible(Views->ActiveTab() == kRecordTab);
  PanelMessages->setVisible(Views->ActiveTab() == kMessagesTab);
  History->setVisible(Views->ActiveTab() == kHistoryTab);
  Help->setVisible(Views->ActiveTab() == kHelpTab);
  // In the natural window the margin is 4, the inner width 278 - 8 = 270, and the views start
  // under the buttons at 265 + 25 = 290, which leaves them 536 - 290 - 4 = 242 of height.
  const int margin = Zoomed(4, zoom_);
  const int inner = PanelV->width() - 2 * margin;
  const int viewsTop = Bt_Options->y() + Bt_Options->height();
  const int viewsHeight = std::max(0, PanelV->height() - viewsTop - margin);
  Views->setGeometry(margin, viewsTop, inner, viewsHeight);
  const int pageTop = Views->TabHeight();
  const int pageHeight = std::max(0, viewsHeight - pageTop);
  PanelGameInfo->setGeometry(0, pageTop, inner, pageHeight);
  PanelMessages->setGeometry(0, pageTop, inner, pageHeight);
  History->setGeometry(0, pageTop, inner, pageHeight);
  Help->SetZoom(zoom_);
  Help->setGeometry(0, pageTop, inner, pageHeight);
  const int saveHeight = Zoomed(20, zoom_);
  const int chatHeight = Zoomed(22, zoom_);
  // The record page leaves room at its foot for the chat line while it is the active tab. For a
  // page 220 high at zoom 1 the text gets 220 - 22 - 20 - 2 = 176, with the save button right
  // under it.
  const int chatRoom = Views->ActiveTab() == kRecordTab ? chatHeight : 0;
  const int gameInfoHeight = std::max(0, pageHeight - chatRoom - saveHeight - 2);
  GameInfo->setGeometry(0, 0, inner, gameInfoHeight);
  Bt_SaveGameInfo->setGeometry(0, gameInfoHeight, inner, saveHeight);
  const int messagesHeight = std::max(0, pageHeight - chatHeight);
  Messages->setGeometry(0, 0, inner, messagesHeight);
  PlaceChatLine(QRect(0, messagesHeight, inner, chatHeight));
  // The order matters: the ruler room is set before the layout is computed, and the rulers are
  // placed with the cell size the layout returns. The mouse handlers use that same cell size to
  // find the field under a point.
  ScrollBoxDXD->SetRulerRoom(RulerThickness(zoom_));
  screen_.CellSize = UpdateLayout(*ScrollBoxDXD, *DXD, session_.Store.Settings.Scale, zoom_);
  ScrollBoxDXD->PlaceRulers(*DXD, screen_.CellSize);
  if (isVisible()) RedrawBoard();
}

bool TFormGame::CurrentSeatLocal() const {
  return IsLocalSeat(session_.Store.Settings, session_.GameSeatLists(), session_.Game.CurrentSeat);
}

// Hiding only records the state. Showing also sets the blink to its "on" phase and starts the
// timer's interval afresh; nothing is drawn here.
void TFormGame::SetBlankShown(bool shown, int slot) {
  blank_ = {shown, slot};
  if (!shown) return;
  screen_.BlankBlink = true;
  TimerNewWords->start();
}

// The one way to repaint after a change. The rack cover is worked out again at every call, so
// callers change the state first and need not keep the cover in step themselves.
void TFormGame::RedrawBoard() {
  const TSeatLists& lists = session_.GameSeatLists();
  const TGameSettings& settings = session_.Store.Settings;
  screen_.RackCover = RackCoverUp() ? RackCoverText(UiText(SeatName(settings, lists, session_.Game.CurrentSeat)),
                                                    RackOnTurn(session_.Game, settings, lists))
                                    : QString();
  // The namespace is spelled out because the member of the same name hides the free function that
  // does the drawing.
  kem::RedrawBoard(*DXD, TBoardScene{session_.Game, screen_, images_.Working,
                                     WindowsColor(session_.Store.Settings.ColorBack),
                                     CurrentSeatLocal(), drag_, blank_});
  UpdateStateLine();
  Help->Refresh();  // whose rack the unseen tiles leave out follows the cover and the pause
}

void TFormGame::UpdateStateLine() {
  const TStateLine line = StateLine(session_.Game);
  InfoState->setText(UiText(line.Text));
  Bt_EndTurn->setEnabled(line.OkEnabled);
  // A client has no dictionary: the host judges its words.
  const TWordStore* words = session_.Role == NetRole::Client ? nullptr : session_.Words.get();
  // With OK disabled an empty list is passed, which takes away the words of an earlier position.
  InfoWords->Show(line.OkEnabled ? FormedWords(session_.Game, session_.Game.LocalMove, words)
                                 : std::vector<TFormedWord>{});
}

void TFormGame::UpdatePlayerPanels() {
  const auto panels = PlayerPanels(session_.Game, session_.Store.Settings, session_.GameSeatLists());
  const QColor window = palette().color(QPalette::Window);
  for (int seat = 0; seat < kSeats; ++seat) {
    const TPlayerPanel& panel = panels[seat];
    TPlayerPanelView& view = PanelPlayer[seat];
    QFont font = view.InfoName->font();
    font.setBold(panel.Current);
    // The weight is set before the name is cut to its label, since bold letters are wider and
    // fewer of them fit.
    view.InfoName->setFont(font);
    SetElidedText(*view.InfoName, UiText(panel.Name));
    view.Panel->setToolTip(UiText(panel.Tip));
    // Set after the name, and only when the seat has a tip, so that an empty tip does not wipe a
    // tooltip the label already has.
    if (!panel.Tip.empty()) view.InfoName->setToolTip(UiText(panel.Tip));
    SetPanelColor(*view.Panel, panel.Current ? kTitleColor : window);
    view.InfoPktV->setText(UiText(panel.Points));
    view.InfoTime->setVisible(panel.TimeVisible);
    view.InfoTimeV->setVisible(panel.TimeVisible);
    view.InfoTimeV->setText(UiText(panel.Time));
  }
  const TMoveTimeBar bar = MoveTimeBar(session_.Game);
  TimeProgress->setVisible(bar.Visible);
  TimeProgress->SetProgress(bar.Value);
  Help->Refresh();
}

bool TFormGame::RackCoverUp() const {
  // The number of record lines goes alike to this check, to RackViewer and to ShowRack, so that
  // all three judge the cover at the same point of the game.
  return RackCovered(rackCover_, session_.Options.RackCover, session_.Game, session_.Store.Settings,
                     session_.GameSeatLists(), session_.Record.Lines.size());
}

// While the rack is covered a press on the cover shows it, and no tile moves.
void TFormGame::DXDMouseDown(QPoint point) {
  if (RackCoverUp()) {
    if (RackCoverRect(screen_.CellSize).contains(point)) UncoverRack();
    return;
  }
  // The keys are offered the field only when the press took no tile; if neither uses the press,
  // nothing is redrawn.
  if (TileMouseDown(session_.Game, screen_.CellSize, drag_, point) || Keys->FieldPressed(point)) {
    RedrawBoard();
  }
}

int TFormGame::RackViewer() const {
  return kem::RackViewer(rackCover_, session_.Options.RackCover, session_.Game, session_.Store.Settings,
                         session_.GameSeatLists(), session_.Record.Lines.size());
}

// The redraw is needed for more than the picture: it drops the cover text and refreshes the help,
// which depends on whose rack is visible.
void TFormGame::UncoverRack() {
  ShowRack(rackCover_, session_.Game, session_.Record.Lines.size());
  RedrawBoard();
}

void TFormGame::DXDDragOver(QPoint point) {
  // Pointer movements also arrive when no tile is held.
  if (!drag_.InProgress) return;
  TileDragOver(session_.Game, screen_.CellSize, drag_, point);
  RedrawBoard();
}

// Released off the surface the tile stays where the last movement left it.
void TFormGame::DXDEndDrag(QPoint point, bool onSurface) {
  if (!drag_.InProgress) return;
  if (onSurface) {
    TileEndDrag(session_.Game, screen_.CellSize, CurrentSeatLocal(), drag_, point);
  }
  // Cleared on both paths, after TileEndDrag has had the drag as it stood, so that a release off
  // the surface ends the drag too.
  drag_.InProgress = false;
  RedrawBoard();
}

// The name of the field under the pointer goes with it; redrawn only when it changes field.
void TFormGame::DXDHover(QPoint point) {
  if (FieldNameBox(screen_.CellSize, point) == FieldNameBox(screen_.CellSize, screen_.Pointer)) return;
  // Holds the point where the name box last changed, not the latest pointer position; movements
  // within the same field do not update it.
  screen_.Pointer = point;
  RedrawBoard();
}

// Both the help's hints and the move history send their fields here. An unchanged list is dropped,
// because a redraw also recomputes the state line and the help.
void TFormGame::MarkFields(const std::vector<int>& fields) {
  if (fields == screen_.MarkedFields) return;
  screen_.MarkedFields = fields;
  RedrawBoard();
}

void TFormGame::TakeMoveBack() {
  // Refused during a drag, so that the tiles are not taken back while one of them is being moved.
  if (drag_.InProgress || !TilesMovable(session_.Game)) return;
  TakeTilesBack(session_.Game.LocalMove);
  RedrawBoard();
}

// Watches the four main buttons. Returning true keeps Enter from the focused button, so Enter on
// "Pauza" submits a move instead of pausing; other keys go on to the button.
bool TFormGame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Enter is OK for a move with tiles laid or marked, unless the chat line takes it: a
// pass only by the button, so that a stray Enter never costs a turn. The other keys
// are the board's.
void TFormGame::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !MessageText->hasFocus()) {
    if (Bt_EndTurn->isEnabled() && MoveHasTiles(session_.Game.LocalMove)) Bt_EndTurnClick();
    // Enter is used up here even when no move was submitted.
    return;
  }
  if (Keys->KeyPress(*event)) return;
  QWidget::keyPressEvent(event);
}

void TFormGame::Bt_EndTurnClick() { session_.SubmitLocalMove(true); }

// The caption names what the next press will do, taken from the state the session returns.
void TFormGame::Bt_PauseClick() { Bt_Pause->setText(session_.TogglePause() ? "Kontynuacja" : "Pauza"); }

void TFormGame::Bt_OptionsClick() {
  // Disabled before the signal goes out, so that the window already takes no input when a directly
  // connected receiver runs. This method does not enable it again.
  setEnabled(false);
  emit OptionsAsked();
}

void TFormGame::Bt_ExitClick() {
  // A client only leaves the game, while the host or a player at this computer ends it, hence the
  // two wordings.
  const bool hostOrLocal = session_.Role != NetRole::Client;
  const QString caption = hostOrLocal ? UiText("Zako\xF1" "cz") : UiText("Wyjd\x9F");
  const QString question = hostOrLocal ? UiText("Czy na pewno chcesz zako\xF1" "czy\xE6?")
                                       : UiText("Czy na pewno chcesz wyj\x9C\xE6?");
  // A finished game is left without asking. On a No nothing has changed yet, neither the game nor
  // the autosave.
  if (!session_.Game.GameOver && !boxes_.AskYesNo(this, caption, question)) return;
  session_.StopGameWithNotice();
  session_.ForgetAutosave();
}

void TFormGame::closeEvent(QCloseEvent* event) {
  // Qt must not close the window by itself: the close button acts as the exit button, and a No
  // there keeps the game open.
  event->ignore();
  Bt_ExitClick();
}

// The record as the game has always saved it, or in UTF-8 for today's programs.
void TFormGame::Bt_SaveGameInfoClick() {
  // Kept in a variable because the chosen filter is compared with this same text after the dialog
  // to pick the encoding.
  const QString utf8Filter = "UTF-8 (*.txt)";
  QFileDialog dialog(this, UiText("Zapisz przebieg partii..."));
  dialog.setNameFilters({"*.txt", utf8Filter});
  dialog.setDefaultSuffix("txt");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  StartInGamesFolder(dialog, session_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  // The folder is remembered only after a successful write; a cancelled or failed save leaves the
  // old one.
  if (SaveGameInfo(path, dialog.selectedNameFilter() == utf8Filter)) KeepGamesFolder(session_, path);
}

// Tells the player about a failed write itself and returns false, so the caller needs no message
// of its own.
bool TFormGame::SaveGameInfo(const QString& path, bool utf8) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  if (utf8 ? SaveRecordUtf8(session_.Record.Lines, file) : SaveGameRecord(session_.Record, file)) {
    return true;
  }
  boxes_.Show(this, UiText("Nie uda\xB3o si\xEA zapisa\xE6 przebiegu partii do pliku ") + path);
  return false;
}

void TFormGame::ApplyColors(const TGameSettings& settings) {
  const QColor back = WindowsColor(settings.ColorBack);
  const QColor field = WindowsColor(settings.ColorField);
  const QColor button = WindowsColor(settings.ColorButton);
  SetWidgetColor(*this, back);
  TimeProgress->SetBackColor(back);
  TimeProgress->SetBarColor(button);
  // The list type is written out because the widgets are of different classes and no common type
  // could be deduced.
  for (QWidget* widget : std::initializer_list<QWidget*>{InfoGame, Messages, MessageText, GameInfo}) {
    SetWidgetColor(*widget, field);
  }
  okColors_ = ButtonShades(button);
  PaintButtons({Bt_EndTurn, Bt_Pause, Bt_Options, Bt_Exit, Bt_SaveGameInfo}, button);
  Views->SetUnselectedColor(button);
  // The panels of seats not on turn copy the window's colour, so they are updated after that
  // colour has been set above. A hidden window skips this.
  if (isVisible()) UpdatePlayerPanels();
}

}  // namespace kem
