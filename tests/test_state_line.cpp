/*
 * Checks the text and the OK flag that StateLine works out from a game state. Each row of one
 * table alters the same starting position, a first move of two tiles through the centre, and gives
 * the line expected for it. Some rows break two rules at once, and so fix which message comes
 * first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rules/state_line.h"
#include "tests/board_fixture.h"

namespace kem {
namespace {

using test::FreshGame;
using test::LayNew;

struct Case {
  const char* name;
  std::function<void(TGameState&)> arrange;  // starts from a first move "ka" on the centre
  const char* text;                          // UTF-8
  bool ok;
};

// Starts from a move with nothing laid, so that the line is judged as an exchange alone. The first
// `tiles` slots are marked, so the number must not exceed the size of the rack.
void Exchange(TGameState& g, int tiles) {
  g.LocalMove = LayNew(g, {});
  for (int i = 0; i < tiles; ++i) g.LocalMove.Slots[i].State = kSlotExchange;
}

const Case kCases[] = {
    {"laying move", [](TGameState&) {}, "Punkty: 3", true},
    {"paused", [](TGameState& g) { g.Paused = true; }, "Pauza", false},
    {"waiting", [](TGameState& g) { g.WaitingForHost = true; }, "Oczekiwanie na odpowiedź z serwera",
     false},
    {"game over", [](TGameState& g) { g.GameOver = true; }, "Gra zakończona", false},
    {"observer", [](TGameState& g) { g.Observer = true; }, "-", false},
    {"pass", [](TGameState& g) { g.LocalMove = LayNew(g, {}); }, "Pas", true},
    {"one exchanged", [](TGameState& g) { Exchange(g, 1); }, "Wymiana 1 litery", true},
    {"three exchanged", [](TGameState& g) { Exchange(g, 3); }, "Wymiana 3 liter", true},
    {"not this seat's turn", [](TGameState& g) { g.CurrentSeat = 2; }, "-", false},
    {"no exchanges left",
     [](TGameState& g) {
       Exchange(g, 2);
       g.Player(1).ExchangesLeft = 0;
       // Three tiles in the bag would forbid the exchange as well; the used-up exchanges are
       // reported first.
       g.BagCount = 3;
     },
     "Można wymieniać tylko 3 razy", false},
    {"six in the bag",
     [](TGameState& g) {
       Exchange(g, 2);
       g.BagCount = 6;
     },
     "Zostało mniej niż 7 liter", false},
    {"laid and exchanged", [](TGameState& g) { g.LocalMove.Slots[5].State = kSlotExchange; },
     "Nieprawidłowy ruch", false},
    {"laid and exchanged without exchanges left",
     [](TGameState& g) {
       // An invalid mix of laying and exchanging, but the used-up exchanges are again named first.
       g.LocalMove.Slots[5].State = kSlotExchange;
       g.Player(1).ExchangesLeft = 0;
     },
     "Można wymieniać tylko 3 razy", false},
    {"single tile", [](TGameState& g) { g.LocalMove = LayNew(g, {{7, 7, "a"}}); },
     "Nieprawidłowy ruch", false},
};

TEST(StateLine, EveryOutcome) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new game for each row keeps one row's changes out of the next.
    TGameState game = FreshGame();
    game.LocalMove = LayNew(game, {{7, 7, "k"}, {8, 7, "a"}});
    c.arrange(game);
    const TStateLine line = StateLine(game);
    EXPECT_EQ(Cp1250ToUtf8(line.Text), c.text);
    EXPECT_EQ(line.OkEnabled, c.ok);
  }
}

}  // namespace
}  // namespace kem
