// The preferences file: parse rules, lookups, setters and the whole-file save.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/paths.h"
#include "prefs/prefs.h"
#include "platform/replace.h"
#include "support/game_folder.h"
#include "support/hostile.h"
#include "support/lookups.h"

namespace {

// The names in a folder, sorted and joined by spaces.
std::string folderNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing))
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    closedir(listing);
  }
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override { releasePreferences(); }
  void TearDown() override { releasePreferences(); }
  std::string file() const { return game.data() + "/preferences.ini"; }
  void load(const std::string& bytes) {
    writeFile(file(), bytes);
    releasePreferences();
    ASSERT_TRUE(loadPreferences());
  }
  std::string keyAt(uint32_t i) const { return prefAt(i)->key; }
  std::string valueAt(uint32_t i) const { return prefAt(i)->value; }
  ScratchGame game;
};

TEST_F(Preferences, TwoLinesLoadInOrderAndSaveTheSameBytes) {
  const std::string bytes = "Sound Volume=30\nMusic Volume=128\n";
  load(bytes);
  ASSERT_EQ(prefCount(), 2u);
  EXPECT_EQ(keyAt(0), "Sound Volume");
  EXPECT_EQ(valueAt(1), "128");
  ASSERT_TRUE(savePreferences());
  EXPECT_FALSE(preferencesLoaded());
  EXPECT_EQ(readFile(file()), bytes);
}

TEST_F(Preferences, LineRules) {
  struct Case {
    const char* bytes;
    std::vector<std::pair<std::string, std::string>> records;
  };
  const Case cases[] = {
      {"a=b=c\n", {{"a", "c"}}},                   // every '=' restarts the value
      {"flag\n", {{"flag", ""}}},                  // no '=': empty value
      {"=x\n\nk=v\n", {{"k", "v"}}},               // leading '=' or empty line: no record
      {"k=v\nlast=lost", {{"k", "v"}}},            // no line feed: no record
      {"k=v\r\n", {{"k", "v"}}},                   // a CR LF line end reads as a line feed
      {"k=v\rw\n", {{"k", "v\rw"}}},               // a carriage return elsewhere stays in the value
      {"k =v\nk=w\n", {{"k ", "v"}, {"k", "w"}}},  // no trimming: two keys
      {"k=1\nk=2\n", {{"k", "1"}, {"k", "2"}}},    // duplicates kept, first found
  };
  for (const Case& c : cases) {
    load(c.bytes);
    ASSERT_EQ(prefCount(), c.records.size()) << c.bytes;
    for (uint32_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(keyAt(i), c.records[i].first) << c.bytes;
      EXPECT_EQ(valueAt(i), c.records[i].second) << c.bytes;
    }
  }
  char value[64];
  ASSERT_TRUE(prefGetText("k", value));
  EXPECT_STREQ(value, "1");
}

// Numbered lines key0=..., key1=..., up to at least `size` bytes.
std::string numberedLines(size_t size, uint32_t* count) {
  std::string bytes;
  for (*count = 0; bytes.size() < size; ++*count)
    bytes += "key" + std::to_string(*count) + "=" + std::string(20, 'v') + "\n";
  return bytes;
}

// The file is read whole up to its cap, so the game's own keys, saved after lines added by hand, survive however
// many such lines come first; only lines ended within the cap make records.
TEST_F(Preferences, TheWholeFileLoadsUpToTheReadLimit) {
  uint32_t handLines = 0;
  load(numberedLines(6000, &handLines) + "Sound Volume=66\nhof-0-name=KEEP\n");
  EXPECT_EQ(prefCount(), handLines + 2);
  int32_t volume = 0;
  EXPECT_TRUE(prefGetInt("Sound Volume", &volume));
  EXPECT_EQ(volume, 66);
  char name[kPrefFieldSize] = {};
  EXPECT_TRUE(prefGetText("hof-0-name", name));
  EXPECT_STREQ(name, "KEEP");

  uint32_t lines = 0;
  const std::string bytes = numberedLines(kPrefReadLimit + 1000, &lines);
  load(bytes);
  const std::string read = bytes.substr(0, kPrefReadLimit);
  const uint32_t complete = static_cast<uint32_t>(std::count(read.begin(), read.end(), '\n'));
  ASSERT_LT(complete, lines);
  EXPECT_EQ(prefCount(), complete);
  EXPECT_EQ(keyAt(complete - 1), "key" + std::to_string(complete - 1));
}

// A save must never delete what the load did not read: a file longer than the read limit, or one that is there
// but cannot be read, is left byte for byte as it was, whatever the store holds by then.
TEST_F(Preferences, AFileNotReadWholeIsNeverWrittenBack) {
  uint32_t lines = 0;
  const std::string full = numberedLines(kPrefReadLimit - 40, &lines);
  const std::string atTheLimit = full + std::string(kPrefReadLimit - full.size() - 1, 'x') + "\n";
  struct Case {
    const char* what;
    std::string bytes;  // the file, or a folder in its place when empty
    mode_t mode;
    PrefFileState state;
    int error;
  };
  const Case cases[] = {
      {"exactly at the limit", atTheLimit, 0644, PrefFileState::READ_WHOLE, 0},
      {"one byte over the limit", atTheLimit + "k", 0644, PrefFileState::TOO_LONG, 0},
      {"a megabyte over the limit", atTheLimit + atTheLimit, 0644, PrefFileState::TOO_LONG, 0},
      {"a folder in its place", "", 0755, PrefFileState::UNREADABLE, EISDIR},
      {"private to someone else", "Sound Volume=5\n", 0000, PrefFileState::UNREADABLE, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mode == 0000 && geteuid() == 0) continue;  // root reads it all the same
    if (c.bytes.empty()) {
      ASSERT_EQ(mkdir(file().c_str(), c.mode), 0);
    } else {
      writeFile(file(), c.bytes);
      ASSERT_EQ(chmod(file().c_str(), c.mode), 0);
    }
    releasePreferences();
    ASSERT_TRUE(loadPreferences());
    int error = -1;
    EXPECT_EQ(preferencesFileState(&error), c.state);
    if (c.state == PrefFileState::UNREADABLE) {
      EXPECT_EQ(error, c.error);
    }
    ASSERT_TRUE(prefSetInt("Sound Volume", 99));
    EXPECT_TRUE(savePreferences());
    if (c.state == PrefFileState::READ_WHOLE) {
      EXPECT_FALSE(preferencesLoaded());
      const std::string saved = readFile(file());
      EXPECT_TRUE(saved.compare(0, full.size(), full) == 0) << "the lines within the limit were not written back";
      EXPECT_EQ(saved.substr(saved.size() - 16), "Sound Volume=99\n");
    } else {
      EXPECT_TRUE(preferencesLoaded()) << "the store stays";
      chmod(file().c_str(), 0644);
      if (!c.bytes.empty()) {
        EXPECT_TRUE(readFile(file()) == c.bytes) << "the file changed";
      }
    }
    rmdir(file().c_str());
    std::remove(file().c_str());
  }
}

// What a save reads again to keep what another copy of the game wrote: the file as it is now, the first line of
// each key, the store untouched; nothing when the file is missing or cannot be read whole.
TEST_F(Preferences, PeekReadsTheFileAsItIsNowAndLeavesTheStoreAlone) {
  load("a=1\n");
  writeFile(file(), "b=3\na=2\nb=4\nlast=no line feed");
  PreferenceRecord records[] = {{"a", "?"}, {"b", "?"}, {"c", "?"}, {"last", "?"}};
  bool found[4] = {false, false, true, true};
  ASSERT_TRUE(prefPeekFile(records, found, 4));
  const char* values[] = {"2", "3", "?", "?"};
  const bool wasFound[] = {true, true, false, false};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(records[i].value, values[i]) << records[i].key;
    EXPECT_EQ(found[i], wasFound[i]) << records[i].key;
  }
  ASSERT_EQ(prefCount(), 1u);
  EXPECT_EQ(valueAt(0), "1");
  for (const std::string& bytes : {std::string(), std::string(kPrefReadLimit, '\n') + "a=5\n"}) {
    if (bytes.empty()) {
      std::remove(file().c_str());
    } else {
      writeFile(file(), bytes);
    }
    records[0].value[0] = '\0';
    EXPECT_FALSE(prefPeekFile(records, found, 4)) << bytes.size() << " bytes";
    EXPECT_STREQ(records[0].value, "") << bytes.size() << " bytes";
  }
}

// Start-up tells the player when nothing can be saved: the folder the file lands in (through its links) must let
// the game make files there, for root too.
TEST_F(Preferences, TheFolderThatHoldsTheFileMustBeWritable) {
  const std::string data = game.data();
  struct Case {
    const char* what;
    const char* link;  // what preferences.ini links to, if anything
    bool removeData, readOnly;
    bool writable;
    int error;
    std::string folder;
  };
  const Case cases[] = {
      {"the data folder", nullptr, false, false, true, 0, data},
      {"a link into a folder that is not there", "gone/settings.ini", false, false, false, ENOENT, data + "/gone"},
      // Then the player's own folder is used, and here none can be made there.
      {"no data folder", nullptr, true, false, false, ENOTDIR, game.root + "/not-a-folder/nibbex"},
      {"a read-only data folder", nullptr, false, true, false, EACCES, data},
  };
  writeFile(game.root + "/not-a-folder", "");
  setenv("XDG_DATA_HOME", (game.root + "/not-a-folder").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.readOnly && geteuid() == 0) continue;  // root writes into read-only folders
    if (c.link != nullptr) {
      ASSERT_EQ(symlink(c.link, file().c_str()), 0);
    }
    if (c.removeData) {
      ASSERT_EQ(rmdir(data.c_str()), 0);
    }
    if (c.readOnly) {
      ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    }
    char folder[kPathCapacity] = "";
    errno = 0;
    EXPECT_EQ(preferencesFolderWritable(folder), c.writable);
    if (!c.writable) {
      EXPECT_EQ(errno, c.error);
    }
    EXPECT_EQ(folder, c.folder);
    chmod(data.c_str(), 0755);
    mkdir(data.c_str(), 0755);
    std::remove(file().c_str());
  }
  unsetenv("XDG_DATA_HOME");
}

TEST_F(Preferences, OverlongKeysAndValuesAreCutAt63) {
  const std::string longKey(100, 'k'), longValue(200, 'v');
  load(longKey + "=" + longValue + "\n");
  ASSERT_EQ(prefCount(), 1u);
  EXPECT_EQ(keyAt(0), std::string(63, 'k'));
  EXPECT_EQ(valueAt(0), std::string(63, 'v'));
  ASSERT_TRUE(prefSetText(longKey.c_str(), "x"));  // the cut key names the same record
  EXPECT_EQ(prefCount(), 1u);
  EXPECT_EQ(valueAt(0), "x");
  char text[kPrefFieldSize] = {};
  ASSERT_TRUE(prefGetText(longKey.c_str(), text));  // and getters find it by the same long key
  EXPECT_STREQ(text, "x");
  const std::string stem(63, 'q');
  ASSERT_TRUE(prefSetInt((stem + "-int").c_str(), 7));  // a new long key is stored cut ...
  EXPECT_EQ(keyAt(1), stem);
  int32_t number = 0;
  ASSERT_TRUE(prefGetInt((stem + "-other").c_str(), &number));  // ... so keys sharing 63 characters share it
  EXPECT_EQ(number, 7);
  EXPECT_FALSE(prefGetText(std::string(62, 'k').c_str(), text));  // a shorter prefix is another key
  ASSERT_EQ(prefCount(), 2u);
  ASSERT_TRUE(prefSetText("short", longValue.c_str()));
  EXPECT_EQ(valueAt(2), std::string(63, 'v'));
}

// One reader for every number, the same on the desktop and the page (where `long` has 32 bits): white space, a
// sign, digits, and a number out of range counts as the nearest in range, however many digits it has.
TEST(NumberReader, ReadsLikeAScanAndTakesANumberOutOfRangeToTheNearestEnd) {
  constexpr uint32_t kTop = 4294967295u;
  struct Case {
    const char* text;
    uint32_t low, high;
    bool read;
    uint32_t value;
  };
  const Case cases[] = {
      {"x12", 0, kTop, false, 99},
      {"", 0, kTop, false, 99},
      {"- 5", 0, kTop, false, 99},
      {"12abc", 0, kTop, true, 12},
      {" \t+7", 0, kTop, true, 7},
      {"4294967295", 0, kTop, true, kTop},  // the top score, above what a 32-bit long holds
      {"2147483648", 0, kTop, true, 2147483648u},
      {"4294967296", 0, kTop, true, kTop},  // one over the top: the top, not 0
      {"99999999999999999999999999999999999999999999999999", 0, kTop, true, kTop},
      {"-1", 0, kTop, true, 0},
      {"-99999999999999999999999999999999999999999999999999", 0, kTop, true, 0},
      {"300", 0, 255, true, 255},  // not the low 8 bits, 44
      {"-7", 0, 255, true, 0},
      {"000000000000000000000000000000000000000000000000042", 0, 255, true, 42},
      {"129", 0, 128, true, 128},
      {"5", 10, 20, true, 10},
  };
  for (const Case& c : cases) {
    uint32_t value = 99;
    EXPECT_EQ(prefParseNumber(c.text, c.low, c.high, &value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text << " in " << c.low << ".." << c.high;
  }
}

// The getters read by the same rule and report the key, not the number.
TEST_F(Preferences, NumberGettersReportTheKeyNotTheNumber) {
  load("x=x12\nneg= -7\nbig=300\nwide=4294967297\ntop=200\n");
  struct Case {
    const char* key;
    bool found;
    int32_t value;  // in -10..10
    uint8_t byte;   // in 0..255, 7 before
  };
  const Case cases[] = {{"x", true, 99, 7},      {"neg", true, -7, 0},   {"big", true, 10, 255},
                        {"wide", true, 10, 255}, {"top", true, 10, 200}, {"missing", false, 99, 7}};
  for (const Case& c : cases) {
    int32_t value = 99;
    uint8_t byte = 7;
    EXPECT_EQ(prefGetIntInRange(c.key, -10, 10, &value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
    EXPECT_EQ(prefGetByte(c.key, &byte), c.found) << c.key;
    EXPECT_EQ(byte, c.byte) << c.key;
  }
}

TEST_F(Preferences, SettersChangeInPlaceOrAppendAndSaveReadsBack) {
  load("a=1\nb=2\n");
  ASSERT_TRUE(prefSetInt("a", -5));
  ASSERT_TRUE(prefSetInt("c", 3));
  ASSERT_TRUE(prefSetInt("d", 4294967295u));  // the top score in its own digits
  EXPECT_EQ(keyAt(0), "a");
  EXPECT_EQ(valueAt(0), "-5");
  EXPECT_EQ(keyAt(2), "c");
  ASSERT_TRUE(savePreferences());
  EXPECT_EQ(readFile(file()), "a=-5\nb=2\nc=3\nd=4294967295\n");
  int32_t value = 0;
  EXPECT_TRUE(prefGetInt("c", &value));  // reads the file again
  EXPECT_EQ(value, 3);
}

TEST_F(Preferences, EmptyStoreLeavesTheFileAlone) {
  load("not a record");
  EXPECT_EQ(prefCount(), 0u);
  ASSERT_TRUE(savePreferences());
  EXPECT_EQ(readFile(file()), "not a record");
}

TEST_F(Preferences, MissingFileOrFolderGivesDefaults) {
  int32_t value = 5;
  EXPECT_FALSE(prefGetInt("Sound Volume", &value));
  EXPECT_EQ(value, 5);
  ASSERT_EQ(rmdir(game.data().c_str()), 0);
  releasePreferences();
  EXPECT_TRUE(loadPreferences());
  EXPECT_EQ(prefCount(), 0u);
}

// A save that cannot write must keep the old file whole and the store loaded. A read-only data folder or file stops
// everyone but root; a folder put in the file's place since it was read stops root too, and stays.
TEST_F(Preferences, AFailedSaveKeepsTheOldFileAndTheStore) {
  enum Block { READ_ONLY_FOLDER, READ_ONLY_FILE, FOLDER_IN_PLACE };
  for (const Block block : {READ_ONLY_FOLDER, READ_ONLY_FILE, FOLDER_IN_PLACE}) {
    if (block != FOLDER_IN_PLACE && geteuid() == 0) continue;  // root writes into read-only folders and files
    load("keep=me\n");
    ASSERT_TRUE(prefSetText("new", "value"));
    const bool blocked = block == READ_ONLY_FOLDER ? chmod(game.data().c_str(), 0500) == 0
                         : block == READ_ONLY_FILE ? chmod(file().c_str(), 0400) == 0
                                                   : unlink(file().c_str()) == 0 && mkdir(file().c_str(), 0700) == 0;
    ASSERT_TRUE(blocked) << block;
    errno = 0;
    EXPECT_FALSE(savePreferences()) << block;
    EXPECT_EQ(errno, block == FOLDER_IN_PLACE ? EISDIR : EACCES) << block << ": the system's reason, for the message";
    EXPECT_TRUE(preferencesLoaded());
    EXPECT_EQ(prefCount(), 2u);
    struct stat info;
    if (block == FOLDER_IN_PLACE)
      EXPECT_TRUE(stat(file().c_str(), &info) == 0 && S_ISDIR(info.st_mode)) << "the folder in the file's place went";
    else
      EXPECT_EQ(readFile(file()), "keep=me\n") << block;
    chmod(game.data().c_str(), 0700);
    chmod(file().c_str(), 0600);
    rmdir(file().c_str());
    releasePreferences();
  }
}

// The save replaces what the name leads to: through a symbolic link (or a chain of them, relative or absolute,
// or one whose target does not exist yet) the target gets the new text and the link stays; the file keeps its
// permission bits, even ones wider than the creation mask allows.
TEST_F(Preferences, SaveReplacesALinksTargetAndKeepsThePermissionBits) {
  const std::string elsewhere = game.root + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((game.data() + "/store").c_str(), 0755), 0);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link -> what it points at, made in this order
    std::string target;                                      // the file the text must land in
    bool targetExists;
    mode_t mode;
  };
  const std::string data = game.data();
  const Case cases[] = {
      {"plain file, private", {}, data + "/preferences.ini", true, 0600},
      {"plain file, group-writable", {}, data + "/preferences.ini", true, 0664},
      {"relative link", {{data + "/preferences.ini", "store/settings.ini"}}, data + "/store/settings.ini", true, 0640},
      {"chain of an absolute and a relative link",
       {{data + "/preferences.ini", elsewhere + "/hop"}, {elsewhere + "/hop", "settings.ini"}},
       elsewhere + "/settings.ini",
       true,
       0604},
      {"link to a file not made yet",
       {{data + "/preferences.ini", "store/later.ini"}},
       data + "/store/later.ini",
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.targetExists) {
      writeFile(c.target, "a=1\n");
      ASSERT_EQ(chmod(c.target.c_str(), c.mode), 0);
    }
    for (const auto& link : c.links) ASSERT_EQ(symlink(link.second.c_str(), link.first.c_str()), 0);
    releasePreferences();
    ASSERT_TRUE(prefSetText("b", "2"));
    ASSERT_TRUE(savePreferences());
    EXPECT_EQ(readFile(c.target), c.targetExists ? "a=1\nb=2\n" : "b=2\n");
    for (const auto& link : c.links) {
      char pointsAt[256] = {};
      EXPECT_GT(readlink(link.first.c_str(), pointsAt, sizeof pointsAt - 1), 0) << link.first << " is no link now";
      EXPECT_EQ(pointsAt, link.second);
    }
    struct stat info;
    ASSERT_EQ(stat(c.target.c_str(), &info), 0);
    if (c.targetExists) {
      EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
    for (const std::string& folder : {data, data + "/store", elsewhere})
      for (const char* name : {"/preferences.ini.new", "/settings.ini.new", "/later.ini.new", "/hop.new"})
        EXPECT_FALSE(fileExists(folder + name)) << folder + name;
    for (const auto& link : c.links) std::remove(link.first.c_str());
    std::remove(c.target.c_str());
  }
}

// Nothing is left beside the file, whatever name the save wrote it under.
TEST_F(Preferences, SaveReplacesTheFileWholeWithNothingLeftBeside) {
  load("a=1\n");
  ASSERT_TRUE(prefSetText("b", "2"));
  ASSERT_TRUE(savePreferences());
  EXPECT_EQ(folderNames(game.data()), "preferences.ini");
  EXPECT_EQ(readFile(file()), "a=1\nb=2\n");
}

// A device, a FIFO, a socket or a link to one at the file's name is never waited on: the store loads empty, the
// file counts as unreadable with what stands there for the reason, and no save replaces it. A link planted where
// saves used to write beside the file leads nowhere: the save writes a file of its own.
TEST_F(Preferences, AFileThatIsNoRegularFileIsNeitherWaitedOnNorReplaced) {
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    if (!plantHostile(kind, file())) continue;
    releasePreferences();
    ASSERT_TRUE(loadPreferences());
    int error = 0;
    EXPECT_EQ(preferencesFileState(&error), PrefFileState::UNREADABLE);
    EXPECT_STREQ(platform::fileError(error), hostileSaid(kind));
    ASSERT_TRUE(prefSetText("Sound Volume", "9"));
    EXPECT_TRUE(savePreferences());  // true: a file not read whole is left alone
    EXPECT_TRUE(hostileStillThere(kind, file()));
    std::remove(file().c_str());
    std::remove((file() + ".fifo").c_str());
  }
  const std::string victim = game.root + "/victim";
  writeFile(victim, "victim\n");
  plantSideLink(file(), victim);
  load("a=1\n");
  ASSERT_TRUE(savePreferences());
  EXPECT_EQ(readFile(file()), "a=1\n");
  EXPECT_EQ(readFile(victim), "victim\n") << "the planted link redirected the save";
}

}  // namespace
