// The game window's image list: the working sheet everything is drawn from and the
// built-in standard sheet; choosing a user's sheet and exporting the standard one.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "screen/graphics_sheet.h"
#include "settings/settings_record.h"

namespace kem {

struct TImageList {
  TGraphicsSheet Working;
  TGraphicsSheet Standard = TGraphicsSheet::BuiltIn();
};

using TShowMessage = std::function<void(const QString& text)>;

// Part of confirming the options: stores the check box into `UserGraph` and the file
// field (Windows-1250) into `GraphFile`, then fills the working sheet from the user's
// file or from the standard sheet. A bare file name is looked for in `exeFolder`. A
// file that will not load or has not exactly 81 cells is told through `showMessage`
// and switches `UserGraph` off. Returns whether the board on screen must be drawn again
// (a user's file was tried, or the choice changed).
bool LoadGraphicsSheet(TImageList& images, TGameSettings& settings, bool useFile,
                       std::string_view graphFile, const QString& exeFolder,
                       const TShowMessage& showMessage);

// Writes the standard sheet as a 2592 x 32 Windows bitmap, 24 bits a pixel; false
// when the file cannot be written.
bool SaveStandardSheet(const TImageList& images, const QString& fileName);

}  // namespace kem
