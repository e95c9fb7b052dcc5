// Choosing the graphics sheet: a user's file of 81 cells or the built-in sheet, the
// two messages, and the exported standard sheet.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include "screen/image_list.h"
#include "screen/sheet_patterns.h"
#include "sheet_fixtures.h"
#include "widgets/ui_text.h"

namespace kem {
namespace {

// Checks how a graphics sheet is chosen, read, drawn and written out. Most tests go through
// Confirm, which passes the option and file name to LoadGraphicsSheet and collects its messages;
// the result shows in three places, the working sheet, the settings and the message list. Coded
// pictures, whose pixels tell which pattern they belong to, prove that the right cell is drawn.
const QString kLoadFailed =
    QString::fromUtf8("Błąd w ładowaniu pliku z grafiką. Zostanie użyta standardowa grafika.");
const QString kWrongSize = QString::fromUtf8(
    "Plik z grafiką powinien być bitmapą o wymiarach 2592*32. Zostanie użyta standardowa grafika.");

class GraphicsSheetTest : public testing::Test {
 protected:
  // Confirms the options with "Użyj grafiki z pliku" on and `file` in the field.
  bool Confirm(bool useFile, const QString& file) {
    // The result tells whether the board must be redrawn, not whether the file was accepted: a
    // refused file also gives true.
    return LoadGraphicsSheet(images, settings, useFile, Cp1250Text(file), folder.path(),
                             [this](const QString& text) { messages.append(text); });
  }
  QString Write(const QString& name, const QImage& picture) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path, "BMP"));
    return path;
  }

  QTemporaryDir folder;
  TImageList images;
  TGameSettings settings;
  QStringList messages;
};

TEST_F(GraphicsSheetTest, SizesOfAUsersSheet) {
  // Cells are 32 pixels square and only whole ones count, so 2592x40 gives 81 by 1 and passes,
  // while 288x256 gives 9 by 8, or 72, and is refused.
  const struct {
    int width, height;
    bool accepted;
  } cases[] = {
      {2592, 32, true},   // one row of 81
      {288, 288, true},   // 9 rows of 9
      {2592, 40, true},   // remainders are ignored
      {2560, 32, false},  // 80 cells
      {2624, 32, false},  // 82 cells
      {288, 256, false},  // 72 cells
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    messages.clear();
    // Puts back a default sheet so that one accepted for an earlier size cannot pass for this
    // one's result.
    images.Working = TGraphicsSheet();
    const QString name = QString("s%1x%2.bmp").arg(c.width).arg(c.height);
    Write(name, QImage(c.width, c.height, QImage::Format_RGB32));
    EXPECT_TRUE(Confirm(true, name));
    EXPECT_EQ(settings.UserGraph, c.accepted);
    // The name stays in the settings even when the file is refused; only UserGraph is switched
    // off.
    EXPECT_EQ(settings.GraphFile.Get(), name.toStdString());
    EXPECT_EQ(images.Working.PatternCount(), kPatternCount);
    EXPECT_EQ(images.Working.IsBuiltIn(), !c.accepted);
    EXPECT_EQ(messages, c.accepted ? QStringList() : QStringList{kWrongSize});
  }
}

TEST_F(GraphicsSheetTest, AFileThatWillNotLoadFallsBackWithItsMessage) {
  QFile garbage(folder.filePath("zepsuty.bmp"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("BM this is no bitmap");
  garbage.close();
  // A missing file, one that is no bitmap, and no name at all must end alike.
  for (const QString& name : {QString("brak.bmp"), QString("zepsuty.bmp"), QString()}) {
    SCOPED_TRACE(name.toStdString());
    messages.clear();
    // Switched on beforehand, so that finding it off shows the failed load did it.
    settings.UserGraph = true;
    EXPECT_TRUE(Confirm(true, name));
    EXPECT_FALSE(settings.UserGraph);
    EXPECT_TRUE(images.Working.IsBuiltIn());
    EXPECT_EQ(messages, QStringList{kLoadFailed});
  }
}

TEST_F(GraphicsSheetTest, APathWithAFolderIsTakenAsItIs) {
  // A folder other than the one given to LoadGraphicsSheet, so the file is found only if its full
  // path is kept.
  QTemporaryDir elsewhere;
  const QString path = elsewhere.filePath("arkusz.bmp");
  ASSERT_TRUE(test::CodedSheetPicture(9, 9).save(path, "BMP"));
  EXPECT_TRUE(Confirm(true, path));
  EXPECT_TRUE(settings.UserGraph);
  EXPECT_TRUE(messages.isEmpty());
  // The same name bare is looked for in the program's folder, where it is not.
  EXPECT_TRUE(Confirm(true, "arkusz.bmp"));
  EXPECT_FALSE(settings.UserGraph);
}

TEST_F(GraphicsSheetTest, TheBoardIsRedrawnOnlyWhenTheSheetMayHaveChanged) {
  // Relies on the fresh settings having UserGraph off.
  EXPECT_FALSE(Confirm(false, ""));  // off and off: nothing to redraw
  Write("arkusz.bmp", test::CodedSheetPicture(81, 1));
  EXPECT_TRUE(Confirm(true, "arkusz.bmp"));
  EXPECT_TRUE(Confirm(true, "arkusz.bmp"));  // reloaded every time
  EXPECT_TRUE(Confirm(false, "arkusz.bmp"));  // switched off
  EXPECT_TRUE(images.Working.IsBuiltIn());
}

TEST_F(GraphicsSheetTest, CellsOfASquareSheetAreReadRowByRow) {
  images.Working = TGraphicsSheet::FromPicture(test::CodedSheetPicture(9, 9));
  // A strip with a 10-pixel square for each pattern; pattern i starts at x = i * 10.
  QImage target(81 * 10, 10, QImage::Format_RGB32);
  QPainter painter(&target);
  for (int i = 0; i < kPatternCount; ++i) images.Working.Draw(painter, i, QRect(i * 10, 0, 10, 10));
  // Both bad indices aim at the square of pattern 0, so anything they painted would spoil the
  // first check below.
  images.Working.Draw(painter, kPatternCount, QRect(0, 0, 10, 10));  // outside: nothing
  images.Working.Draw(painter, -1, QRect(0, 0, 10, 10));
  painter.end();
  for (int i = 0; i < kPatternCount; ++i) {
    // Reads the middle of each square. Pattern 10, read at x 105, must come from the second row
    // and second column of the 9 by 9 sheet.
    EXPECT_EQ(test::PatternOfPixel(target, QPoint(i * 10 + 5, 5)), i);
  }
}

TEST_F(GraphicsSheetTest, TheSavedStandardSheetIsA24BitBitmapThatLoadsBack) {
  const QString path = folder.filePath("standard.bmp");
  ASSERT_TRUE(SaveStandardSheet(images, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GE(bytes.size(), 54);
  // Numbers in a BMP header are little-endian, so they are read that way whatever the machine's
  // own order.
  auto u32 = [&bytes](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
  auto u16 = [&bytes](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
  EXPECT_EQ(bytes.left(2), "BM");
  EXPECT_EQ(u32(18), 2592u);  // width
  EXPECT_EQ(u32(22), 32u);    // height, bottom-up
  EXPECT_EQ(u16(28), 24);     // bits a pixel
  EXPECT_EQ(u32(30), 0u);     // uncompressed
  // 54 bytes of headers, then 32 rows of 7776 bytes. That row length divides by four, so no
  // padding is added.
  EXPECT_EQ(bytes.size(), 54 + 2592 * 3 * 32);

  EXPECT_TRUE(Confirm(true, "standard.bmp"));
  EXPECT_TRUE(settings.UserGraph);
  EXPECT_FALSE(images.Working.IsBuiltIn());
  // The trip through the file must not change a single pixel.
  EXPECT_EQ(images.Working.Picture(), images.Standard.Picture());
}

TEST_F(GraphicsSheetTest, SavingIntoAFolderThatIsNotThereFails) {
  EXPECT_FALSE(SaveStandardSheet(images, folder.filePath("brak/standard.bmp")));
}

// The built-in patterns are drawn at the size they are shown, in device pixels,
// not stretched from the 32-pixel picture.
TEST_F(GraphicsSheetTest, TheBuiltInSheetIsDrawnAtTheRealSize) {
  ASSERT_EQ(images.Standard.Picture().size(), QSize(2592, 32));
  const int pattern = 8;  // the tile of the letter with an ogonek, "Ę"
  auto drawn = [&](qreal ratio) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // The rectangle shrinks as the ratio grows: at ratio 2 it is 32 units wide, which again covers
    // 64 device pixels. Both calls thus ask for the same real size and must give equal images.
    images.Standard.Draw(painter, pattern, QRect(0, 0, 64 / ratio, 64 / ratio));
    painter.end();
    image.setDevicePixelRatio(1);
    return image;
  };
  const QImage plain = drawn(1);
  const QImage dense = drawn(2);
  EXPECT_EQ(dense, plain);
  // What smooth doubling of the 32-pixel cell at x 256 would look like; the drawn tile must differ
  // from it.
  const QImage stretched = images.Standard.Picture()
                               .copy(pattern * 32, 0, 32, 32)
                               .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_NE(plain, stretched);
}

}  // namespace
}  // namespace kem
