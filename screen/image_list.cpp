/*
 * Fills the working sheet either with a user's picture or with a copy of the standard one, and
 * writes the standard one out as a bitmap. The user's file is read and its cells counted before
 * the working sheet is touched, so a refused file leaves nothing half done. A refusal also clears
 * UserGraph, and that is what brings the standard sheet back.
 */
#include "screen/image_list.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "screen/sheet_patterns.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

QString SheetPath(const QString& graphFile, const QString& exeFolder) {
  // A name equal to its own last part holds no folder, so it is looked for in exeFolder; one with
  // a folder is used as given.
  if (QFileInfo(graphFile).fileName() != graphFile) return graphFile;
  return QDir(exeFolder).filePath(graphFile);
}

// The user's sheet, or false after telling the user why it cannot be used.
bool LoadUserSheet(const QString& path, TGraphicsSheet& sheet, const TShowMessage& showMessage) {
  QImageReader reader(path);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    showMessage(UiText("B\xB3\xB9" "d w \xB3" "adowaniu pliku z grafik\xB9. "
                       "Zostanie u\xBFyta standardowa grafika."));
    return false;
  }
  const TGraphicsSheet loaded = TGraphicsSheet::FromPicture(picture);
  if (loaded.PatternCount() != kPatternCount) {
    showMessage(UiText("Plik z grafik\xB9 powinien by\xE6 bitmap\xB9 o wymiarach ") +
                QString::number(kPatternCount * kPatternSize) +
                UiText("*32. Zostanie u\xBFyta standardowa grafika."));
    return false;
  }
  sheet = loaded;
  return true;
}

}  // namespace

bool LoadGraphicsSheet(TImageList& images, TGameSettings& settings, bool useFile,
                       std::string_view graphFile, const QString& exeFolder,
                       const TShowMessage& showMessage) {
  // Compared before the assignment, since UserGraph is overwritten next and may be cleared again
  // further down.
  const bool changed = useFile != settings.UserGraph;
  settings.UserGraph = useFile;
  settings.GraphFile.Set(graphFile);
  if (settings.UserGraph) {
    const QString path = SheetPath(UiText(settings.GraphFile.Get()), exeFolder);
    settings.UserGraph = LoadUserSheet(path, images.Working, showMessage);
  }
  if (!settings.UserGraph) images.Working = images.Standard;
  // A user's file tried and refused has put the standard sheet back: that shows too.
  return useFile || changed;
}

bool SaveStandardSheet(const TImageList& images, const QString& fileName) {
  return images.Standard.Picture().convertToFormat(QImage::Format_RGB888).save(fileName, "BMP");
}

}  // namespace kem
