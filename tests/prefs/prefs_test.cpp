// The preferences file: parse rules, lookups, setters and the whole-file save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prefs/prefs.h"
#include "support/game_folder.h"

namespace {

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
  struct Case { const char* bytes; std::vector<std::pair<std::string, std::string>> records; };
  const Case cases[] = {
      {"a=b=c\n", {{"a", "c"}}},                       // every '=' restarts the value
      {"flag\n", {{"flag", ""}}},                      // no '=': empty value
      {"=x\n\nk=v\n", {{"k", "v"}}},                   // leading '=' or empty line: no record
      {"k=v\nlast=lost", {{"k", "v"}}},                // no line feed: no record
      {"k=v\r\n", {{"k", "v\r"}}},                     // the carriage return stays in the value
      {"k =v\nk=w\n", {{"k ", "v"}, {"k", "w"}}},      // no trimming: two keys
      {"k=1\nk=2\n", {{"k", "1"}, {"k", "2"}}},        // duplicates kept, first found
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

TEST_F(Preferences, OnlyLinesEndedWithinTheFirst4096BytesLoad) {
  std::string bytes;
  int lines = 0;
  while (bytes.size() < 5000) bytes += "key" + std::to_string(lines++) + "=" + std::string(20, 'v') + "\n";
  load(bytes);
  const std::string first4096 = bytes.substr(0, 4096);
  const uint32_t complete = static_cast<uint32_t>(std::count(first4096.begin(), first4096.end(), '\n'));
  EXPECT_EQ(prefCount(), complete);
  EXPECT_NE(prefFind(("key" + std::to_string(complete - 1)).c_str()), nullptr);
  EXPECT_EQ(prefFind(("key" + std::to_string(complete)).c_str()), nullptr);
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

TEST_F(Preferences, GetIntReadsLikeAScanAndReportsTheKeyNotTheNumber) {
  load("x=x12\nn=12abc\nneg= -7\nbig=300\nwide=4294967297\n");
  struct Case { const char* key; bool found; int32_t value; };
  const Case cases[] = {{"x", true, 99}, {"n", true, 12}, {"neg", true, -7}, {"big", true, 300},
                        {"wide", true, 1}, {"missing", false, 99}};
  for (const Case& c : cases) {
    int32_t value = 99;
    EXPECT_EQ(prefGetInt(c.key, &value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  uint8_t byte = 7;
  EXPECT_TRUE(prefGetByte("big", &byte));
  EXPECT_EQ(byte, 44);
  EXPECT_TRUE(prefGetByte("x", &byte));
  EXPECT_EQ(byte, 44);  // no number: untouched
}

TEST_F(Preferences, SettersChangeInPlaceOrAppendAndSaveReadsBack) {
  load("a=1\nb=2\n");
  ASSERT_TRUE(prefSetInt("a", -5));
  ASSERT_TRUE(prefSetInt("c", 3));
  EXPECT_EQ(keyAt(0), "a");
  EXPECT_EQ(valueAt(0), "-5");
  EXPECT_EQ(keyAt(2), "c");
  ASSERT_TRUE(savePreferences());
  EXPECT_EQ(readFile(file()), "a=-5\nb=2\nc=3\n");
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

// A save that cannot write must keep the old file whole and the store loaded. A folder in the way of the
// file written beside the old one stops even root; a read-only data folder stops everyone else.
TEST_F(Preferences, AFailedSaveKeepsTheOldFileAndTheStore) {
  for (const bool readOnlyFolder : {false, true}) {
    if (readOnlyFolder && geteuid() == 0) continue;  // root writes into read-only folders
    load("keep=me\n");
    ASSERT_TRUE(prefSetText("new", "value"));
    if (readOnlyFolder) {
      ASSERT_EQ(chmod(game.data().c_str(), 0500), 0);
    } else {
      ASSERT_EQ(mkdir((file() + ".new").c_str(), 0700), 0);
    }
    EXPECT_FALSE(savePreferences());
    EXPECT_TRUE(preferencesLoaded());
    EXPECT_EQ(prefCount(), 2u);
    EXPECT_EQ(readFile(file()), "keep=me\n");
    chmod(game.data().c_str(), 0700);
    rmdir((file() + ".new").c_str());
    releasePreferences();
  }
}

TEST_F(Preferences, SaveReplacesTheFileWholeWithNothingLeftBeside) {
  load("a=1\n");
  ASSERT_TRUE(prefSetText("b", "2"));
  ASSERT_TRUE(savePreferences());
  EXPECT_FALSE(fileExists(file() + ".new"));
  EXPECT_EQ(readFile(file()), "a=1\nb=2\n");
}

}  // namespace
