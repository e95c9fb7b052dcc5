/*
 * Values a leave in steps: a rack becomes counts by letter code, the counts become features, and
 * the features are weighted by the table and summed.
 */
#include "ai/leave_table.h"

#include <cstdlib>

namespace kem {

bool IsVowel(std::uint8_t letter) {
  // a ą e ę i o ó u y
  static constexpr std::array<std::uint8_t, 9> kVowels = {1, 2, 7, 8, 12, 20, 21, 27, 29};
  for (const std::uint8_t v : kVowels) {
    if (v == letter) return true;
  }
  return false;
}

TTileCounts RackCounts(const TRack& rack) {
  TTileCounts counts{};
  for (const std::uint8_t tile : rack) {
    if (tile <= kLetterCount) ++counts[tile];
  }
  return counts;
}

TLeaveFeatures LeaveFeatures(const TTileCounts& kept) {
  TLeaveFeatures features{};
  int vowels = 0;
  int consonants = 0;
  for (int code = 0; code <= kLetterCount; ++code) {
    const int copies = kept[code];
    features[code] = copies >= 1;
    // Three copies of a letter give 1 in the first-copy feature and 2 here.
    features[kExtraCopyFeature + code] = copies > 1 ? copies - 1 : 0;
    // The blank is neither vowel nor consonant, so it does not shift the balance.
    if (code == kBlank || copies == 0) continue;
    (IsVowel(static_cast<std::uint8_t>(code)) ? vowels : consonants) += kept[code];
  }
  const int gap = std::abs(vowels - consonants);
  // Five vowels and one consonant are 4 apart and give 3; a difference of one costs nothing.
  features[kImbalanceFeature] = gap > 1 ? gap - 1 : 0;
  return features;
}

double LeaveValue(const TLeaveTable& table, const TTileCounts& kept) {
  const TLeaveFeatures features = LeaveFeatures(kept);
  double value = 0;
  for (int i = 0; i < kLeaveFeatures; ++i) value += table[i] * features[i];
  return value;
}

}  // namespace kem
