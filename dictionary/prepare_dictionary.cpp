#include "dictionary/prepare_dictionary.h"

#include <system_error>

#include "dictionary/load_dictionary.h"
#include "text/cp1250.h"

namespace kem {
namespace {

// Windows-1250 texts.
constexpr char kNotFound[] = "Nie mo\xBFna znale\x9F\xE6 pliku s\xB3ownika";
constexpr char kLoadFailed[] =
    "B\xB3\xB9" "d w \xB3" "adowaniu s\xB3ownika, nieprawid\xB3owy lub pusty s\xB3ownik";

}  // namespace

std::filesystem::path DictionaryPath(const TDictionaryChoice& choice) {
  const std::filesystem::path setting(Cp1250ToUtf8(choice.Dictionary));
  if (setting == setting.filename()) return choice.ExeFolder / setting;
  return setting;
}

bool DictionaryIsCurrent(const TDictionaryChoice& choice, const TWordStore& store) {
  return !choice.AlwaysLoadDictionary && store.Loaded &&
         store.LoadedDictionary == DictionaryPath(choice).string();
}

bool PrepareDictionary(const TDictionaryChoice& choice, TWordStore& store, TDictionaryHost& host) {
  if (choice.NetworkClient || DictionaryIsCurrent(choice, store)) return true;
  const std::filesystem::path path = DictionaryPath(choice);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    host.ShowMessage(kNotFound);
    return false;
  }
  if (!LoadDictionary(path.string(), store, host)) {
    host.ShowMessage(kLoadFailed);
    return false;
  }
  return true;
}

}  // namespace kem
