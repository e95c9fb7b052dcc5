/*
 * Splits a dictionary entry at its first two semicolons and rebuilds a lemma by trimming the form
 * and adding a suffix.
 */
#include "dictionary/morph_entry.h"

namespace kem {

std::optional<TMorphEntry> SplitMorphEntry(std::string_view entry) {
  const std::size_t first = entry.find(';');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = entry.find(';', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  // The parts are views into `entry` and must not outlive its bytes; a third semicolon would stay
  // in the tags.
  return TMorphEntry{entry.substr(0, first), entry.substr(first + 1, second - first - 1),
                     entry.substr(second + 1)};
}

std::optional<std::string> DecodePrefixLemma(std::string_view form, std::string_view encoded) {
  constexpr char kWholeForm = '@';  // 255 + 'A' as a byte
  if (encoded.size() < 2) return std::nullopt;
  const std::string_view suffix = encoded.substr(2);
  if (encoded[0] == kWholeForm || encoded[1] == kWholeForm) return std::string(suffix);
  const int front = encoded[0] - 'A';
  const int back = encoded[1] - 'A';
  if (front < 0 || back < 0 || static_cast<std::size_t>(front + back) > form.size()) return std::nullopt;
  // With form "najnowszy" and encoding "DDy", three bytes go at each end, leaving "now", and the
  // suffix makes "nowy".
  std::string lemma(form.substr(static_cast<std::size_t>(front), form.size() - static_cast<std::size_t>(front + back)));
  return lemma += suffix;
}

}  // namespace kem
