// Test helpers for the computer player: the small dictionary of tests/data, loaded
// by the game's own loader into a store the searches can share, or as a list of words.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ai/computer_word.h"
#include "dictionary/load_dictionary.h"
#include "tests/dictionary_test_support.h"
#include "text/cp1250.h"

namespace kem::test {

// The fixture's words (UTF-8) and, so that the setting has something to refuse, a
// word made from each row of the disallowed words (as a start, or inside a word).
inline std::vector<std::string> ComputerTestWords() {
  std::ifstream in(KEM_TEST_DATA "/computer_words.txt", std::ios::binary);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    words.push_back(Cp1250ToUtf8(line));
  }
  for (const TDisallowedRow& row : DisallowedWords) {
    std::string letters;
    for (std::uint8_t code : row) {
      if (code != 0 && code != kWildcard) letters += LetterChar(code);
    }
    words.push_back(Cp1250ToUtf8(letters + "a"));
    words.push_back(Cp1250ToUtf8("o" + letters));
  }
  return words;
}

inline std::shared_ptr<const TWordStore> ComputerWords() {
  auto store = std::make_shared<TWordStore>();
  TRecordingHost host;
  EXPECT_TRUE(LoadDictionary(KEM_TEST_DATA "/computer_words.txt", *store, host));
  return store;
}

}  // namespace kem::test
