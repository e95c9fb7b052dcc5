// The game window's keys: letters typed at the cursor on the board (or into the
// exchange row), Space, the arrows and Backspace for the cursor, Escape to take all
// back, and the keys of the rack, the pause and the options. Enter stays the window's.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <random>

class QKeyEvent;

namespace kem {

class TGameSession;
class TFormGame;

// Letters type tiles, so the other actions take keys no letter needs.
inline const QKeySequence kExchangeModeKey(Qt::Key_F2);
inline const QKeySequence kShuffleKey(Qt::Key_F3);
inline const QKeySequence kSortKey(Qt::Key_F4);
inline const QKeySequence kPauseKey(Qt::CTRL | Qt::Key_P);
inline const QKeySequence kOptionsKey(Qt::Key_F9);

// The letter code (1..32) a key typed: the text the keyboard layout made of it, so
// AltGr+A gives "ą" on the Polish programmer's layout; either case; 0 for anything else.
std::uint8_t TypedLetter(const QKeyEvent& event);

// The keys as the rules window lists them.
QString GameKeysHtml();

class TGameKeys : public QObject {
  Q_OBJECT

 public:
  TGameKeys(TGameSession& session, TFormGame& game);

  // A key that reached the game window or its board; true when it was used.
  bool KeyPress(const QKeyEvent& event);
  // A press on the board that picked no tile up: on a free field the cursor goes
  // there (or turns). True when it did.
  bool FieldPressed(QPoint point);

  void ToggleExchangeMode();
  void ShuffleRack();
  void SortRack();

 protected:
  // The board's own keys before its scroll box takes the arrows; the rows' tooltips;
  // the board's focus when the window comes back from a dialog.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LetterKey(const QKeyEvent& event);
  bool CursorKey(int key);
  void TakeAllBack();
  bool RackEditable() const;
  void Redraw();

  TGameSession& session_;
  TFormGame& game_;
  std::mt19937 random_;  // the screen's own: the game's generator keeps peers in step
};

}  // namespace kem
