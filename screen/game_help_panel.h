// The game window's "Pomoc" page: the ten best moves for the player at this computer
// whose turn it is ("Podpowiedź"), the word check ("Sprawdź słowo"), and the tiles
// the person at the screen has not seen yet, by letter and colour.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ai/all_moves.h"
#include "rules/game_state.h"
#include "screen/word_check_box.h"
#include "widgets/flat_button.h"

namespace kem {

class TGameSession;
class TRowFields;

// Unseen tiles as small tiles of the standard sheet, each with its count, in rows of
// eleven as wide as the view.
class TUnseenTilesView : public QWidget {
 public:
  explicit TUnseenTilesView(QWidget* parent);
  void SetCounts(const std::array<int, kLetterCount + 1>& counts);
  const std::array<int, kLetterCount + 1>& Counts() const { return counts_; }
  // The side of a tile's place in a view `width` wide; the view is three of them high.
  static int TileSize(int width);
  // Where the tile of `code` (0: the blank) is drawn.
  QRectF TileBox(int code) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int, kLetterCount + 1> counts_{};
};

class TGameHelpPanel : public QWidget {
  Q_OBJECT

 public:
  // `graph` gives the word graph of the loaded words (shared with the computer);
  // `viewer` the seat whose rack the person at the screen sees, 0 when not known (an
  // observer, a covered rack), whose tiles the unseen ones leave out.
  using TGraphSource = std::function<std::shared_ptr<const TWordGraph>()>;
  using TViewerSource = std::function<int()>;
  TGameHelpPanel(TGameSession& session, TGraphSource graph, TViewerSource viewer, QWidget* parent);

  // The window's zoom: the page's controls grow with it.
  void SetZoom(double zoom);
  // The record shown afresh (a new game, a loaded one, a take-back): no hints listed.
  void GameStarted();
  // After every move and clock tick: what may be asked now, and the unseen tiles.
  void Refresh();

  void Bt_HintClick();
  // A hint's row: its tiles go onto the board as the local move.
  void HelpListClick(int row);

  // Hints asked for, per seat 1..4 (index 0..3), in this game.
  const std::array<int, kSeats>& HintsUsed() const;
  // Whether "Podpowiedź" applies now: a local game and this computer's player's turn,
  // with that player's rack shown.
  bool HintsAllowed() const;

  TFlatButton* Bt_Hint;
  QLabel* InfoHints;
  QListWidget* HelpList;
  TWordCheckBox* WordCheck;
  // WordCheck's own controls.
  QLineEdit* WordText;
  TFlatButton* Bt_CheckWord;
  QLabel* InfoWord;
  QLabel* InfoUnseen;
  TUnseenTilesView* UnseenTiles;
  // Too low for all of it, the page scrolls: nothing is squeezed over anything.
  QScrollArea* Scroll;
  QWidget* Page;
  // The fields of the hint under the pointer.
  TRowFields* HintPointed;

 Q_SIGNALS:
  // The local move record was replaced by a hint's move.
  void MoveLaid();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Letters typed with the list focused go to the board, as the list's own search
  // would swallow them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Arrange();
  // The list in one column when ten rows fit in its height, else in two.
  void ArrangeList();
  int ListRowHeight() const;
  // The seat whose rack the page speaks of: the local move record's.
  int OwnSeat() const;
  void ShowWords(const std::vector<std::string>& words);

  TGameSession& session_;
  const TGraphSource graph_;
  const TViewerSource viewer_;
  double zoom_ = 1.0;
  std::vector<TFoundMove> hints_;  // what HelpList shows, when it shows hints
  // The turn the hints were asked in (record lines so far, seat): asked again, they
  // count once.
  std::pair<std::size_t, int> hintTurn_{0, 0};
};

}  // namespace kem
