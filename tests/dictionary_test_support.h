// Test helpers for the dictionary: a host that records what the loader asks of the
// menu, a temporary folder, and conversions between Windows-1250 words and entries.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_host.h"
#include "dictionary/word_store.h"
#include "text/alphabet.h"

namespace kem::test {

// Records every call as one line: "blue: <text>", "repaint", "box: <text>", "refresh".
class TRecordingHost : public TDictionaryHost, private TMessageLog {
 public:
  std::vector<std::string> Events;

  TMessageLog& Log() override { return *this; }
  void RepaintMenu() override { Events.push_back("repaint"); }
  void ShowMessage(std::string_view text) override { Events.push_back("box: " + std::string(text)); }
  void RefreshMenu() override { Events.push_back("refresh"); }

 private:
  void AddMessage(std::string_view text, MessageColor color) override {
    Events.push_back((color == MessageColor::Blue ? "blue: " : "other: ") + std::string(text));
  }
};

// A fresh folder under the system's temporary folder, removed with its contents.
class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kem-dict-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TTempFolder() { std::filesystem::remove_all(path_); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Writes `bytes` to a new file `name` in the folder (in place of a read-only
  // cache file too) and returns its path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::error_code error;
    std::filesystem::remove(file, error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// A FindWord query: the letter codes of a Windows-1250 word, zero-padded to 16 bytes.
inline std::array<std::uint8_t, 16> Query(std::string_view cp1250) {
  std::array<std::uint8_t, 16> query{};
  for (std::size_t i = 0; i < cp1250.size() && i < 15; ++i) {
    query[i] = LetterCode(static_cast<unsigned char>(cp1250[i]));
  }
  return query;
}

// An entry back as lower-case Windows-1250 text.
inline std::string EntryText(const std::uint8_t* entry) {
  std::string text;
  for (; *entry != 0; ++entry) text += LetterChar(*entry);
  return text;
}

// The store's entries in store order, as lower-case Windows-1250 text.
inline std::vector<std::string> StoreWords(const TWordStore& store) {
  std::vector<std::string> words;
  for (std::int32_t i = 0; i < store.Count; ++i) words.push_back(EntryText(store.Word(i)));
  return words;
}

inline bool IsSorted(const TWordStore& store) {
  for (std::int32_t i = 1; i < store.Count; ++i) {
    if (CompareWords(store.Word(i - 1), store.Word(i)) > 0) return false;
  }
  return true;
}

}  // namespace kem::test
