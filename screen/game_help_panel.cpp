/*
 * Runs the help page of the game window: move hints, the word check and a picture of the tiles not
 * yet seen. Hints and found words share one list, and hints_ tells which is shown: it is empty
 * whenever the rows are words. Bt_HintClick fills hints_ and the list in the same order,
 * HelpListClick turns a row back into the local move and emits MoveLaid, and Refresh drops hints
 * once their turn has passed. The count of hints used is kept in the session's record, not here.
 * Arrange places the controls by hand for the current size and zoom.
 */
#include "screen/game_help_panel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <numeric>

#include "ai/master_player.h"
#include "rules/move_text.h"
#include "rules/seats.h"
#include "rules/unseen_tiles.h"
#include "screen/builtin_sheet.h"
#include "screen/game_keys.h"
#include "screen/move_value_text.h"
#include "screen/row_fields.h"
#include "session/game_session.h"
#include "widgets/fonts.h"
#include "widgets/form_controls.h"
#include "widgets/ui_text.h"
#include "widgets/zoom_layout.h"

namespace kem {
namespace {

constexpr int kHintCount = 10;
constexpr int kTileColumns = 11;
constexpr int kTileRows = 3;
// The move a hint's row lays, as MoveLineText writes it (Windows-1250).
constexpr int kMoveTextRole = Qt::UserRole;

}  // namespace

TUnseenTilesView::TUnseenTilesView(QWidget* parent) : QWidget(parent) {}

// Rounded down, and at least 1 however narrow the view: a width of 270 gives 24, so the three rows
// take 72 pixels.
int TUnseenTilesView::TileSize(int width) { return std::max(1, width / kTileColumns); }

// Leaves a pixel free on all sides of the tile. At a width of 270, code 13 falls in column 2 of
// row 1, and its box starts at (49, 25) with a side of 22.
QRectF TUnseenTilesView::TileBox(int code) const {
  const int size = TileSize(width());
  return QRectF((code % kTileColumns) * size + 1, (code / kTileColumns) * size + 1, size - 2, size - 2);
}

void TUnseenTilesView::SetCounts(const std::array<int, kLetterCount + 1>& counts) {
  // Refresh comes with the clock ticks too, so equal counts must not cause a repaint.
  if (counts == counts_) return;
  counts_ = counts;
  update();
}

// The blank first, then the letters in alphabet order; a letter all seen is faded.
void TUnseenTilesView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int code = 0; code <= kLetterCount; ++code) {
    painter.setOpacity(counts_[code] > 0 ? 1.0 : 0.25);
    DrawCountedTile(painter, TileBox(code), static_cast<std::uint8_t>(code), counts_[code]);
  }
}

TGameHelpPanel::TGameHelpPanel(TGameSession& session, TGraphSource graph, TViewerSource viewer, QWidget* parent)
    : QWidget(parent), session_(session), graph_(std::move(graph)), viewer_(std::move(viewer)) {
  setFont(VerdanaFont(11, false));
  Scroll = new QScrollArea(this);
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Scroll->setFocusPolicy(Qt::NoFocus);
  Page = new QWidget;
  Scroll->setWidget(Page);
  Bt_Hint = AddButton(Page, "Podpowied\x9F", QRect(0, 2, 130, 22));
  InfoHints = AddLabel(Page, {}, QRect(136, 4, 134, 18));
  HelpList = new QListWidget(Page);
  HelpList->setFont(CourierFont(11, false));
  HelpList->setFlow(QListView::LeftToRight);
  HelpList->setWrapping(true);
  HelpList->setResizeMode(QListView::Adjust);
  HelpList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  HelpList->installEventFilter(this);
  HintPointed = new TRowFields(*HelpList, [this](int row) {
    const QListWidgetItem* item = HelpList->item(row);
    return item ? MoveWordFields(item->data(kMoveTextRole).toByteArray().toStdString()) : std::vector<int>{};
  });
  // The words are read from the session at the time of asking, so a list loaded later is used
  // without telling the box.
  WordCheck = new TWordCheckBox([this] { return session_.Words; }, graph_, Page);
  WordText = WordCheck->WordText;
  Bt_CheckWord = WordCheck->Bt_CheckWord;
  InfoWord = WordCheck->InfoWord;
  InfoUnseen = AddLabel(Page, {}, QRect(0, 0, 270, 16));
  UnseenTiles = new TUnseenTilesView(Page);
  connect(Bt_Hint, &TFlatButton::clicked, this, &TGameHelpPanel::Bt_HintClick);
  connect(WordCheck, &TWordCheckBox::WordsFound, this, &TGameHelpPanel::ShowWords);
  connect(HelpList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { HelpListClick(HelpList->row(item)); });
}

void TGameHelpPanel::SetZoom(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  Arrange();
}

void TGameHelpPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

int TGameHelpPanel::ListRowHeight() const { return QFontMetrics(HelpList->font()).height(); }

// From the bottom up: the unseen tiles, their line, the word check, and the list takes
// the rest, at least five rows (ten hints in two columns); below that the page scrolls.
void TGameHelpPanel::Arrange() {
  const int listTop = Zoomed(26, zoom_);
  const int labelHeight = Zoomed(16, zoom_);
  const int checkHeight = Zoomed(TWordCheckBox::kHeight, zoom_);
  const int shortest = 5 * ListRowHeight() + 2 * HelpList->frameWidth();
  // The 3 stands for the one-pixel gaps between the four parts below; without it the list would
  // come out shorter than its five rows.
  auto needed = [&](int w) {
    return listTop + shortest + checkHeight + labelHeight + kTileRows * TUnseenTilesView::TileSize(w) + 3;
  };
  // Whether to scroll is judged at the full width. If the bar then takes its share, the tiles
  // become smaller, so the page's height is worked out again for the narrower w.
  const bool scrolls = height() < needed(width());
  const int w = scrolls ? width() - Scroll->verticalScrollBar()->sizeHint().width() : width();
  Scroll->setGeometry(rect());
  Page->resize(w, std::max(height(), needed(w)));
  Bt_Hint->setGeometry(0, Zoomed(2, zoom_), Zoomed(130, zoom_), Zoomed(22, zoom_));
  InfoHints->setGeometry(Zoomed(136, zoom_), Zoomed(4, zoom_), w - Zoomed(136, zoom_), Zoomed(18, zoom_));
  int bottom = Page->height();
  const int tilesHeight = kTileRows * TUnseenTilesView::TileSize(w);
  UnseenTiles->setGeometry(0, bottom - tilesHeight, w, tilesHeight);
  bottom -= tilesHeight + 1;
  InfoUnseen->setGeometry(2, bottom - labelHeight, w - 2, labelHeight);
  bottom -= labelHeight + 1;
  WordCheck->setGeometry(0, bottom - checkHeight, w, checkHeight);
  bottom -= checkHeight + 1;
  HelpList->setGeometry(0, listTop, w, std::max(0, bottom - listTop));
  ArrangeList();
}

void TGameHelpPanel::ArrangeList() {
  const int rowHeight = ListRowHeight();
  const int frame = HelpList->frameWidth();
  const int rows = std::max(1, (HelpList->height() - 2 * frame) / rowHeight);
  // With room for 7 rows there are two columns and 14 places: ten hints need no scroll bar, but 20
  // found words do.
  const int columns = rows >= kHintCount ? 1 : 2;
  // The list lays its rows out in what its scroll bar would leave whenever it may show one.
  const bool overflows = HelpList->count() > rows * columns;
  HelpList->setVerticalScrollBarPolicy(overflows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  const int bar = overflows ? HelpList->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  // A row wraps once it reaches the viewport's last pixel: the columns end one short.
  const QSize cell(std::max(1, (HelpList->width() - 2 * frame - bar - 1) / columns), rowHeight);
  HelpList->setGridSize(cell);
  // A row wider than its cell is cut there, not laid over the next column's.
  for (int row = 0; row < HelpList->count(); ++row) HelpList->item(row)->setSizeHint(cell);
}

// Letters, "?" and Backspace are passed to the window and stopped here, so the list does not see
// them; other keys, such as the arrows, still work in the list.
bool TGameHelpPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HelpList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (TypedLetter(*key) != 0 || key->text() == "?" || key->key() == Qt::Key_Backspace) {
      QCoreApplication::sendEvent(window(), key);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Falls back to the seat on turn while the local move has no valid seat, which keeps the callers'
// index seat - 1 within range.
int TGameHelpPanel::OwnSeat() const {
  const int seat = session_.Game.LocalMove.Seat;
  return seat >= 1 && seat <= kSeats ? seat : session_.Game.CurrentSeat;
}

// The local move, the rack on view and the turn must all belong to the same local seat. Otherwise
// a hint could give away a covered rack or be laid into another player's move. An empty word list
// rules hints out as well.
bool TGameHelpPanel::HintsAllowed() const {
  const TGameState& game = session_.Game;
  return session_.Role == NetRole::None && !game.Observer && !game.GameOver && !game.Paused &&
         game.LocalMove.Seat == game.CurrentSeat && viewer_() == game.CurrentSeat &&
         IsLocalSeat(session_.Store.Settings, session_.GameSeatLists(), game.CurrentSeat) &&
         session_.Words->Count > 0;
}

const std::array<int, kSeats>& TGameHelpPanel::HintsUsed() const { return session_.Record.HintsUsed; }

void TGameHelpPanel::GameStarted() {
  hints_.clear();
  // Seats count from 1, so seat 0 matches no real turn and the first hint of the game is counted.
  hintTurn_ = {0, 0};
  HelpList->clear();
  InfoWord->clear();
  Refresh();
}

void TGameHelpPanel::Refresh() {
  // The number of record lines and the seat together identify a turn. Found words outlast a change
  // of turn, because hints_ is empty while they are shown.
  const std::pair<std::size_t, int> turn{session_.Record.Lines.size(), session_.Game.CurrentSeat};
  if (!hints_.empty() && (turn != hintTurn_ || !HintsAllowed())) {
    hints_.clear();
    HelpList->clear();
  }
  Bt_Hint->setEnabled(HintsAllowed());
  const int seat = OwnSeat();
  InfoHints->setText(UiText("U\xBFyte: " + std::to_string(HintsUsed()[seat - 1])));
  // The kem:: picks the free function; the plain name here is the panel's tile view.
  const auto unseen = kem::UnseenTiles(session_.Game, viewer_());
  UnseenTiles->SetCounts(unseen);
  InfoUnseen->setText(UiText("Niewidoczne p\xB3ytki: " + std::to_string(std::accumulate(unseen.begin(), unseen.end(), 0)) +
                             " (w worku " + std::to_string(session_.Game.BagCount) + ")"));
}

void TGameHelpPanel::Bt_HintClick() {
  if (!HintsAllowed()) return;
  const std::shared_ptr<const TWordGraph> graph = WaitForGraph(graph_);
  // Without a graph nothing is listed and no hint is counted.
  if (!graph) return;
  const TComputerPosition position = TakeComputerPosition(session_.Game);
  // What the computer must never lay is no hint either.
  hints_ = ListMoves(position, *graph, session_.Store.Settings.DisabledWords, kHintCount);
  const std::pair<std::size_t, int> turn{session_.Record.Lines.size(), session_.Game.CurrentSeat};
  // Counted once a turn, even if no move is found: a second click in the same turn finds hintTurn_
  // equal and only lists the moves again. hintTurn_ has to be set before the Refresh below, which
  // would otherwise take the new hints for old ones and clear them.
  if (turn != hintTurn_) ++session_.Record.HintsUsed[session_.Game.CurrentSeat - 1];
  hintTurn_ = turn;
  HelpList->clear();
  for (const TFoundMove& move : hints_) {
    const std::string line = MoveLineText(FoundMoveText(position, move));
    const QString value = MoveValueText(MoveValue(position, move));
    // The space before scores under 100 lines up 85 with 104 in the fixed-width font.
    auto* item = new QListWidgetItem(UiText((move.Score < 100 ? " " : "") + std::to_string(move.Score)) + " (" +
                                     value + ") " + UiText(line));
    item->setData(kMoveTextRole, QByteArray::fromStdString(line));
    item->setToolTip(UiText(std::to_string(move.Score) + " pkt, warto\x9C\xE6 ") + value + ": " + UiText(line));
    HelpList->addItem(item);
  }
  // Needed after each refill: new rows have no cell size yet, and the scroll bar depends on their
  // number.
  ArrangeList();
  InfoWord->setText(hints_.empty() ? UiText("Nie ma \xBF" "adnego ruchu") : QString());
  Refresh();
}

void TGameHelpPanel::HelpListClick(int row) {
  // A row's number is its index in hints_. While words are listed hints_ is empty, so a click on a
  // word ends here.
  if (row < 0 || row >= static_cast<int>(hints_.size()) || !HintsAllowed()) return;
  // The local move is replaced as a whole, along with whatever it held before; MoveLaid then tells
  // the window.
  session_.Game.LocalMove = FoundMoveRecord(TakeComputerPosition(session_.Game), hints_[row]);
  emit MoveLaid();
}

void TGameHelpPanel::ShowWords(const std::vector<std::string>& words) {
  // Marks the list as holding words, so Refresh leaves it alone and clicks lay nothing. hintTurn_
  // stays, so going back to the hints in the same turn is not counted again.
  hints_.clear();
  HelpList->clear();
  for (const std::string& word : words) HelpList->addItem(UiText(word));
  ArrangeList();
}

}  // namespace kem
