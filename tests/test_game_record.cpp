/*
 * Checks the text record of a game: how its lines are formed, cut and saved. Lines enter a
 * TGameRecord through AddRecordLine, and SaveGameRecord writes them in that order as Windows-1250
 * bytes. The tests that save use one folder per process and remove it when done, so TempFolder
 * creates it again on the next call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <unistd.h>

#include "rules/game_record.h"
#include "tests/headless_fixture.h"

namespace kem {
namespace {

std::filesystem::path TempFolder() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kem_record_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameRecord, FinalLines) {
  // Empty slots add nothing and a blank is written as B, so a rack of a and ? ends the line with
  // aB.
  EXPECT_EQ(FinalLine(57, test::RackOf({"a", "?", "-", "-", "-", "-", "-"})), ": ,57,aB");
  EXPECT_EQ(FinalLine(-4, test::RackOf({"-", "ż", "-", "-", "-", "-", "-"})), ": ,-4,\xBF");
  EXPECT_EQ(FinalLine(80, test::RackOf({"-", "-", "-", "-", "-", "-", "-"})), ": ,80");
  EXPECT_EQ(HeadLine("Ala"), ": Ala");
}

TEST(GameRecord, LinesAreCutTo255Characters) {
  TGameRecord record;
  EXPECT_EQ(AddRecordLine(record, std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(record.Lines.size(), 1u);
}

TEST(GameRecord, SavedAsWindows1250WithCrLf) {
  TGameRecord record;
  AddRecordLine(record, ": Ala");
  AddRecordLine(record, " 8h kot,5");
  // The literal is split because B is a hex digit and would otherwise join the escape before it.
  AddRecordLine(record, ": ,12,\xB9" "B");
  const std::filesystem::path path = TempFolder() / "przebieg.txt";
  ASSERT_TRUE(SaveGameRecord(record, path));
  EXPECT_EQ(ReadBytes(path), ": Ala\r\n 8h kot,5\r\n: ,12,\xB9" "B\r\n");
  std::filesystem::remove_all(path.parent_path());
}

TEST(GameRecord, FailedSaveReportsFalse) {
  TGameRecord record;
  AddRecordLine(record, ": Ala");
  const std::filesystem::path folder = TempFolder();
  EXPECT_FALSE(SaveGameRecord(record, folder));  // a folder, not a file
  EXPECT_FALSE(SaveGameRecord(record, folder / "missing" / "przebieg.txt"));
  // /dev/full opens normally and refuses the bytes, so the failure shows only once buffered data
  // is flushed.
  EXPECT_FALSE(SaveGameRecord(record, "/dev/full"));  // no space left
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kem
