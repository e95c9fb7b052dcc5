// Putting the word array into CompareWords order without memory beyond the array.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kem {

// Sorts words[0..count-1] (zero-terminated strings of letter codes 1..32) into
// ascending CompareWords order, in place.
void SortWords(const std::uint8_t** words, std::size_t count);

}  // namespace kem
