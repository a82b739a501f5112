// The preferences of a game with no data folder beside it: kept in the player's own folder, made on the first save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/paths.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"
#include "support/lookups.h"

namespace {

// A game folder without data/, and XDG_DATA_HOME pointed into the scratch folder (restored after).
class PlayerFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    releasePreferences();
    ASSERT_EQ(rmdir(game.data().c_str()), 0);
    const char* value = std::getenv("XDG_DATA_HOME");
    saved = value != nullptr ? value : "";
    hadValue = value != nullptr;
  }
  void TearDown() override {
    releasePreferences();
    if (hadValue)
      setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  ScratchGame game;
  std::string saved;
  bool hadValue = false;
};

std::string modeOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return "missing";
  char octal[8];
  std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(info.st_mode & 0777));
  return octal;
}

// The first save makes the folder and the missing ones above it, private to the player, and the next start reads
// the file back; where no folder can be made, nothing is made, the save says why, and a later start finds the
// defaults. A folder above that is a file stands for any folder the player may not write (root may write them all).
TEST_F(PlayerFolder, TheFirstSaveMakesTheFolderOrSaysWhyItCannot) {
  struct Case {
    const char* what;
    const char* dataHome;  // XDG_DATA_HOME under the scratch folder
    const char* file;      // a plain file laid there first ("" for none)
    const char* made;      // the topmost folder the save makes, private to the player
    bool saved;
    int error;
  };
  const Case cases[] = {
      {"three folders to make", "/home/.local/share", "", "/home/.local", true, 0},
      {"the data home there already", "/home", "", "/home/nibbex", true, 0},
      {"a file where a folder should be", "/home/.local/share", "/home/.local", "", false, ENOTDIR},
      {"the player's folder itself a file", "/home", "/home/nibbex", "", false, ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string home = game.root + c.dataHome, folder = home + "/nibbex";
    ASSERT_EQ(std::system(("rm -rf '" + game.root + "/home' && mkdir '" + game.root + "/home'").c_str()), 0);
    if (c.file[0] != '\0') writeFile(game.root + c.file, "not a folder");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    char named[kPathCapacity] = "";
    bool missing = false;
    errno = 0;
    EXPECT_EQ(preferencesFolderWritable(named, &missing), c.saved);
    if (!c.saved) {
      EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(named, folder);
    EXPECT_EQ(missing, c.file != std::string("/home/nibbex"));
    ASSERT_TRUE(prefSetInt("Sound Volume", 42));
    errno = 0;
    EXPECT_EQ(savePreferences(), c.saved);
    if (c.saved) {
      EXPECT_EQ(readFile(folder + "/preferences.ini"), "Sound Volume=42\n");
      EXPECT_EQ(modeOf(folder), "700");
      EXPECT_EQ(modeOf(game.root + c.made), "700");
    } else {
      EXPECT_EQ(errno, c.error);
      EXPECT_EQ(modeOf(game.root + "/home/.local/share"), "missing");
      EXPECT_EQ(readFile(game.root + c.file), "not a folder");
    }
    releasePreferences();
    int32_t volume = 0;
    EXPECT_EQ(prefGetInt("Sound Volume", &volume), c.saved);
    EXPECT_EQ(volume, c.saved ? 42 : 0);
    releasePreferences();
  }
}

// A folder of the player's own that holds a file but cannot be written (a player's, not root's, rule): the save
// fails and the file keeps every byte.
TEST_F(PlayerFolder, AReadOnlyFolderKeepsItsFileAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the end-to-end test runs this as nobody";
  const std::string folder = game.root + "/home/nibbex", stored = "Sound Volume=7\nhof-0-name=KEEPME\n";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  writeFile(folder + "/preferences.ini", stored);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  setenv("XDG_DATA_HOME", (game.root + "/home").c_str(), 1);
  EXPECT_FALSE(preferencesFolderWritable());
  ASSERT_TRUE(prefSetInt("Sound Volume", 99));
  EXPECT_FALSE(savePreferences());
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(readFile(folder + "/preferences.ini"), stored);
  chmod(folder.c_str(), 0755);
}

}  // namespace
