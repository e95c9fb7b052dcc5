/*
 * Checks where the program keeps its files: the folders found from the environment, the making of
 * such a folder, and the choice between the program's own folder and the user's for settings. The
 * environment is passed in as a lookup function, so the real one is neither read nor changed. The
 * other tests work on real folders under the temporary directory and remove them at the end.
 */
#include "settings/user_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace kem {
namespace {

using TEnv = std::map<std::string, std::string>;

// Like getenv, the lookup gives null for a name that is not set, which keeps it apart from one set
// to an empty text. The pointers lead into `env`, which outlives the call.
TUserFolders FoldersOf(const TEnv& env) {
  return FindUserFolders([&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(UserFolders, FollowTheXdgRules) {
  struct Case {
    TEnv env;
    TUserFolders expected;
  };
  // The last two rows have no absolute HOME to build on, so all three folders stay empty.
  const Case cases[] = {
      {.env = {{"HOME", "/home/ala"}},
       .expected = {.Config = "/home/ala/.config/kem",
                    .Data = "/home/ala/.local/share/kem",
                    .Cache = "/home/ala/.cache/kem"}},
      {.env = {{"HOME", "/home/ala"},
               {"XDG_CONFIG_HOME", "/cfg"},
               {"XDG_DATA_HOME", "/data"},
               {"XDG_CACHE_HOME", "/cache"}},
       .expected = {.Config = "/cfg/kem", .Data = "/data/kem", .Cache = "/cache/kem"}},
      // A relative or empty value is not a base: HOME's folder is used instead.
      {.env = {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
       .expected = {.Config = "/h/.config/kem",
                    .Data = "/h/.local/share/kem",
                    .Cache = "/h/.cache/kem"}},
      {.env = {}, .expected = {}},
      {.env = {{"HOME", "relative"}}, .expected = {}},
  };
  for (const Case& c : cases) {
    const TUserFolders found = FoldersOf(c.env);
    EXPECT_EQ(found.Config, c.expected.Config);
    EXPECT_EQ(found.Data, c.expected.Data);
    EXPECT_EQ(found.Cache, c.expected.Cache);
  }
}

TEST(UserFolders, MakeUserFolderCreatesParentsAndRefusesTheImpossible) {
  // The process number in the name keeps test runs at the same time out of each other's folders.
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("kem-user-folders-" + std::to_string(::getpid()));
  EXPECT_TRUE(MakeUserFolder(base / "a" / "kem"));
  EXPECT_TRUE(std::filesystem::is_directory(base / "a" / "kem"));
  EXPECT_FALSE(MakeUserFolder({}));
  // A plain file stands where a parent folder would be needed, so nothing can be made below it,
  // not even by root.
  std::FILE* file = std::fopen((base / "plain").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_FALSE(MakeUserFolder(base / "plain" / "kem"));
  std::filesystem::remove_all(base);
}

// Root may write anywhere, so the folder that cannot be written is one that is not there.
TEST(UserFolders, SettingsStayBesideTheProgramOnlyWhereItCanWrite) {
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("kem-settings-folder-" + std::to_string(::getpid()));
  ASSERT_TRUE(MakeUserFolder(base / "build"));
  ASSERT_TRUE(MakeUserFolder(base / "usr" / "bin"));
  ASSERT_TRUE(MakeUserFolder(base / "usr" / "games"));
  // Joining an empty name adds the closing separator, which the folders compared below also carry.
  const std::string writable = (base / "build" / "").string();
  const std::string closed = (base / "gone" / "").string();
  TUserFolders folders;
  folders.Config = base / "config" / "kem";
  EXPECT_EQ(SettingsFolder(writable, folders), writable);
  // Choosing the program's folder must not create the user's folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folders.Config));
  EXPECT_EQ(SettingsFolder(closed, folders), (base / "config" / "kem" / "").string());
  EXPECT_TRUE(std::filesystem::is_directory(folders.Config));
  // These folders exist and can be written here, yet the settings still go to the user's folder.
  for (const char* installed : {"bin", "games"}) {
    EXPECT_EQ(SettingsFolder((base / "usr" / installed / "").string(), folders),
              (base / "config" / "kem" / "").string()) << installed;
  }
  // With no user folder known, the program's folder is given back although it does not exist.
  EXPECT_EQ(SettingsFolder(closed, TUserFolders{}), closed);
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace kem
