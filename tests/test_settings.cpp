/*
 * Checks the binary settings format, the save and load path over real files, the level mapping and
 * the lookup of the program's own folder. RecordBytes and NamesBytes turn settings and names into
 * the bytes a file should hold, so most comparisons are made on raw bytes and show leftovers that
 * a text comparison would miss. The format is a 553-byte record followed by 65 bytes for each
 * name, with the number of names in the record's last four bytes. File tests derive from
 * SettingsFileTest and work in a private folder whose path ends in a slash. UnusualStore supplies
 * the non-default values that make an unwanted change visible, and ShouldAccept restates the
 * reader's acceptance rule for the random test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "settings/exe_folder.h"
#include "settings/settings_defaults.h"
#include "settings/settings_file.h"
#include "settings/settings_layout.h"

namespace kem {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes RecordBytes(const TGameSettings& s) {
  const TSettingsBytes b = EncodeSettings(s);
  return Bytes(b.begin(), b.end());
}

// Encodes the names back to back, 65 bytes apiece, just as they follow the record in the file. An
// empty list gives an empty result.
Bytes NamesBytes(const std::vector<TPlayerName>& names) {
  Bytes out;
  for (const TPlayerName& n : names) {
    const TPlayerNameBytes b = EncodePlayerName(n);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}

// Writes a length byte and then the characters, leaving the rest of the field as it was. The
// caller must see to it that the text fits: the length is cut to one byte and nothing checks the
// end of the buffer.
void PutText(Bytes& bytes, std::size_t at, std::string_view text) {
  bytes[at] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // Lowest byte first, whatever the machine's own order: 45280 is 0xB0E0 and becomes E0 B0 00 00.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The defaults file written out by hand from the table of offsets and defaults.
Bytes ExpectedDefaultsFile() {
  // 618 is the 553-byte record plus one name of 65 bytes, a length byte and 64 characters.
  // Starting from zeros also fixes the expected padding after the texts.
  Bytes b(618, 0);
  PutText(b, 0, "1.22    ");
  // Four of the seven switches at bytes 9 to 15 are on by default; 9, 11 and 15 stay zero.
  b[10] = b[12] = b[13] = b[14] = 1;
  PutU32(b, 16, 0x00CCFFFF);
  PutU32(b, 20, 0x00A4EFFF);
  PutU32(b, 24, 45280);
  b[285] = 2;
  b[286] = 1;
  PutText(b, 289, "slowa-win.txt");
  b[545] = 2;
  b[546] = 2;
  b[547] = 3;
  b[548] = 1;
  // The count must agree with the single name placed at 553, or the reader would reject this file
  // when other tests use it as their valid sample.
  PutU32(b, 549, 1);
  PutText(b, 553, "Gracz");
  return b;
}

// Settings in which every field differs from the defaults, with leftover bytes
// after the texts that must survive a round trip.
TSettingsStore UnusualStore() {
  TSettingsStore store;
  TGameSettings& s = store.Settings;
  s = MakeDefaultSettings();
  s.Scale = s.AlwaysLoadDictionary = s.CompLettersInfo = s.UserGraph = true;
  s.NewWordsShow = s.BadWordsInfo = s.ExchangeInfo = s.PassInfo = s.DisabledWords = false;
  s.ColorBack = 0x11223344;
  s.ColorField = 0x80FF0001;
  s.ColorButton = 0xFFFFFFFF;
  // The texts hold single-byte characters outside ASCII, given as hex escapes. An escape runs on
  // for as long as hex digits follow, so the letter after it must not be one of a to f.
  s.GraphFile.Set("/home/gra/plansza-\xB3\xB9ka.bmp");
  s.GraphFile.Set("inny.bmp");  // shorter text over a longer one
  s.PlayerController = {5, 4, 3, 2};
  s.Dictionary.Set("s\xB3owa.txt");
  s.CPULevel = 4;
  s.TimeForGame = 12;
  s.TimeForMove = 10;
  // Must equal the number of names below: saving writes the size of the list, and
  // RoundTripIsByteExact compares the file with this record unchanged.
  s.PlayersCount = 2;
  store.PlayerNames.resize(2);
  store.PlayerNames[0].Set("\xA3ukasz \x8Cwi\xEAty");
  store.PlayerNames[1].Set("Ala");
  // Lies well past the three letters of "Ala", so Get does not show it, but a byte comparison
  // notices if saving or loading drops it.
  store.PlayerNames[1].text[40] = 'x';
  return store;
}

// A fresh folder for each test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and the finished name is read back from it.
    std::string pattern = (fs::temp_directory_path() / "kem-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // The slash matters because file paths are made by plain joining, here and in the calls that
    // take the folder.
    folder_ = pattern + "/";
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string FilePath() const { return folder_ + kSettingsFileName; }
  // Replaces the whole file. The stream is closed on return, so the bytes are there for the
  // LoadSettings call that follows.
  void WriteFile(const Bytes& bytes) const {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The stream buffer iterators pass whitespace bytes through unchanged. A file that cannot be
  // opened gives an empty result, not an error.
  Bytes ReadFile() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Counts whatever lies in the folder, which is how a forgotten temporary file is found.
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  std::string folder_;
};

TEST(SettingsLayout, EachFieldLiesAtItsOffset) {
  struct Case {
    const char* field;
    std::function<void(TGameSettings&)> change;
    std::size_t offset;
    std::size_t width;
  };
  // Each change sets the first and the last byte of its field: 0x01000001 is stored as 01 00 00
  // 01, and a text gets length 1 plus a mark in its final character, so GraphFile shows at 29 and
  // at 29 + 255 = 284. The spans join without gaps from 0 to 552, so a new or moved field needs
  // its row here and shifts those after it.
  const Case cases[] = {
      {"Version", [](TGameSettings& s) { s.Version.length = 1; s.Version.text[7] = 'x'; }, 0, 9},
      {"Scale", [](TGameSettings& s) { s.Scale = true; }, 9, 1},
      {"NewWordsShow", [](TGameSettings& s) { s.NewWordsShow = true; }, 10, 1},
      {"AlwaysLoadDictionary", [](TGameSettings& s) { s.AlwaysLoadDictionary = true; }, 11, 1},
      {"BadWordsInfo", [](TGameSettings& s) { s.BadWordsInfo = true; }, 12, 1},
      {"ExchangeInfo", [](TGameSettings& s) { s.ExchangeInfo = true; }, 13, 1},
      {"PassInfo", [](TGameSettings& s) { s.PassInfo = true; }, 14, 1},
      {"CompLettersInfo", [](TGameSettings& s) { s.CompLettersInfo = true; }, 15, 1},
      {"ColorBack", [](TGameSettings& s) { s.ColorBack = 0x01000001; }, 16, 4},
      {"ColorField", [](TGameSettings& s) { s.ColorField = 0x01000001; }, 20, 4},
      {"ColorButton", [](TGameSettings& s) { s.ColorButton = 0x01000001; }, 24, 4},
      {"UserGraph", [](TGameSettings& s) { s.UserGraph = true; }, 28, 1},
      {"GraphFile", [](TGameSettings& s) { s.GraphFile.length = 1; s.GraphFile.text[254] = 'z'; }, 29, 256},
      {"PlayerController", [](TGameSettings& s) { s.PlayerController = {1, 0, 0, 1}; }, 285, 4},
      {"Dictionary", [](TGameSettings& s) { s.Dictionary.length = 1; s.Dictionary.text[254] = 'z'; }, 289, 256},
      {"CPULevel", [](TGameSettings& s) { s.CPULevel = 1; }, 545, 1},
      {"TimeForGame", [](TGameSettings& s) { s.TimeForGame = 1; }, 546, 1},
      {"TimeForMove", [](TGameSettings& s) { s.TimeForMove = 1; }, 547, 1},
      {"DisabledWords", [](TGameSettings& s) { s.DisabledWords = true; }, 548, 1},
      {"PlayersCount", [](TGameSettings& s) { s.PlayersCount = 0x01000001; }, 549, 4},
  };
  // The baseline has the fields at their initial values, not at the defaults of
  // MakeDefaultSettings, so a change from zero can be seen at both ends of a span.
  const Bytes zero = RecordBytes(TGameSettings{});
  for (const Case& c : cases) {
    TGameSettings s;
    c.change(s);
    const Bytes changed = RecordBytes(s);
    // The change shows at both ends of the field's span and nowhere else.
    for (std::size_t i = 0; i < zero.size(); ++i) {
      const bool inside = i >= c.offset && i < c.offset + c.width;
      if (!inside) {
        EXPECT_EQ(changed[i], zero[i]) << c.field << " spills to byte " << i;
      }
    }
    EXPECT_NE(changed[c.offset + c.width - 1], 0) << c.field;
    EXPECT_NE(changed[c.offset], 0) << c.field;
    // Decoding and encoding again must give the same bytes, including the mark that lies beyond
    // the text's length of 1.
    EXPECT_EQ(RecordBytes(DecodeSettings(EncodeSettings(s))), changed) << c.field;
  }
}

TEST(SettingsLayout, BooleansReadAnyNonZeroAsTrueAndWriteOne) {
  TSettingsBytes bytes = EncodeSettings(TGameSettings{});
  // Neither 0x80 nor 2 has its lowest bit set, so a reader that tested that bit or compared with 1
  // would fail here.
  bytes[9] = 0x80;
  bytes[548] = 2;
  const TGameSettings s = DecodeSettings(bytes);
  EXPECT_TRUE(s.Scale);
  EXPECT_TRUE(s.DisabledWords);
  EXPECT_EQ(EncodeSettings(s)[9], 1);
  EXPECT_EQ(EncodeSettings(s)[548], 1);
}

TEST(SettingsLayout, GameBlockIsBytes285To548OfTheRecord) {
  const TGameSettings unusual = UnusualStore().Settings;
  const TSettingsBytes record = EncodeSettings(unusual);
  const TGameBlockBytes block = EncodeGameBlock(unusual);
  // The block is 264 bytes: four controllers, the 256-byte dictionary text and four single bytes.
  // The player count at 549 stays outside it.
  EXPECT_TRUE(std::equal(block.begin(), block.end(), record.begin() + 285));

  // Receiving the block changes exactly those bytes.
  TGameSettings target = MakeDefaultSettings();
  DecodeGameBlock(block, target);
  const TSettingsBytes defaults = EncodeSettings(MakeDefaultSettings());
  const TSettingsBytes after = EncodeSettings(target);
  for (std::size_t i = 0; i < kSettingsRecordSize; ++i) {
    // Inside the block the sender's bytes must arrive; outside it the receiver keeps its own, such
    // as colours, graphics file and player count.
    const bool inBlock = i >= 285 && i < 549;
    EXPECT_EQ(after[i], inBlock ? record[i] : defaults[i]) << i;
  }
}

TEST_F(SettingsFileTest, FirstRunWritesTheDefaultsFileOf618Bytes) {
  TSettingsStore store;
  // The folder is still empty, so there is nothing to load and the store must end up with the
  // defaults.
  EstablishSettings(folder_, store);
  EXPECT_EQ(RecordBytes(store.Settings), RecordBytes(store.DefaultSettings));
  ASSERT_EQ(store.PlayerNames.size(), 1u);
  EXPECT_EQ(store.PlayerNames[0].Get(), "Gracz");

  ASSERT_TRUE(SaveSettings(folder_, store));
  const Bytes file = ReadFile();
  ASSERT_EQ(file.size(), 618u);
  const Bytes expected = ExpectedDefaultsFile();
  // Compared byte by byte so that a failure names the offset, which can be looked up in the layout
  // table.
  for (std::size_t i = 0; i < file.size(); ++i) EXPECT_EQ(file[i], expected[i]) << "byte " << i;
  EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(SettingsFileTest, RoundTripIsByteExact) {
  const TSettingsStore saved = UnusualStore();
  ASSERT_TRUE(SaveSettings(folder_, saved));
  const Bytes file = ReadFile();
  // The expected file is built from the encoders alone, so a mistake in the saving code cannot
  // hide in the expectation.
  Bytes expected = RecordBytes(saved.Settings);
  const Bytes names = NamesBytes(saved.PlayerNames);
  expected.insert(expected.end(), names.begin(), names.end());
  EXPECT_EQ(file, expected);

  TSettingsStore loaded;
  ASSERT_TRUE(LoadSettings(folder_, loaded));
  EXPECT_EQ(RecordBytes(loaded.Settings), RecordBytes(saved.Settings));
  EXPECT_EQ(NamesBytes(loaded.PlayerNames), names);
  // Saving what was just loaded must reproduce the file, which shows that loading lost nothing and
  // that an existing file can be replaced.
  ASSERT_TRUE(SaveSettings(folder_, loaded));  // over the existing file
  EXPECT_EQ(ReadFile(), file);
}

// "kem.dat" knows levels 1..5 (4 and any larger value is level 5): level 6 goes out as 4,
// and a file from elsewhere holding 5 or more plays level 5, not level 6.
TEST_F(SettingsFileTest, LevelSixIsWrittenAsFourAndALargerLevelReadsAsFive) {
  TSettingsStore store = UnusualStore();
  store.Settings.CPULevel = kLevelSix;
  ASSERT_TRUE(SaveSettings(folder_, store));
  EXPECT_EQ(ReadFile()[545], 4);
  EXPECT_EQ(store.Settings.CPULevel, kLevelSix);  // the level in play stays

  const struct {
    std::uint8_t inFile;
    std::uint8_t read;
  } cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 4}, {9, 4}, {255, 4}};
  // Each round patches byte 545 of the file left by the one before, so the rest of the record
  // stays valid. Stored levels count from zero: 4 stands for level 5, and 5, 9 and 255 all come
  // back as 4.
  for (const auto& c : cases) {
    Bytes file = ReadFile();
    file[545] = c.inFile;
    WriteFile(file);
    TSettingsStore loaded;
    ASSERT_TRUE(LoadSettings(folder_, loaded));
    EXPECT_EQ(loaded.Settings.CPULevel, c.read) << int{c.inFile};
  }
}

// Levels 6 and 7 come back only where the record says level 5 and the options file
// keeps 6 or 7; the options file keeps exactly those, and the menu numbers them 6 and 7.
TEST(SettingsLevels, TheLevelInPlayFromTheRecordAndTheLevelAboveFive) {
  const struct {
    std::uint8_t recorded;
    int aboveFive;
    std::uint8_t chosen;
  } cases[] = {{0, 0, 0},         {2, 6, 2},           {3, 7, 3},           {4, 0, 4}, {4, 6, kLevelSix},
               {4, 7, kLevelSeven}, {7, 6, kLevelSix}, {9, 7, kLevelSeven}, {4, 5, 4}, {4, 8, 4}};
  // The row {7, 6} shows both rules: 7 counts as the top recorded value 4, and the 6 then lifts it
  // to kLevelSix. In {3, 7} the record is below the top, so the 7 is ignored, and in {4, 5} and
  // {4, 8} the second number is not 6 or 7, so level 5 stays.
  for (const auto& c : cases) {
    const std::uint8_t chosen = ChosenLevel(c.recorded, c.aboveFive);
    EXPECT_EQ(chosen, c.chosen) << int{c.recorded} << " " << c.aboveFive;
    EXPECT_EQ(RecordedLevel(chosen), std::min<std::uint8_t>(c.recorded, 4));
    EXPECT_EQ(LevelAboveFive(chosen), chosen > 4 ? chosen + 1 : 0) << int{chosen};
    // Splitting a level into its two stored numbers and joining them again must give the same
    // level, or a restart would change the player's choice.
    EXPECT_EQ(ChosenLevel(RecordedLevel(chosen), LevelAboveFive(chosen)), chosen) << int{chosen};
  }
  EXPECT_EQ(LevelNumber(kLevelSix), 6);
  EXPECT_EQ(LevelNumber(kLevelSeven), 7);
}

TEST_F(SettingsFileTest, CountWrittenIsTheSizeOfTheList) {
  TSettingsStore store = UnusualStore();
  // If 7 were written, the reader would want 553 + 7 * 65 = 1008 bytes from a file of 683 and
  // reject it.
  store.Settings.PlayersCount = 7;  // out of step with the two names held
  ASSERT_TRUE(SaveSettings(folder_, store));
  TSettingsStore loaded;
  ASSERT_TRUE(LoadSettings(folder_, loaded));
  EXPECT_EQ(loaded.Settings.PlayersCount, 2);
  EXPECT_EQ(loaded.PlayerNames.size(), 2u);
}

TEST_F(SettingsFileTest, RejectedFilesChangeNothing) {
  const Bytes valid = ExpectedDefaultsFile();
  struct Case {
    const char* what;
    std::function<Bytes()> file;  // empty result with `missing`: no file at all
    bool missing = false;
  };
  // Builds a case that applies one edit to a fresh copy of the valid file. The inner lambda
  // captures by value because the edit is a parameter and is gone once this call returns.
  auto with = [&](std::function<void(Bytes&)> edit) {
    return [=] {
      Bytes b = valid;
      edit(b);
      return b;
    };
  };
  // The sizes sit just below the limits: 552 is one short of the record and 617 one short of
  // record plus name. The counts cover negative numbers and INT_MAX, whose product with 65 does
  // not fit in 32 bits.
  const Case cases[] = {
      {"missing file", [] { return Bytes{}; }, true},
      {"empty file", [] { return Bytes{}; }},
      {"other version tag", with([](Bytes& b) { b[4] = '1'; })},
      {"length byte 7", with([](Bytes& b) { b[0] = 7; })},
      {"length byte 9", with([](Bytes& b) { b[0] = 9; })},
      {"552 bytes", with([](Bytes& b) { b.resize(552); })},
      {"names part one byte short", with([](Bytes& b) { b.resize(617); })},
      {"names part missing", with([](Bytes& b) { b.resize(553); })},
      {"count -1", with([](Bytes& b) { PutU32(b, 549, 0xFFFFFFFF); })},
      {"count INT_MIN", with([](Bytes& b) { PutU32(b, 549, 0x80000000); })},
      {"count INT_MAX", with([](Bytes& b) { PutU32(b, 549, 0x7FFFFFFF); })},
      {"count 2 with one name", with([](Bytes& b) { PutU32(b, 549, 2); })},
  };
  for (const Case& c : cases) {
    // Clears away the previous case's file, which the missing-file case would otherwise read.
    // Removing a file that is not there is no error.
    fs::remove(FilePath());
    if (!c.missing) WriteFile(c.file());
    // Starts from values unlike both the defaults and the file, so even a partly applied load
    // shows.
    TSettingsStore store = UnusualStore();
    const Bytes before = RecordBytes(store.Settings);
    const Bytes namesBefore = NamesBytes(store.PlayerNames);
    EXPECT_FALSE(LoadSettings(folder_, store)) << c.what;
    EXPECT_EQ(RecordBytes(store.Settings), before) << c.what;
    EXPECT_EQ(NamesBytes(store.PlayerNames), namesBefore) << c.what;

    // At start-up a rejected file means the defaults, options and seats included.
    EstablishSettings(folder_, store);
    EXPECT_EQ(RecordBytes(store.Settings), RecordBytes(MakeDefaultSettings())) << c.what;
    EXPECT_EQ(NamesBytes(store.PlayerNames), NamesBytes(MakeDefaultPlayerNames())) << c.what;
  }
}

TEST_F(SettingsFileTest, FolderInPlaceOfTheFileIsRejected) {
  // On Linux a directory can be opened for reading and fails only when it is read, so a check of
  // the open alone is not enough.
  fs::create_directory(FilePath());
  TSettingsStore store = UnusualStore();
  EXPECT_FALSE(LoadSettings(folder_, store));
  EXPECT_EQ(RecordBytes(store.Settings), RecordBytes(UnusualStore().Settings));
}

TEST_F(SettingsFileTest, CountZeroIsAnEmptyList) {
  Bytes file = ExpectedDefaultsFile();
  // 553 bytes is the shortest file that can be accepted, and only with a count of zero.
  file.resize(553);
  PutU32(file, 549, 0);
  WriteFile(file);
  TSettingsStore store = UnusualStore();
  ASSERT_TRUE(LoadSettings(folder_, store));
  EXPECT_EQ(store.Settings.PlayersCount, 0);
  // The two names held before must go, since a successful load replaces the list and does not add
  // to it.
  EXPECT_TRUE(store.PlayerNames.empty());
  EXPECT_EQ(store.Settings.Dictionary.Get(), "slowa-win.txt");
}

TEST_F(SettingsFileTest, TrailingBytesAreIgnored) {
  Bytes file = ExpectedDefaultsFile();
  // The extra 100 bytes would hold another whole name, so this also shows that the count, not the
  // file size, decides how many names are read.
  file.insert(file.end(), 100, 0xAB);
  WriteFile(file);
  TSettingsStore store = UnusualStore();
  ASSERT_TRUE(LoadSettings(folder_, store));
  ASSERT_EQ(store.PlayerNames.size(), 1u);
  EXPECT_EQ(store.PlayerNames[0].Get(), "Gracz");
  EXPECT_EQ(RecordBytes(store.Settings), RecordBytes(MakeDefaultSettings()));
}

TEST_F(SettingsFileTest, LongTextsAreStoredCut) {
  TSettingsStore store;
  EstablishSettings(folder_, store);
  // Longer than the 255 characters a path field holds; the name below likewise passes its limit of
  // 64.
  const std::string path(300, 'p');
  const std::string name(70, '\xB3');
  store.Settings.Dictionary.Set(path);
  store.Settings.GraphFile.Set(path);
  store.PlayerNames[0].Set(name);
  ASSERT_TRUE(SaveSettings(folder_, store));
  const Bytes file = ReadFile();
  EXPECT_EQ(file[29], 255);
  EXPECT_EQ(file[289], 255);
  EXPECT_EQ(file[553], 64);

  TSettingsStore loaded;
  ASSERT_TRUE(LoadSettings(folder_, loaded));
  EXPECT_EQ(loaded.Settings.Dictionary.Get(), path.substr(0, 255));
  EXPECT_EQ(loaded.Settings.GraphFile.Get(), path.substr(0, 255));
  EXPECT_EQ(loaded.PlayerNames[0].Get(), name.substr(0, 64));
}

// Lowers the file-size limit of this process so that writes past `bytes` fail,
// as on a full disk; restored on leaving the scope.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, because its default action ends the
  // process. Only the soft limit changes: an unprivileged process may raise that again up to the
  // hard limit, which the destructor relies on.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write reports the failure instead
    rlimit lowered = old_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Puts the limit back first and the signal handling after it, so the low limit is never in force
  // with the old handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

TEST_F(SettingsFileTest, FailedWriteKeepsTheOldFile) {
  const TSettingsStore old = UnusualStore();
  ASSERT_TRUE(SaveSettings(folder_, old));
  const Bytes oldFile = ReadFile();

  TSettingsStore bigger = old;
  // Twenty names make the new file 553 + 20 * 65 = 1853 bytes, far beyond the limit set below.
  bigger.PlayerNames.resize(20);
  {
    // The limit holds for the whole process, so it covers this one save. At 600 the record still
    // fits and the writing breaks off among the names.
    const FileSizeLimit limit(600);  // the new file cannot be finished
    EXPECT_FALSE(SaveSettings(folder_, bigger));
  }
  EXPECT_EQ(ReadFile(), oldFile);
  EXPECT_EQ(EntriesInFolder(), 1u);  // the half-written file is gone

  // Here the failure comes earlier, since no file can be created in a folder that does not exist.
  EXPECT_FALSE(SaveSettings(folder_ + "no-such-folder/", bigger));
  EXPECT_EQ(ReadFile(), oldFile);
}

TEST_F(SettingsFileTest, TemporaryFileHasOneFixedNameAndIsNeverFollowed) {
  const TSettingsStore store = UnusualStore();
  const std::string outside = folder_ + "outside";
  {
    std::ofstream(outside) << "keep";
  }
  // A folder of its own keeps "outside" out of the entry count below.
  fs::create_directory(folder_ + "sub");
  // A stale temporary file, or a link put in its place, is replaced, not written through.
  fs::create_symlink(outside, folder_ + "sub/kem.dat.tmp");
  ASSERT_TRUE(SaveSettings(folder_ + "sub/", store));
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  // One entry means that the link itself is gone and no temporary file remains beside kem.dat.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ + "sub"), {}), 1);
  EXPECT_TRUE(fs::is_regular_file(folder_ + "sub/kem.dat"));
}

// Saves killed at whatever point they have reached leave kem.dat readable and at
// most the one temporary file beside it.
TEST_F(SettingsFileTest, KilledSavesLeaveOneTemporaryFileAtMost) {
  const TSettingsStore store = UnusualStore();
  for (int round = 0; round < 20; ++round) {
    // The child sends a byte through the pipe after its first full save, so kem.dat is known to
    // exist before the kill. The parent closes its copy of the write end, so a child that dies
    // early ends the read instead of blocking it for ever.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SaveSettings(folder_, store);
      const char byte = 1;
      // _exit leaves without the test program's exit handlers, which belong to the parent.
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      for (;;) SaveSettings(folder_, store);
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    // Waiting until the child is gone matters: a save still running could alter the folder during
    // the next round or the checks below.
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  for (const auto& entry : fs::directory_iterator(folder_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "kem.dat" || name == "kem.dat.tmp") << name;
  }
  EXPECT_LE(EntriesInFolder(), 2u);
  TSettingsStore loaded;
  EXPECT_TRUE(LoadSettings(folder_, loaded));
  // One undisturbed save must take over a leftover temporary file and end with kem.dat alone.
  ASSERT_TRUE(SaveSettings(folder_, store));
  EXPECT_EQ(EntriesInFolder(), 1u);
}

// What the reader must decide about a file, worked out from the bytes alone.
bool ShouldAccept(const Bytes& file) {
  // Comes first because the code below reads up to byte 552.
  if (file.size() < 553) return false;
  const Bytes tag = RecordBytes(MakeDefaultSettings());
  // Nine bytes are compared, the length byte and eight characters, so a wrong length is rejected
  // even with the right text.
  if (!std::equal(tag.begin(), tag.begin() + 9, file.begin())) return false;
  // The top byte is widened to unsigned before the shift, since 0x80 or more moved up by 24 does
  // not fit a signed int. The cast then makes 0xFFFFFFFF into -1.
  const std::int32_t count = static_cast<std::int32_t>(
      file[549] | file[550] << 8 | file[551] << 16 | std::uint32_t{file[552]} << 24);
  // Worked out in 64 bits so that a huge count cannot wrap round to a small size. With count 1 the
  // sum is 618, so 618 bytes pass and 617 do not.
  return count >= 0 && 553 + 65 * std::int64_t{count} <= std::int64_t(file.size());
}

// A damaged copy of a good file: bytes changed, cut, added, or a new count.
Bytes Mutated(std::mt19937& random, int names) {
  TSettingsStore store = UnusualStore();
  store.PlayerNames.resize(static_cast<std::size_t>(names));
  store.Settings.PlayersCount = names;
  Bytes file = RecordBytes(store.Settings);
  const Bytes part = NamesBytes(store.PlayerNames);
  file.insert(file.end(), part.begin(), part.end());

  // Counts next to the true one test the size limit by a single name. The value 1 << 24 would need
  // about a gigabyte of names, so the reader has to compare it with the file size before making
  // room.
  const std::int32_t counts[] = {-1, 0, names - 1, names, names + 1, INT_MAX, INT_MIN, 1 << 24};
  // Gives a number from 0 to n - 1, so n must be at least 1.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  for (std::size_t steps = 1 + pick(4); steps > 0; --steps) {
    switch (pick(4)) {
      // The mask runs from 1 to 255, so the chosen byte does change.
      case 0: file[pick(file.size())] ^= static_cast<std::uint8_t>(1 + pick(255)); break;
      case 1: file.resize(pick(file.size() + 1)); break;
      // Up to 79 bytes are added, enough at times to complete one more 65-byte name.
      case 2: file.insert(file.end(), pick(80), static_cast<std::uint8_t>(pick(256))); break;
      case 3:
        if (file.size() >= 553) PutU32(file, 549, static_cast<std::uint32_t>(counts[pick(std::size(counts))]));
        break;
    }
    // An empty file leaves no byte to pick, and case 0 would call pick with zero.
    if (file.empty()) break;
  }
  return file;
}

Bytes RandomBytes(std::mt19937& random) {
  Bytes file(std::uniform_int_distribution<std::size_t>(0, 1400)(random));
  for (std::uint8_t& b : file) b = static_cast<std::uint8_t>(random());
  // Without the tag, random files would practically all stop at the first check and the count
  // check would go untried.
  if (file.size() >= 9 && random() % 2) {  // give half of them our tag
    const Bytes tag = RecordBytes(MakeDefaultSettings());
    std::copy(tag.begin(), tag.begin() + 9, file.begin());
  }
  return file;
}

TEST_F(SettingsFileTest, RandomAndDamagedFilesAreReadOrRejectedWhole) {
  // The fixed seed repeats the same files in each run, so the round number in a failure message is
  // enough to find the file again.
  std::mt19937 random(20240611);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    // Odd rounds take pure noise; even rounds damage a good file that starts with 0 to 4 names.
    const Bytes file = round % 2 ? RandomBytes(random) : Mutated(random, round % 5);
    WriteFile(file);
    TSettingsStore store = UnusualStore();
    const Bytes before = RecordBytes(store.Settings);
    const Bytes namesBefore = NamesBytes(store.PlayerNames);
    const bool loaded = LoadSettings(folder_, store);
    ASSERT_EQ(loaded, ShouldAccept(file)) << "round " << round;
    if (!loaded) {
      ASSERT_EQ(RecordBytes(store.Settings), before) << "round " << round;
      ASSERT_EQ(NamesBytes(store.PlayerNames), namesBefore) << "round " << round;
      continue;
    }
    ++accepted;
    TSettingsBytes head;
    std::copy_n(file.begin(), 553, head.begin());
    // Compared with the decoded head, not the raw bytes, because a switch stored as 0x80 is
    // written back as 1.
    ASSERT_EQ(RecordBytes(store.Settings), RecordBytes(DecodeSettings(head))) << "round " << round;
    const Bytes names = NamesBytes(store.PlayerNames);
    ASSERT_EQ(static_cast<std::int32_t>(store.PlayerNames.size()), store.Settings.PlayersCount);
    // Names must match the file byte for byte, including what lies past their length. The
    // acceptance rule has already made sure that the file is long enough for this range.
    ASSERT_TRUE(std::equal(names.begin(), names.end(), file.begin() + 553)) << "round " << round;
  }
  // Guards against a run in which nearly everything is rejected and the checks above are hardly
  // reached.
  EXPECT_GT(accepted, 100);  // the good paths were walked too
}

TEST(ExeFolder, IsTheFolderOfThisProgram) {
  const std::string folder = FindExeFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::path(folder).is_absolute());
  // Relies on the test program being called test_settings; building it under another name makes
  // this check fail.
  EXPECT_TRUE(fs::is_regular_file(folder + "test_settings"));
}

}  // namespace
}  // namespace kem
