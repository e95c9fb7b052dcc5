// The order of the graphics sheet's 81 patterns of 32 x 32 pixels.
#pragma once

#include <cstdint>

namespace kem {

inline constexpr int kPatternSize = 32;
inline constexpr int kPatternCount = 81;

inline constexpr int kBlankTilePattern = 0;      // a blank without its letter
inline constexpr int kBlankLetterPatterns = 32;  // + letter code: a blank showing it
inline constexpr int kFieldPatterns = 63;        // + layout field kind 2..9
inline constexpr int kRackPlacePattern = 73;
inline constexpr int kExchangePlacePatterns = 74;  // + place 0..6: W Y M I A N A

constexpr int FieldPattern(std::uint8_t fieldKind) { return fieldKind + kFieldPatterns; }

}  // namespace kem
