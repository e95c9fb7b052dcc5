// One entry of the morphological dictionary, "form;encoded lemma;tags" in UTF-8, and
// the lemma decoded from its "PREFIX" encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kem {

struct TMorphEntry {
  std::string_view Form;
  std::string_view EncodedLemma;
  std::string_view Tags;  // tag sets joined by '+', each "part:of:speech:..."
};

// nullopt when the entry lacks its two separators.
std::optional<TMorphEntry> SplitMorphEntry(std::string_view entry);

// The lemma: two bytes P and K, then a suffix S. The form loses P - 'A' bytes at its
// start and K - 'A' at its end and gains S; P or K equal to '@' drops the whole form.
// nullopt when the encoding is cut short or removes more than the form has.
std::optional<std::string> DecodePrefixLemma(std::string_view form, std::string_view encoded);

}  // namespace kem
