/*
 * Shows what a game database knows: each player's figures, the chosen player's opponents and
 * results over time, and the list of finished games. ShowDatabase takes over the database and
 * fills the tables; choosing a player then queries it again for the opponents and the chart. Table
 * rows match the indexes of players_ and games_, so neither table may be sorted or filtered on its
 * own. The buttons read the chosen game's saved bytes and pass them on by signal, and closing the
 * window releases the database.
 */
#include "screen/form_statistics.h"

#include <QDateTime>
#include <QHeaderView>
#include <QSignalBlocker>
#include <filesystem>

#include "widgets/fonts.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kChartLeft = 576;
constexpr int kButtonHeight = 25;

// Column 0 (the player) takes what the figures leave.
const char* const kFigureHeads[] = {"", "Gry", "Wygrane", "Remisy", "Przegrane", "\x8Cr. wynik",
                                    "Pkt/ruch", "Najlepszy ruch", "7 p\xB3ytek", "Czas/ruch"};
// The fixed columns add up to 658, so in the player table, 944 wide, about 286 is left for the
// name, less the frame and a scroll bar.
const int kFigureWidths[] = {0, 40, 62, 56, 70, 68, 62, 170, 60, 70};
// The heads, widths and tips must all have this many entries, and FiguresRow one cell fewer, since
// it writes column 0 itself.
constexpr int kFigureColumns = 10;
// What the short heads stand for.
const char* const kFigureTips[] = {"", "", "Gry wygrane (sam na pierwszym miejscu)",
                                   "Pierwsze miejsce wsp\xF3lnie z kim\x9C", "", "\x8Credni wynik gry",
                                   "\x8Crednio punkt\xF3w za ruch (pas i wymiana to 0)", "",
                                   "Ruchy wszystkimi siedmioma p\xB3ytkami",
                                   "\x8Credni czas ruchu (minuty:sekundy) z ruch\xF3w o znanym czasie"};

QLabel* Caption(QWidget* parent, const QRect& place) {
  auto* label = new QLabel(parent);
  // Captions can hold player names; as plain text, a name with angle brackets is shown as typed
  // and not read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(VerdanaFont(12, true));
  label->setGeometry(place);
  return label;
}

// `widths` 0: the column stretches.
QTableWidget* Table(QWidget* parent, const QRect& place, const QStringList& heads, const int* widths) {
  auto* table = new QTableWidget(0, static_cast<int>(heads.size()), parent);
  table->setGeometry(place);
  table->setHorizontalHeaderLabels(heads);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(20);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With no horizontal scrolling, columns wider than the table would be cut off, so the fixed
  // widths must leave room for the stretched one.
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (int column = 0; column < heads.size(); ++column) {
    const bool stretched = widths[column] == 0;
    table->horizontalHeader()->setSectionResizeMode(column, stretched ? QHeaderView::Stretch : QHeaderView::Fixed);
    if (!stretched) table->setColumnWidth(column, widths[column]);
  }
  return table;
}

QStringList FigureHeads(const char* first) {
  QStringList heads;
  for (const char* head : kFigureHeads) heads << UiText(head);
  heads[0] = UiText(first);
  return heads;
}

void SetCell(QTableWidget& table, int row, int column, const QString& text, bool number) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  // Text cells may be too narrow for their content, so the tip repeats it in full.
  item->setToolTip(number ? QString() : text);
  table.setItem(row, column, item);
}

// Level 0 stands for a person and gives the bare name; any other level is added, as in "Komputer
// (poziom 3)".
QString PlayerText(const TPlayerKey& player) {
  return UiText(player.Level == 0 ? player.Name : player.Name + " (poziom " + std::to_string(player.Level) + ")");
}

QString Decimal(double value) { return QString::number(value, 'f', 1); }

QString BestMoveText(const TPlayerFigures& figures) {
  if (figures.BestMove == 0) return "-";
  return QString::number(figures.BestMove) + " (" + UiText(figures.BestMoveWords) + ")";
}

// "0:23"; "-" when no move's time is known.
QString TimeText(const std::optional<double>& seconds) {
  if (!seconds) return "-";
  // Rounded before it is split: 59.6 seconds becomes 60 and reads "1:00", where rounding only the
  // seconds part would give "0:60".
  const long whole = std::lround(*seconds);
  return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

void FiguresRow(QTableWidget& table, int row, const QString& who, const TPlayerFigures& figures) {
  SetCell(table, row, 0, who, false);
  const QString cells[] = {QString::number(figures.Games),  QString::number(figures.Wins),
                           QString::number(figures.Draws),  QString::number(figures.Losses),
                           Decimal(figures.AverageScore),   Decimal(figures.AveragePerMove),
                           BestMoveText(figures),           QString::number(figures.SevenTileMoves),
                           TimeText(figures.AverageSeconds)};
  for (int column = 1; column < kFigureColumns; ++column) {
    // The cells start at column 1, hence the shift by one. Column 7, the best move with its words,
    // is the only one here set as text, so it is left-aligned and has a tip.
    SetCell(table, row, column, cells[column - 1], column != 7);
  }
}

// "Ala 312, Komputer (poziom 3) 287", by seat.
QString SeatsText(const TGameListEntry& game) {
  QStringList seats;
  for (const TGameSeat& seat : game.Seats) {
    // A person's seat is given level 0 whatever its Level field holds, so PlayerText adds no level
    // to the name.
    seats << PlayerText({seat.Name, seat.Computer ? seat.Level : 0}) + " " + QString::number(seat.Score);
  }
  return seats.join(", ");
}

}  // namespace

TFormStatistics::TFormStatistics(TMessageBoxes& boxes, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), boxes_(boxes) {
  setWindowTitle("Statystyki");
  setFont(VerdanaFont(11, false));
  setFixedSize(kWidth, kHeight);
  Caption(this, QRect(8, 4, kWidth - 16, 18))->setText("Gracze");
  PlayerTable = Table(this, QRect(8, 24, kWidth - 16, 124), FigureHeads("Gracz"), kFigureWidths);
  InfoOpponents = Caption(this, QRect(8, 154, kChartLeft - 16, 18));
  OpponentTable = Table(this, QRect(8, 174, kChartLeft - 16, 196), FigureHeads("Przeciwnik"), kFigureWidths);
  for (int column : {5, 8, 9}) OpponentTable->setColumnHidden(column, true);  // in the player's row above
  for (QTableWidget* table : {PlayerTable, OpponentTable}) {
    for (int column = 0; column < kFigureColumns; ++column) {
      table->horizontalHeaderItem(column)->setToolTip(UiText(kFigureTips[column]));
    }
  }
  // This table is only 560 wide. With columns 5, 8 and 9 hidden and this one cut from 170 to 110,
  // the fixed columns take 400 and leave about 160 for the name.
  OpponentTable->setColumnWidth(7, 110);
  InfoResults = Caption(this, QRect(kChartLeft, 154, kWidth - kChartLeft - 8, 18));
  ResultsChart = new TResultsChart(this);
  ResultsChart->setGeometry(kChartLeft, 174, kWidth - kChartLeft - 8, 196);
  InfoGames = Caption(this, QRect(8, 376, kWidth - 16, 18));
  InfoGames->setText("Rozegrane gry");
  const int gameWidths[] = {130, 0, 50, 120};
  GameTable = Table(this, QRect(8, 396, kWidth - 16, kHeight - 396 - kButtonHeight - 6),
                    {"Data", "Gracze i punkty", "Ruchy", UiText("S\xB3ownik")}, gameWidths);
  const int third = kWidth / 3;
  Bt_Analysis = new TFlatButton("Analiza gry", this);
  Bt_Analysis->setGeometry(0, kHeight - kButtonHeight, third, kButtonHeight);
  Bt_Load = new TFlatButton(UiText("Wczytaj gr\xEA"), this);
  Bt_Load->setGeometry(third, kHeight - kButtonHeight, third, kButtonHeight);
  Bt_Close = new TFlatButton("Zamknij", this);
  // The last button takes what the two thirds leave, so the row still reaches the right edge if
  // the width does not divide by three.
  Bt_Close->setGeometry(2 * third, kHeight - kButtonHeight, kWidth - 2 * third, kButtonHeight);
  connect(Bt_Analysis, &TFlatButton::clicked, this, &TFormStatistics::Bt_AnalysisClick);
  connect(Bt_Load, &TFlatButton::clicked, this, &TFormStatistics::Bt_LoadClick);
  connect(Bt_Close, &TFlatButton::clicked, this, &QDialog::reject);
  // The double click's row and column are dropped; ChosenGame goes by the table's current row.
  connect(GameTable, &QTableWidget::cellDoubleClicked, this, &TFormStatistics::Bt_AnalysisClick);
  connect(PlayerTable, &QTableWidget::currentCellChanged, this, [this](int row) { ShowPlayer(row); });
  connect(GameTable, &QTableWidget::currentCellChanged, this, [this](int row) {
    Bt_Analysis->setEnabled(row >= 0);
    Bt_Load->setEnabled(row >= 0);
  });
}

TFormStatistics::~TFormStatistics() = default;

void TFormStatistics::ShowDatabase(std::unique_ptr<TGameDatabase> database) {
  // The window owns the database from here on, and one still held from before is destroyed.
  database_ = std::move(database);
  if (!database_->OpenMessage().empty()) boxes_.Show(this, UiText(database_->OpenMessage()));
  ShowGames();
  ShowPlayers();
  show();
  raise();
  activateWindow();
}

// The first person is chosen, else the first player.
void TFormStatistics::ShowPlayers() {
  players_ = database_->PlayerSummaries();
  PlayerTable->setRowCount(0);
  PlayerTable->setRowCount(static_cast<int>(players_.size()));
  int chosen = players_.empty() ? -1 : 0;
  // Walking upwards leaves `chosen` at the lowest row that is a person: with levels 3, 0, 0 it
  // goes from 0 to 2 and ends at 1. With computers only it stays 0, and with no players -1.
  for (int row = static_cast<int>(players_.size()) - 1; row >= 0; --row) {
    FiguresRow(*PlayerTable, row, PlayerText(players_[row].Player), players_[row]);
    if (players_[row].Player.Level == 0) chosen = row;
  }
  {
    // Without the blocker, setting the cell could run ShowPlayer through the signal and the call
    // below would query the database a second time. The direct call also covers a current row that
    // does not change, when no signal comes.
    const QSignalBlocker quiet(PlayerTable);
    PlayerTable->setCurrentCell(chosen, 0);
  }
  ShowPlayer(chosen);
}

void TFormStatistics::ShowPlayer(int row) {
  OpponentTable->setRowCount(0);
  // Row -1 comes from an empty list or a cleared selection; the captions lose the name and the
  // chart is emptied.
  if (row < 0 || row >= static_cast<int>(players_.size())) {
    InfoOpponents->setText("Przeciwnicy");
    InfoResults->setText("Wyniki w kolejnych grach");
    ResultsChart->ShowResults(QString(), {});
    return;
  }
  const TPlayerKey& player = players_[row].Player;
  const QString name = PlayerText(player);
  InfoOpponents->setText("Przeciwnicy: " + name);
  InfoResults->setText("Wyniki w kolejnych grach: " + name);
  const std::vector<TOpponentFigures> opponents = database_->OpponentFigures(player);
  OpponentTable->setRowCount(static_cast<int>(opponents.size()));
  for (int i = 0; i < static_cast<int>(opponents.size()); ++i) {
    FiguresRow(*OpponentTable, i, PlayerText(opponents[i].Opponent), opponents[i].Figures);
  }
  ResultsChart->ShowResults(name, database_->ResultsOverTime(player));
}

void TFormStatistics::ShowGames() {
  games_ = database_->Games();
  GameTable->setRowCount(0);
  GameTable->setRowCount(static_cast<int>(games_.size()));
  for (int row = 0; row < static_cast<int>(games_.size()); ++row) {
    const TGameListEntry& game = games_[row];
    SetCell(*GameTable, row, 0, QDateTime::fromSecsSinceEpoch(game.FinishedAt).toString("dd.MM.yyyy hh:mm"), false);
    SetCell(*GameTable, row, 1, SeatsText(game), false);
    SetCell(*GameTable, row, 2, QString::number(game.Moves), true);
    SetCell(*GameTable, row, 3, UiText(std::filesystem::path(game.Dictionary).filename().string()), false);
  }
  // The literals are split after the escapes because the next letters, "a" and "c", are hex digits
  // and would be read as part of them.
  InfoGames->setText(games_.empty() ? UiText("Nie ma jeszcze \xBF" "adnej zako\xF1" "czonej gry") : "Rozegrane gry");
  GameTable->setCurrentCell(games_.empty() ? -1 : 0, 0);
  // Set here as well as in the currentCellChanged handler: with an empty list in a fresh table the
  // current row stays -1, no signal comes, and the buttons would remain enabled.
  Bt_Analysis->setEnabled(!games_.empty());
  Bt_Load->setEnabled(!games_.empty());
}

std::optional<QByteArray> TFormStatistics::ChosenGame() {
  const int row = GameTable->currentRow();
  if (!database_ || row < 0 || row >= static_cast<int>(games_.size())) return std::nullopt;
  // The bytes are read only now, not with the list, so a listed game may be gone by this time; the
  // player is told and nothing is emitted.
  const std::optional<std::vector<std::uint8_t>> bytes = database_->SavedGameBytes(games_[row].Id);
  if (!bytes) {
    boxes_.Show(this, UiText("Tej gry nie ma ju\xBF w bazie"));
    return std::nullopt;
  }
  // This constructor copies the bytes, so the result outlives the local vector.
  return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

void TFormStatistics::Bt_AnalysisClick() {
  if (const std::optional<QByteArray> game = ChosenGame()) emit ReviewAsked(*game);
}

void TFormStatistics::Bt_LoadClick() {
  if (const std::optional<QByteArray> game = ChosenGame()) emit LoadAsked(*game);
}

// The close button's reject ends up here. Once the database is released, ChosenGame returns
// nothing until ShowDatabase brings a new one, though the tables keep their rows.
void TFormStatistics::done(int result) {
  database_.reset();
  QDialog::done(result);
}

}  // namespace kem
