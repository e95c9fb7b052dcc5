// Reading a dictionary file (Windows-1250, one word a line) into the word store.
#pragma once

#include <string>

#include "dictionary/dictionary_host.h"
#include "dictionary/word_store.h"

namespace kem {

// Replaces the store's contents with the words of the file at `path` (a file-system
// path, UTF-8). The old words are released first, so a failed load leaves the store
// empty. Progress and failures go to the host's log in blue; an unexpected error is
// also shown in a message box. True on success, which may hold zero words.
// The word image and graph made from the words live at `cacheBase` plus their
// endings; by default beside the file.
bool LoadDictionary(const std::string& path, TWordStore& store, TDictionaryHost& host,
                    const std::string& cacheBase = {});

}  // namespace kem
