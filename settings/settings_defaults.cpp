/*
 * Builds the record and name list that EstablishSettings falls back on when LoadSettings fails.
 */
#include "settings/settings_defaults.h"

namespace kem {

TGameSettings MakeDefaultSettings() {
  TGameSettings s;
  // LoadSettings refuses a file with any other tag, so a record saved without it could not be read
  // back.
  s.Version = SettingsVersion;
  s.NewWordsShow = true;
  s.BadWordsInfo = true;
  s.ExchangeInfo = true;
  s.PassInfo = true;
  s.ColorBack = 0x00CCFFFF;
  s.ColorField = 0x00A4EFFF;
  s.ColorButton = 0x0000B0E0;
  s.PlayerController = {kControllerFirstName, kControllerComputer, kControllerNone,
                        kControllerNone};
  s.Dictionary.Set("slowa-win.txt");
  s.CPULevel = 2;
  s.TimeForGame = 2;
  s.TimeForMove = 3;
  s.DisabledWords = true;
  // Matches the single name MakeDefaultPlayerNames returns.
  s.PlayersCount = 1;
  return s;
}

std::vector<TPlayerName> MakeDefaultPlayerNames() {
  TPlayerName name;
  name.Set("Gracz");
  return {name};
}

}  // namespace kem
