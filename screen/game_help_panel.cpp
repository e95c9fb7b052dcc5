#include "screen/game_help_panel.h"

#include <QPainter>
#include <numeric>

#include "rules/move_text.h"
#include "rules/seats.h"
#include "rules/unseen_tiles.h"
#include "screen/builtin_sheet.h"
#include "session/game_session.h"
#include "widgets/fonts.h"
#include "widgets/form_controls.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

constexpr int kHintCount = 10;
constexpr int kTileColumns = 11;
constexpr int kTileSize = 24;

}  // namespace

TUnseenTilesView::TUnseenTilesView(QWidget* parent) : QWidget(parent) {
  setFixedHeight(3 * kTileSize);
}

void TUnseenTilesView::SetCounts(const std::array<int, kLetterCount + 1>& counts) {
  if (counts == counts_) return;
  counts_ = counts;
  update();
}

// The blank first, then the letters in alphabet order; a letter all seen is faded.
void TUnseenTilesView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = VerdanaFont(9, true);
  painter.setFont(font);
  for (int code = 0; code <= kLetterCount; ++code) {
    const QRectF box((code % kTileColumns) * kTileSize + 1, (code / kTileColumns) * kTileSize + 1, kTileSize - 2,
                     kTileSize - 2);
    painter.setOpacity(counts_[code] > 0 ? 1.0 : 0.25);
    DrawBuiltInPattern(painter, code, box);
    if (counts_[code] <= 0) continue;
    const QRectF badge(box.right() - 9, box.bottom() - 9, 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(badge);
    painter.setPen(Qt::black);
    painter.drawText(badge, Qt::AlignCenter, QString::number(counts_[code]));
  }
}

TGameHelpPanel::TGameHelpPanel(TGameSession& session, TGraphSource graph, TViewerSource viewer, QWidget* parent)
    : QWidget(parent), session_(session), graph_(std::move(graph)), viewer_(std::move(viewer)) {
  setFont(VerdanaFont(11, false));
  Bt_Hint = AddButton(this, "Podpowied\x9F", QRect(0, 2, 130, 22));
  InfoHints = AddLabel(this, {}, QRect(136, 4, 134, 18));
  HelpList = new QListWidget(this);
  HelpList->setFont(CourierFont(12, false));
  WordCheck = new TWordCheckBox([this] { return session_.Words; }, graph_, this);
  WordText = WordCheck->WordText;
  Bt_CheckWord = WordCheck->Bt_CheckWord;
  InfoWord = WordCheck->InfoWord;
  InfoUnseen = AddLabel(this, {}, QRect(0, 0, 270, 16));
  UnseenTiles = new TUnseenTilesView(this);
  connect(Bt_Hint, &TFlatButton::clicked, this, &TGameHelpPanel::Bt_HintClick);
  connect(WordCheck, &TWordCheckBox::WordsFound, this, &TGameHelpPanel::ShowWords);
  connect(HelpList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { HelpListClick(HelpList->row(item)); });
}

// From the bottom up: the unseen tiles, the word check, and the list takes the rest.
void TGameHelpPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  int bottom = height();
  UnseenTiles->setGeometry(0, bottom - UnseenTiles->height(), w, UnseenTiles->height());
  bottom -= UnseenTiles->height() + 1;
  InfoUnseen->setGeometry(2, bottom - 16, w - 2, 16);
  bottom -= 17;
  WordCheck->setGeometry(0, bottom - TWordCheckBox::kHeight, w, TWordCheckBox::kHeight);
  bottom -= TWordCheckBox::kHeight + 2;
  HelpList->setGeometry(0, 26, w, std::max(0, bottom - 26));
}

int TGameHelpPanel::OwnSeat() const {
  const int seat = session_.Game.LocalMove.Seat;
  return seat >= 1 && seat <= kSeats ? seat : session_.Game.CurrentSeat;
}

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
  hintTurn_ = {0, 0};
  HelpList->clear();
  InfoWord->clear();
  Refresh();
}

void TGameHelpPanel::Refresh() {
  const std::pair<std::size_t, int> turn{session_.Record.Lines.size(), session_.Game.CurrentSeat};
  if (!hints_.empty() && (turn != hintTurn_ || !HintsAllowed())) {
    hints_.clear();
    HelpList->clear();
  }
  Bt_Hint->setEnabled(HintsAllowed());
  const int seat = OwnSeat();
  InfoHints->setText(UiText("U\xBFyte: " + std::to_string(HintsUsed()[seat - 1])));
  const auto unseen = kem::UnseenTiles(session_.Game, viewer_());
  UnseenTiles->SetCounts(unseen);
  InfoUnseen->setText(UiText("Niewidoczne p\xB3ytki: " + std::to_string(std::accumulate(unseen.begin(), unseen.end(), 0)) +
                             " (w worku " + std::to_string(session_.Game.BagCount) + ")"));
}

void TGameHelpPanel::Bt_HintClick() {
  if (!HintsAllowed()) return;
  const std::shared_ptr<const TWordGraph> graph = WaitForGraph(graph_);
  if (!graph) return;
  const TComputerPosition position = TakeComputerPosition(session_.Game);
  // What the computer must never lay is no hint either.
  hints_ = ListMoves(position, *graph, session_.Store.Settings.DisabledWords, kHintCount);
  const std::pair<std::size_t, int> turn{session_.Record.Lines.size(), session_.Game.CurrentSeat};
  if (turn != hintTurn_) ++session_.Record.HintsUsed[session_.Game.CurrentSeat - 1];
  hintTurn_ = turn;
  HelpList->clear();
  for (const TFoundMove& move : hints_) {
    const std::string line = MoveLineText(FoundMoveText(position, move));
    HelpList->addItem(UiText((move.Score < 100 ? " " : "") + std::to_string(move.Score) + " " + line));
  }
  InfoWord->setText(hints_.empty() ? UiText("Nie ma \xBF" "adnego ruchu") : QString());
  Refresh();
}

void TGameHelpPanel::HelpListClick(int row) {
  if (row < 0 || row >= static_cast<int>(hints_.size()) || !HintsAllowed()) return;
  session_.Game.LocalMove = FoundMoveRecord(TakeComputerPosition(session_.Game), hints_[row]);
  emit MoveLaid();
}

void TGameHelpPanel::ShowWords(const std::vector<std::string>& words) {
  hints_.clear();
  HelpList->clear();
  for (const std::string& word : words) HelpList->addItem(UiText(word));
}

}  // namespace kem
