// Reading one entry out of a zip archive (the jar of the morphological dictionary).
#include <gtest/gtest.h>

#include <random>

#include "dictionary/zip_entry.h"
#include "zip_writer.h"

namespace kem::test {
namespace {

// Takes the length from the byte range, so zero bytes inside an entry would stay in the
// comparison.
std::string Text(const TZipEntry& entry) { return {entry.Bytes.begin(), entry.Bytes.end()}; }

const std::string kLong(5000, 'x');

// The manifest comes first and is stored, so the first central record found below is its own. The
// three entries cover a stored one, a deflated one inside a directory, and a deflated one with no
// data.
std::string Archive() {
  return ZipArchive({{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n", false},
                     {"dir/polish.dict", "\\fsa" + kLong, true},
                     {"empty", "", true}});
}

TEST(ZipEntry, ReadsStoredDeflatedAndEmptyEntriesByFullName) {
  const std::string archive = Archive();
  const struct {
    const char* name;
    std::string data;
  } cases[] = {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"}, {"dir/polish.dict", "\\fsa" + kLong}, {"empty", ""}};
  for (const auto& c : cases) {
    const TZipEntry entry = ReadZipEntry(archive, c.name);
    EXPECT_TRUE(entry.Found) << c.name << ": " << entry.Error;
    EXPECT_EQ(Text(entry), c.data) << c.name;
  }
  // The archive does hold dir/polish.dict, but the bare file name must not match it.
  const TZipEntry missing = ReadZipEntry(archive, "polish.dict");
  EXPECT_FALSE(missing.Found);
  EXPECT_EQ(missing.Error, "no entry polish.dict");
}

TEST(ZipEntry, DamagedArchivesGiveAnError) {
  const std::string archive = Archive();
  const std::size_t central = archive.find("PK\x01\x02");
  std::string badCrc = archive;
  // Offset 16 is signature 4, made by 2, version 2, flags 2, method 2 and time and date 4. The
  // local header keeps the right CRC.
  badCrc[central + 16] ^= 1;  // the CRC the central directory holds
  std::string wrongMethod = archive;
  // The low byte of the method field, 0 (stored) until now.
  wrongMethod[central + 10] = 12;  // bzip2
  const struct {
    const char* name;
    std::string archive;
    const char* error;
  } cases[] = {
      {"not a zip", "hello", "not a zip archive"},
      {"CRC", badCrc, "CRC mismatch"},
      {"method", wrongMethod, "unsupported compression method"},
  };
  for (const auto& c : cases) {
    const TZipEntry entry = ReadZipEntry(c.archive, "META-INF/MANIFEST.MF");
    EXPECT_FALSE(entry.Found) << c.name;
    EXPECT_EQ(entry.Error, c.error) << c.name;
  }
}

TEST(ZipEntry, TruncatedAndMutatedArchivesNeverCrash) {
  const std::string archive = Archive();
  // Stops short of the full size: each prefix, from empty to one byte missing, has lost the end of
  // the closing record and must fail with a message.
  for (std::size_t size = 0; size < archive.size(); ++size) {
    const TZipEntry entry = ReadZipEntry(archive.substr(0, size), "dir/polish.dict");
    EXPECT_FALSE(entry.Found) << size;
    EXPECT_FALSE(entry.Error.empty()) << size;
  }
  // A fixed seed gives the same mutations on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string file = archive;
    // Overwrites one to three bytes. A position may repeat or get its old value back, and damage
    // may fall outside this entry, so a successful read is allowed below.
    for (int n = 1 + random() % 3; n > 0; --n) file[random() % file.size()] = static_cast<char>(random());
    const TZipEntry entry = ReadZipEntry(file, "dir/polish.dict");
    // The CRC guards the data: whatever is read whole is what was written.
    if (entry.Found) EXPECT_EQ(Text(entry), "\\fsa" + kLong) << round;
    else EXPECT_FALSE(entry.Error.empty());
  }
}

}  // namespace
}  // namespace kem::test
