// Test helpers: a word store built from a short list of UTF-8 words, and letter
// codes of UTF-8 letters, so tests need no dictionary file.
#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>
#include <string>
#include <string_view>

#include "dictionary/word_store.h"
#include "text/alphabet.h"
#include "text/cp1250.h"

namespace kem::test {

// Letter code of one UTF-8 letter ("a", "ł", "Ż").
inline std::uint8_t Letter(std::string_view utf8) {
  const std::string cp = Utf8ToCp1250(utf8);
  return cp.size() == 1 ? LetterCode(static_cast<unsigned char>(cp[0])) : 0;
}

// A store holding `words` (UTF-8) sorted as the loader sorts them.
template <typename Words>
TWordStore MakeWordStoreOf(const Words& words) {
  std::string text;
  for (std::string_view word : words) {
    for (unsigned char byte : Utf8ToCp1250(word)) text += static_cast<char>(LetterCode(byte));
    text += '\0';
  }
  TWordStore store;
  store.TextSize = text.size();
  store.Text = std::make_unique<std::uint8_t[]>(text.size() + 1);
  std::memcpy(store.Text.get(), text.data(), text.size());
  store.Words = std::make_unique<const std::uint8_t*[]>(words.size() + 1);
  const std::uint8_t* p = store.Text.get();
  for (std::size_t i = 0; i < words.size(); ++i) {
    store.Words[i] = p;
    p += std::strlen(reinterpret_cast<const char*>(p)) + 1;
  }
  std::sort(store.Words.get(), store.Words.get() + words.size(),
            [](const std::uint8_t* a, const std::uint8_t* b) { return CompareWords(a, b) < 0; });
  store.Count = static_cast<std::int32_t>(words.size());
  store.Loaded = true;
  return store;
}

inline TWordStore MakeWordStore(std::initializer_list<std::string_view> words) {
  return MakeWordStoreOf(words);
}

inline TWordStore MakeWordStore(const std::vector<std::string>& words) {
  return MakeWordStoreOf(words);
}

}  // namespace kem::test
