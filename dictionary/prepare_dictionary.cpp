/*
 * Settles which dictionary file a new game uses, where its caches go and whether the store must be
 * filled again. PrepareDictionary returns at once for a network client or a store that is current.
 * Otherwise it resolves the path, makes sure the file is there and passes the path and cache base
 * to LoadDictionary.
 */
#include "dictionary/prepare_dictionary.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "dictionary/load_dictionary.h"
#include "text/cp1250.h"

namespace kem {
namespace {

// Windows-1250 texts.
constexpr char kNotFound[] = "Nie mo\xBFna znale\x9F\xE6 pliku s\xB3ownika";
constexpr char kLoadFailed[] =
    "B\xB3\xB9" "d w \xB3" "adowaniu s\xB3ownika, nieprawid\xB3owy lub pusty s\xB3ownik";

// The file must exist before anything is read; otherwise the store stays as it is.
bool FileFound(const std::filesystem::path& path, TDictionaryHost& host) {
  // With an error code the call does not throw, so a path that cannot be examined is reported as
  // not found.
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) return true;
  host.ShowMessage(kNotFound);
  return false;
}

bool Load(const std::filesystem::path& path, const std::string& cacheBase, TWordStore& store,
          TDictionaryHost& host) {
  if (LoadDictionary(path.string(), store, host, cacheBase)) return true;
  host.ShowMessage(kLoadFailed);
  return false;
}

}  // namespace

std::filesystem::path DictionaryPath(const TDictionaryChoice& choice) {
  const std::filesystem::path setting(Cp1250ToUtf8(choice.Dictionary));
  // Only a bare name equals its own file name: "list.txt" goes on to the folder search,
  // "words/list.txt" is returned here.
  if (setting != setting.filename()) return setting;
  const std::filesystem::path beside = choice.ExeFolder / setting;
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside;
  if (!choice.SystemFolder.empty() && std::filesystem::exists(choice.SystemFolder / setting, error)) {
    return choice.SystemFolder / setting;
  }
  // This path is returned without a look at whether the file exists; FileFound reports a missing
  // one later.
  return choice.DataFolder.empty() ? beside : choice.DataFolder / setting;
}

std::string CacheBaseOf(const TDictionaryChoice& choice, const std::filesystem::path& path) {
  // LoadDictionary takes an empty base to mean the dictionary's own path.
  if (choice.CacheFolder.empty()) return {};
  // A bare file name has an empty parent, so "." stands in to give the access test below a real
  // folder.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The package made the caches with the list; nobody else writes there.
  if (!choice.SystemFolder.empty() && folder == choice.SystemFolder) return {};
  const bool userData = !choice.DataFolder.empty() && folder == choice.DataFolder;
  // A list in the user's data folder uses the cache folder even when its own folder is writable;
  // other lists do so only when theirs is not.
  if (!userData && ::access(folder.c_str(), W_OK) == 0) return {};
  std::error_code error;
  std::filesystem::create_directories(choice.CacheFolder, error);  // a failed write is no error
  return (choice.CacheFolder / path.filename()).string();
}

std::filesystem::path KeyedCacheBase(const std::filesystem::path& cacheFolder, const std::filesystem::path& path) {
  std::error_code error;
  // Made absolute and normalised first, so that "a/../list.txt" and "list.txt" get one key. This
  // works on the text of the path and does not resolve symbolic links.
  std::filesystem::path whole = std::filesystem::absolute(path, error).lexically_normal();
  if (error) whole = path;
  std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
  for (const char c : whole.string()) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  // Room for 16 hex digits and the closing zero.
  char key[17];
  std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
  return cacheFolder / (path.filename().string() + "-" + key);
}

bool DictionaryIsCurrent(const TDictionaryChoice& choice, const TWordStore& store) {
  // Only the path is compared, not the file's contents; AlwaysLoadDictionary forces a new read.
  return !choice.AlwaysLoadDictionary && store.Loaded &&
         store.LoadedDictionary == DictionaryPath(choice).string();
}

bool PrepareDictionary(const TDictionaryChoice& choice, TWordStore& store, TDictionaryHost& host) {
  if (choice.NetworkClient || DictionaryIsCurrent(choice, store)) return true;
  const std::filesystem::path path = DictionaryPath(choice);
  return FileFound(path, host) && Load(path, CacheBaseOf(choice, path), store, host);
}

bool PrepareDictionary(const TDictionaryChoice& choice, std::shared_ptr<const TWordStore>& store,
                       TDictionaryHost& host) {
  if (choice.NetworkClient || (store && DictionaryIsCurrent(choice, *store))) return true;
  const std::filesystem::path path = DictionaryPath(choice);
  // Returning before `store` is touched keeps the old words when the file is missing, unlike a
  // load that fails.
  if (!FileFound(path, host)) return false;
  auto fresh = std::make_shared<TWordStore>();
  const bool loaded = Load(path, CacheBaseOf(choice, path), *fresh, host);
  store = std::move(fresh);  // a failed load leaves an empty store, as in place
  return loaded;
}

}  // namespace kem
