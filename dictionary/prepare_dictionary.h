// The game start's rule for having the chosen dictionary in the word store.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/dictionary_host.h"
#include "dictionary/word_store.h"

namespace kem {

// What the game start knows about the dictionary it wants.
struct TDictionaryChoice {
  std::string_view Dictionary;       // the Dictionary setting, Windows-1250
  bool AlwaysLoadDictionary = false;
  std::filesystem::path ExeFolder;   // the program's folder
  bool NetworkClient = false;        // a session is open and this computer is not its host
  std::filesystem::path DataFolder;  // the user's data folder; empty for none
  // Where the package keeps the list made for every user of this computer, with its
  // caches beside it; empty for none.
  std::filesystem::path SystemFolder{};
  // The user's cache folder: the word image and graph of a list in DataFolder, or in
  // a folder that cannot be written, are kept there; empty: always beside the list.
  std::filesystem::path CacheFolder;
};

// The file the choice names: a bare file name lies in ExeFolder, else in SystemFolder
// when it is there (the package's list), else in DataFolder (where an installed
// program without the package's list prepares its own); a path with a folder is taken
// as written.
std::filesystem::path DictionaryPath(const TDictionaryChoice& choice);

// Where the word image and graph of the list at `path` live (their endings are
// added); empty: beside the list.
std::string CacheBaseOf(const TDictionaryChoice& choice, const std::filesystem::path& path);

// The caches of the list at `path` in `cacheFolder`, under a name of that list alone
// (two lists of one name in different folders do not share them).
std::filesystem::path KeyedCacheBase(const std::filesystem::path& cacheFolder, const std::filesystem::path& path);

// Whether the store already holds what the choice names and need not be read again.
bool DictionaryIsCurrent(const TDictionaryChoice& choice, const TWordStore& store);

// Keeps or (re)loads the store for a new game; a network client loads nothing, as the
// host judges the words. A missing file or a failed load is shown in a message box;
// false means the game must not start.
bool PrepareDictionary(const TDictionaryChoice& choice, TWordStore& store, TDictionaryHost& host);

// The same for a store that a computer thread of an earlier game may still be reading:
// a reload fills a new store and only then replaces `store`, so the old words live on
// until their last reader lets go. `store` may be null (nothing loaded yet).
bool PrepareDictionary(const TDictionaryChoice& choice, std::shared_ptr<const TWordStore>& store,
                       TDictionaryHost& host);

}  // namespace kem
