// Test helpers for the computer player: the small dictionary of tests/data, loaded
// by the game's own loader into a store the searches can share.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "dictionary/load_dictionary.h"
#include "tests/dictionary_test_support.h"

namespace kem::test {

inline std::shared_ptr<const TWordStore> ComputerWords() {
  auto store = std::make_shared<TWordStore>();
  TRecordingHost host;
  EXPECT_TRUE(LoadDictionary(KEM_TEST_DATA "/computer_words.txt", *store, host));
  return store;
}

}  // namespace kem::test
