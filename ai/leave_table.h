// What the tiles kept on the rack are worth to the next turns: the master player's
// guess of a leave, learned from self-play (kem-tool train).
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_state.h"

namespace kem {

// Tiles by letter code 0..32 (0 the blank).
using TTileCounts = std::array<std::uint8_t, kLetterCount + 1>;

// The leave's features and their weights; the value is their weighted sum. Each letter
// (and the blank) has a value for its first copy kept and one for each copy beyond, so
// that a second blank or a second "z" is worth what it brings, not what the first does.
inline constexpr int kCopyFeatures = kLetterCount + 1;
inline constexpr int kExtraCopyFeature = kCopyFeatures;     // + letter code
inline constexpr int kImbalanceFeature = 2 * kCopyFeatures;  // vowels vs consonants beyond one apart
inline constexpr int kLeaveFeatures = kImbalanceFeature + 1;

using TLeaveTable = std::array<double, kLeaveFeatures>;
using TLeaveFeatures = std::array<double, kLeaveFeatures>;

bool IsVowel(std::uint8_t letter);

TTileCounts RackCounts(const TRack& rack);
TLeaveFeatures LeaveFeatures(const TTileCounts& kept);
double LeaveValue(const TLeaveTable& table, const TTileCounts& kept);

// The table the game plays with (learned_leaves.cpp, written by kem-tool train).
const TLeaveTable& LearnedLeaves();

}  // namespace kem
