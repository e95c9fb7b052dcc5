// "kem.dat": the settings record followed by PlayersCount player-name records.
// Read once at start-up, written once at shutdown.
#pragma once

#include <string>

#include "settings/settings_record.h"

namespace kem {

inline constexpr char kSettingsFileName[] = "kem.dat";

// Reads "kem.dat" in `folder` (ending in '/') into store.Settings and
// store.PlayerNames. False, with nothing changed, for a missing file, another
// version tag, a record cut short, or a names part that the file cannot hold.
bool LoadSettings(const std::string& folder, TSettingsStore& store);

// Writes store.Settings and store.PlayerNames to "kem.dat" in `folder`. The file is
// written beside it first, as "kem.dat.tmp", and put in place only when complete, so
// a failed write leaves the previous file as it was and no temporary file behind.
// True when the new file is in place.
bool SaveSettings(const std::string& folder, const TSettingsStore& store);

// Start-up: the built-in defaults, then "kem.dat" when it can be used, otherwise
// the defaults and the one player "Gracz".
void EstablishSettings(const std::string& folder, TSettingsStore& store);

}  // namespace kem
