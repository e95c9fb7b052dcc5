/*
 * Lets the game be played from the keyboard. An event filter on the board and the window sends key
 * presses through KeyPress to CursorKey or LetterKey, while commands with modifiers are window
 * shortcuts. Both work on the session's local move and on the typing cursor kept in the window's
 * screen state, then redraw the board. RackEditable guards the actions that change the rack or
 * place the cursor. The filter also shows the tips for the rack and the exchange row.
 */
#include "screen/game_keys.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QShortcut>
#include <QToolTip>

#include "screen/board_geometry.h"
#include "screen/form_game.h"
#include "screen/rack_order.h"
#include "screen/tile_drag.h"
#include "screen/typing_cursor.h"
#include "session/game_session.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

QString KeyName(const QKeySequence& key) { return key.toString(QKeySequence::NativeText); }

QString RackTip() {
  return QString::fromUtf8("Stojak: %1 – tryb wymiany, %2 – mieszaj, %3 – sortuj")
      .arg(KeyName(kExchangeModeKey), KeyName(kShuffleKey), KeyName(kSortKey));
}

QString ExchangeTip() {
  return QString::fromUtf8("Wymiana: %1 – litery pisane z klawiatury trafiają tutaj "
                           "(? – blank), Backspace – cofa ostatnią")
      .arg(KeyName(kExchangeModeKey));
}

void AddShortcut(QWidget& window, const QKeySequence& key, const std::function<void()>& action) {
  auto* shortcut = new QShortcut(key, &window);
  // The shortcut works wherever the focus is within the window, not just on the board.
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, &window, action);
}

}  // namespace

// Ctrl without Alt is a command, but Ctrl+Alt is how some systems send AltGr.
std::uint8_t TypedLetter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) return 0;
  // The typed text decides, not the key, so letters made with AltGr count too. A key without text,
  // such as an arrow, gives an empty string and so 0.
  const std::string text = Cp1250Text(event.text());
  return text.size() == 1 ? LetterCode(static_cast<unsigned char>(text[0])) : 0;
}

// The key names come from the same constants as the shortcuts, so the help follows a changed key.
// The arguments fill %1 to %5 in order, so a new one must keep its place in both.
QString GameKeysHtml() {
  return QString::fromUtf8(R"(
<h3>Gra z klawiatury</h3>
<p>Kliknięcie pustego pola albo strzałki stawiają na planszy kursor ze strzałką; drugie
kliknięcie lub <b>spacja</b> zmienia kierunek (w prawo / w dół). Wpisana litera kładzie pierwszą
taką płytkę ze stojaka i przesuwa kursor na następne wolne pole, omijając płytki już leżące.
Litery, której nie ma na stojaku, zastępuje blank; <b>Shift</b> z literą zawsze bierze blank.
Wielkie i małe litery znaczą to samo; polskie litery wpisuje się jak zwykle (np. AltGr+A).</p>
<p><b>Backspace</b> cofa ostatnią wpisaną płytkę, <b>Esc</b> zdejmuje wszystkie,
<b>Enter</b> zatwierdza ruch z płytkami; pas to <b>Tab</b> na przycisk „OK” i spacja. Przy
zasłoniętym stojaku spacja pokazuje litery.</p>
<p><b>%1</b> – tryb wymiany (litery trafiają do rzędu „WYMIANA”, <b>?</b> – blank),
<b>%2</b> – mieszaj stojak, <b>%3</b> – sortuj stojak, <b>%4</b> (lub <b>P</b>, gdy na
planszy nie ma kursora) – pauza, <b>%5</b> – opcje, <b>F1</b> – ta pomoc,
<b>Tab</b> – następny przycisk.</p>
)")
      .arg(KeyName(kExchangeModeKey), KeyName(kShuffleKey), KeyName(kSortKey), KeyName(kPauseKey),
           KeyName(kOptionsKey));
}

TGameKeys::TGameKeys(TGameSession& session, TFormGame& game)
    : QObject(&game), session_(session), game_(game), random_(QRandomGenerator::global()->generate()) {
  game_.DXD->installEventFilter(this);
  // The window is watched for being enabled again after a dialog, and for keys that reach it
  // rather than the board, such as letters passed on by the help page's list.
  game_.installEventFilter(this);
  AddShortcut(game_, kExchangeModeKey, [this] { ToggleExchangeMode(); });
  AddShortcut(game_, kShuffleKey, [this] { ShuffleRack(); });
  AddShortcut(game_, kSortKey, [this] { SortRack(); });
  AddShortcut(game_, kPauseKey, [this] { game_.Bt_Pause->click(); });
  AddShortcut(game_, kOptionsKey, [this] { game_.Bt_Options->click(); });
  game_.Bt_Pause->setToolTip(QString("Pauza (%1, P)").arg(KeyName(kPauseKey)));
  game_.Bt_Options->setToolTip(QString("Opcje (%1)").arg(KeyName(kOptionsKey)));
  game_.Bt_EndTurn->setToolTip(QString::fromUtf8("Zatwierdza ruch (Enter – tylko ruch z płytkami)"));
}

// True means the key is used up and goes no further. Escape and Backspace count as used even when
// there is nothing to take back.
bool TGameKeys::KeyPress(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      TakeAllBack();
      return true;
    case Qt::Key_Backspace:
      if (TakeBackTyped(session_.Game, game_.Screen().Cursor)) Redraw();
      return true;
    case Qt::Key_Space:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return CursorKey(event.key());
    default:
      return LetterKey(event);
  }
}

bool TGameKeys::CursorKey(int key) {
  // While the rack is covered, space uncovers it and does nothing else; the arrows are left to
  // others.
  if (game_.RackCoverUp()) {
    if (key == Qt::Key_Space) game_.UncoverRack();
    return key == Qt::Key_Space;
  }
  if (!TilesMovable(session_.Game)) return false;
  TTypingCursor& cursor = game_.Screen().Cursor;
  switch (key) {
    case Qt::Key_Space:
      // The direction turns only for a visible cursor on the board. In exchange mode space changes
      // nothing, yet it is still used up.
      if (cursor.Shown && !cursor.Exchange) cursor.Down = !cursor.Down;
      break;
    case Qt::Key_Left:
      MoveCursor(cursor, -1, 0);
      break;
    case Qt::Key_Right:
      MoveCursor(cursor, 1, 0);
      break;
    case Qt::Key_Up:
      MoveCursor(cursor, 0, -1);
      break;
    default:
      MoveCursor(cursor, 0, 1);
      break;
  }
  Redraw();
  return true;
}

// P pauses only where it cannot be a typed letter: with no cursor on the board and
// out of exchange mode, or to go on after a pause.
bool TGameKeys::LetterKey(const QKeyEvent& event) {
  const std::uint8_t letter = TypedLetter(event);
  TGameState& game = session_.Game;
  TTypingCursor& cursor = game_.Screen().Cursor;
  // A pause counts as not typing even with the cursor on the board, so P can end the pause.
  // Without a pause, a visible cursor or exchange mode makes P an ordinary letter.
  const bool typing = !game.Paused && (cursor.Exchange || cursor.Shown);
  if (letter == LetterCode('p') && !typing && game_.Bt_Pause->isEnabled()) {
    game_.Bt_Pause->click();
    return true;
  }
  const bool blankMark = cursor.Exchange && event.text() == "?";
  // A letter that cannot be typed now is used up silently, while keys that are not letters pass
  // on. "?" stands for the blank in exchange mode only.
  if ((letter == 0 && !blankMark) || !typing || !RackEditable()) return letter != 0;
  // In exchange mode the tile is marked for exchange, otherwise it is laid at the cursor, where
  // Shift asks for a blank. If no tile could be used, a beep says so.
  const bool laid = cursor.Exchange
                        ? MarkForExchange(game, cursor, blankMark ? kBlank : letter)
                        : TypeLetter(game, cursor, letter, event.modifiers() & Qt::ShiftModifier);
  if (laid) Redraw();
  else QApplication::beep();
  return true;
}

// Typed tiles go back to their own places; what the mouse put takes the free ones.
void TGameKeys::TakeAllBack() {
  if (game_.Drag().InProgress) return;
  // The order matters: typed tiles must return to their own places before TakeMoveBack deals with
  // the rest, or those could already be occupied. Letters no longer on the board are forgotten
  // last.
  TakeAllTypedBack(session_.Game, game_.Screen().Cursor);
  game_.TakeMoveBack();
  ForgetLettersOffBoard(session_.Game.LocalMove);
  Redraw();
}

// True only if the cursor was placed; a click off the board or on a taken field leaves it where it
// was. Unlike the key handlers, this does not redraw, so the caller has to.
bool TGameKeys::FieldPressed(QPoint point) {
  int x = 0;
  int y = 0;
  if (!RackEditable() || !BoardFieldAt(game_.Screen().CellSize, point, x, y)) return false;
  if (FieldTaken(session_.Game, x, y)) return false;
  PlaceCursor(game_.Screen().Cursor, x, y);
  return true;
}

void TGameKeys::ToggleExchangeMode() {
  TGameState& game = session_.Game;
  // Exchange mode can be switched only on the local seat's own turn, a condition typing onto the
  // board does not have here.
  if (!RackEditable() || game.CurrentSeat != game.LocalMove.Seat) return;
  TTypingCursor& cursor = game_.Screen().Cursor;
  cursor.Exchange = !cursor.Exchange;
  Redraw();
}

void TGameKeys::ShuffleRack() {
  if (!RackEditable()) return;
  const TMoveRecord& move = session_.Game.LocalMove;
  // Reorders the local move's row with the player's rack as the reference. random_ is seeded once,
  // in the constructor, so repeated shuffles continue one sequence.
  ShuffleRackRow(session_.Game.LocalMove, session_.Game.Player(move.Seat).Rack, random_);
  Redraw();
}

void TGameKeys::SortRack() {
  if (!RackEditable()) return;
  const TMoveRecord& move = session_.Game.LocalMove;
  SortRackRow(session_.Game.LocalMove, session_.Game.Player(move.Seat).Rack);
  Redraw();
}

// As for the mouse: no tile moves during a drag, a pause, or behind the rack's cover.
bool TGameKeys::RackEditable() const {
  return !game_.Drag().InProgress && TilesMovable(session_.Game) && !game_.RackCoverUp();
}

void TGameKeys::Redraw() { game_.RedrawBoard(); }

bool TGameKeys::eventFilter(QObject* watched, QEvent* event) {
  // Back from a dialog, the keys go to the board again when nothing here has them.
  if (watched == &game_ && event->type() == QEvent::EnabledChange) {
    const QWidget* focus = QApplication::focusWidget();
    // The focus moves to the board only if it is nowhere or in another window; a control of this
    // window that already has it keeps it. Returning false lets the window handle the change
    // itself.
    if (game_.isEnabled() && game_.isVisible() && (!focus || focus->window() != &game_)) {
      game_.DXD->setFocus();
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Enter is left unused here, so it goes on to the window's own handling.
    const bool windowKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return !windowKey && KeyPress(key);
  }
  if (event->type() == QEvent::ToolTip) {
    const auto& help = static_cast<const QHelpEvent&>(*event);
    const int cell = game_.Screen().CellSize;
    int place = 0;
    const QString tip = RackPlaceAt(cell, help.pos(), place)       ? RackTip()
                        : ExchangePlaceAt(cell, help.pos(), place) ? ExchangeTip()
                                                                   : QString();
    // Away from both rows the old tip is hidden at once, so it does not linger over the board.
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help.globalPos(), tip, game_.DXD);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kem
