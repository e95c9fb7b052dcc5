// Every laying move a rack can make on a board, for hints and the review of a game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "dictionary/word_graph.h"
#include "rules/game_state.h"

namespace kem {

// One laying move, as small as a list of thousands wants it. Its tiles lie on the
// first `Tiles` empty fields from (X, Y) along a row or a column, in line order.
struct TFoundMove {
  std::int32_t Score = 0;
  std::uint8_t X = 0;  // the first new tile
  std::uint8_t Y = 0;
  bool AlongRow = true;
  std::uint8_t Tiles = 0;
  std::array<std::uint8_t, kRackSize> Letters{};  // in line order; a blank's chosen letter
  std::uint8_t BlankMask = 0;                     // bit i: tile i is a blank

  bool operator==(const TFoundMove&) const = default;
};

// The order of the lists: the higher score first; equal scores by the first new tile
// row by row and left to right, along a row before along a column, fewer tiles
// first, then the letters in alphabet order, then the tile with no blank first.
bool BetterMove(const TFoundMove& a, const TFoundMove& b);

// Every move of the rack that the rules accept with each word looked up in the
// graph's words: any tiles of the rack, both blanks as any letter each, each placement
// once (a single tile under the reading the rules judge it by), scored as the rules
// score it, in BetterMove order. With `disabledWords` the words the computer must
// never lay count as missing. `limit` above 0 keeps only the first `limit` of that
// same list and skips the branches that cannot reach it, which is faster. `moves` is
// cleared and filled; it is the only buffer that grows, so a caller that keeps it
// makes the search allocation-free.
void ListMoves(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords, int limit,
               std::vector<TFoundMove>& moves);

// The same into a list of its own.
std::vector<TFoundMove> ListMoves(const TComputerPosition& position, const TWordGraph& graph, bool disabledWords,
                                  int limit = 0);

// The move record that lays `move` for the position's seat: each field takes the tile
// of the lowest rack slot still holding that letter (a blank for a blank); the other
// tiles stay in their own slots.
TMoveRecord FoundMoveRecord(const TComputerPosition& position, const TFoundMove& move);

// The move's line in the game record, as the move check writes it (" 8h kot/ok,12").
std::string FoundMoveText(const TComputerPosition& position, const TFoundMove& move);

}  // namespace kem
