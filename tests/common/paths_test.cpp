// Where the game finds its folders: beside the program, in an installed layout's share folder, in the player's home.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "platform/platform.h"

namespace {

// A scratch tree the cases lay their layouts in, and the environment variables of the player's home, restored after.
class Folders : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/nibbex-folders-XXXXXX";
    root = mkdtemp(pattern);
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved.push_back(value != nullptr ? std::string(value) : std::string("\x01unset"));
    }
  }
  void TearDown() override {
    platform::overrideProgramFile(nullptr);
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    for (int i = 0; i < 2; ++i) {
      if (saved[i] == "\x01unset")
        unsetenv(names[i]);
      else
        setenv(names[i], saved[i].c_str(), 1);
    }
    EXPECT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
  }
  void makeFolders(const std::string& list) {  // space-separated paths under root
    const std::string command = "cd '" + root + "' && mkdir -p " + list;
    EXPECT_EQ(std::system(command.c_str()), 0) << list;
  }
  static std::string folder(bool (*lookup)(char*, size_t)) {
    char path[kPathCapacity] = "untouched";
    return lookup(path, sizeof path) ? path : "refused";
  }
  static bool images(char* buf, size_t capacity) { return folderPath(buf, capacity, kImagesFolder); }
  std::string root;
  std::vector<std::string> saved;
};

// Each layout the game may be run from; ROOT stands for the scratch tree, XDG for the player's data home.
TEST_F(Folders, EachLayoutFindsItsPicturesAndItsDataFolder) {
  struct Case {
    const char* what;
    const char* program;  // under ROOT
    const char* folders;  // made under ROOT beforehand
    const char* images;
    const char* data;
  };
  const Case cases[] = {
      {"the build tree", "game/nibbex", "game/images game/sounds game/data", "ROOT/game/images", "ROOT/game/data"},
      {"an unpacked copy with no data folder", "copy/nibbex", "copy/images copy/sounds", "ROOT/copy/images",
       "XDG/nibbex"},
      {"installed in bin/ and share/nibbex/", "usr/bin/nibbex", "usr/share/nibbex/images usr/share/nibbex/sounds",
       "ROOT/usr/share/nibbex/images", "XDG/nibbex"},
      {"installed in games/ and share/games/nibbex/", "usr/games/nibbex",
       "usr/share/games/nibbex/images usr/share/games/nibbex/sounds", "ROOT/usr/share/games/nibbex/images",
       "XDG/nibbex"},
      {"installed, with a data folder beside the program", "opt/games/nibbex",
       "opt/share/games/nibbex/images opt/games/data", "ROOT/opt/share/games/nibbex/images", "ROOT/opt/games/data"},
      {"pictures beside the program win over a share folder", "both/bin/nibbex",
       "both/bin/images both/share/nibbex/images", "ROOT/both/bin/images", "XDG/nibbex"},
      {"no pictures anywhere: named beside the program", "bare/bin/nibbex", "bare/bin", "ROOT/bare/bin/images",
       "XDG/nibbex"},
  };
  setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    makeFolders(c.folders);
    platform::overrideProgramFile((root + "/" + c.program).c_str());
    auto expand = [&](std::string text) {
      if (text.rfind("ROOT", 0) == 0) text.replace(0, 4, root);
      if (text.rfind("XDG", 0) == 0) text.replace(0, 3, root + "/xdg");
      return text;
    };
    EXPECT_EQ(folder(images), expand(c.images));
    EXPECT_EQ(folder(dataFolderPath), expand(c.data));
  }
}

// The player's data home as the desktop's convention has it: an absolute XDG_DATA_HOME, else ~/.local/share, from
// HOME or, without a usable HOME, from the account.
TEST_F(Folders, ThePlayersDataHomeFollowsTheDesktopsConvention) {
  const struct passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  const std::string accountHome = account->pw_dir;
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string data;
  };
  const Case cases[] = {
      {"/srv/ann/data", "/home/ann", "/srv/ann/data/nibbex"},
      {"/srv/ann/data/", "/home/ann", "/srv/ann/data/nibbex"},
      {nullptr, "/home/ann", "/home/ann/.local/share/nibbex"},
      {"", "/home/ann", "/home/ann/.local/share/nibbex"},
      {"relative/data", "/home/ann/", "/home/ann/.local/share/nibbex"},  // relative: passed over
      {nullptr, "/", "/.local/share/nibbex"},
      {nullptr, nullptr, accountHome + "/.local/share/nibbex"},
      {nullptr, "not/absolute", accountHome + "/.local/share/nibbex"},
  };
  platform::overrideProgramFile((root + "/nibbex").c_str());  // and no data folder beside it
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                 " HOME=" + (c.home ? c.home : "(unset)"));
    if (c.xdg != nullptr)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    if (c.home != nullptr)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(folder(dataFolderPath), c.data);
  }
}

// A data home too long for the system's paths is refused, never cut; one that fits to the last character is kept.
TEST_F(Folders, AnOverlongDataHomeIsRefused) {
  platform::overrideProgramFile((root + "/nibbex").c_str());
  const std::string fits = "/" + std::string(kPathCapacity - 2 - std::strlen(kUserDataFolder), 'h');
  setenv("XDG_DATA_HOME", fits.c_str(), 1);
  EXPECT_EQ(folder(dataFolderPath), fits + kUserDataFolder);
  setenv("XDG_DATA_HOME", (fits + "h").c_str(), 1);
  errno = 0;
  EXPECT_EQ(folder(dataFolderPath), "refused");
  EXPECT_EQ(errno, ENAMETOOLONG);
  char small[8] = "intact";
  setenv("XDG_DATA_HOME", "/srv", 1);
  EXPECT_FALSE(dataFolderPath(small, sizeof small));  // "/srv/nibbex" needs 12 bytes
  EXPECT_STREQ(small, "intact");
}

}  // namespace
