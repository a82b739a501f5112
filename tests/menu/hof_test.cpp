// The hall of fame: qualifying, inserting, reading each stored key on its own, and writing all 21 keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "menu/hof.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"

namespace {

struct Expected {
  std::string name;
  unsigned level;
  unsigned score;
};

const std::vector<Expected> kBuiltIn = {{"VERKO", 1, 5000},  {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400},
                                        {"FLOBIX", 1, 4300}, {"DELK", 1, 4200},  {"MORVINE", 1, 4100},
                                        {"PEZA", 1, 4000}};

void expectTable(const std::vector<Expected>& expected, const std::string& what) {
  for (int i = 0; i < kHallOfFameSize; ++i) {
    EXPECT_EQ(hallOfFame[i].name, expected[i].name) << what << ", entry " << i;
    EXPECT_EQ(hallOfFame[i].level, expected[i].level) << what << ", entry " << i;
    EXPECT_EQ(hallOfFame[i].score, expected[i].score) << what << ", entry " << i;
  }
}

class HallOfFame : public ::testing::Test {
 protected:
  void SetUp() override { loadFrom(""); }
  void TearDown() override {
    releasePreferences();
    std::remove(file().c_str());
    loadHallOfFame();
  }
  std::string file() const { return game.data() + "/preferences.ini"; }
  // A fresh start-up read of the hall of fame from the given preferences file.
  void loadFrom(const std::string& bytes) {
    writeFile(file(), bytes);
    releasePreferences();
    loadHallOfFame();
  }
  ScratchGame game;
};

TEST_F(HallOfFame, InsertTakesTheFirstStrictlyLowerPlace) {
  struct Case {
    uint32_t score;
    bool qualifies;
    std::vector<Expected> table;
  };
  const Case cases[] = {
      {4000, false, kBuiltIn},  // equal to the lowest: no place
      {4001, true, {{"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
                    {"DELK", 1, 4200}, {"MORVINE", 1, 4100}, {"NEW", 9, 4001}}},
      {5000, true, {{"VERKO", 1, 5000}, {"NEW", 9, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400},
                    {"FLOBIX", 1, 4300}, {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},  // equal scores go below
      {5001, true, {{"NEW", 9, 5001}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400},
                    {"FLOBIX", 1, 4300}, {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {4294967295u, true, {{"NEW", 9, 4294967295u}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400},
                           {"FLOBIX", 1, 4300}, {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},  // compared unsigned
  };
  for (const Case& c : cases) {
    loadHallOfFame();
    const std::string what = "score " + std::to_string(c.score);
    EXPECT_EQ(hofQualifies(c.score), c.qualifies) << what;
    hofInsert("NEW", 9, c.score);
    expectTable(c.table, what);
  }
}

TEST_F(HallOfFame, StoredTablesOutOfOrderAreTakenAsTheyAre) {
  loadFrom("hof-0-score=10\n");  // entry 0 now the lowest
  EXPECT_TRUE(hofQualifies(11));
  hofInsert("TOP", 2, 11);
  EXPECT_STREQ(hallOfFame[0].name, "TOP");
  EXPECT_EQ(hallOfFame[1].score, 10u);
  EXPECT_STREQ(hallOfFame[6].name, "MORVINE");
}

TEST_F(HallOfFame, EachStoredKeyIsReadOnItsOwn) {
  struct Case {
    const char* file;
    int entry;
    Expected changed;
  };
  const Case cases[] = {
      {"hof-3-score=9999\n", 3, {"FLOBIX", 1, 9999}},
      {"hof-0-name=ZED\n", 0, {"ZED", 1, 5000}},
      {"hof-6-level=17\n", 6, {"PEZA", 17, 4000}},
      {"hof-5-level=300\n", 5, {"MORVINE", 44, 4100}},                // low 8 bits
      {"hof-2-score=x12\n", 2, {"TANDRUM", 1, 4400}},                 // no number: the built-in value stays
      {"hof-4-name=\n", 4, {"", 1, 4200}},                            // present but empty
      {"hof-1-name=ABCDEFGHIJKLMNO\n", 1, {"ABCDEFGHIJKLMNO", 1, 4500}},  // 15 characters fit whole
      {"hof-1-name=ABCDEFGHIJKLMNOPQRS\n", 1, {"ABCDEFGHIJKLMNO", 1, 4500}},  // longer names are cut to 15
      {"hof-7-score=1\nHof-2-score=1\nhof-2-score =1\n", 0, {"VERKO", 1, 5000}},  // no such entry or key
  };
  for (const Case& c : cases) {
    loadFrom(c.file);
    std::vector<Expected> expected = kBuiltIn;
    expected[c.entry] = c.changed;
    expectTable(expected, c.file);
  }
  loadFrom("hof-2-name=AL\nhof-2-level=3\nhof-2-score=77\nhof-0-score=1\n");
  std::vector<Expected> expected = kBuiltIn;
  expected[2] = {"AL", 3, 77};
  expected[0].score = 1;
  expectTable(expected, "a whole entry and one more score");
  // A new start-up read starts again from the built-in entries.
  hofInsert("GONE", 1, 999999);
  loadFrom("");
  expectTable(kBuiltIn, "no keys");
}

TEST_F(HallOfFame, SaveWritesAllTwentyOneKeysOverTheOldOnes) {
  loadFrom("Sound Volume=55\nhof-4-name=OLDER\nhof-3-level=4\n");
  hofInsert("NEWBIE", 12, 4250);  // between FLOBIX (4300) and DELK (4200): position 4
  saveHallOfFame();
  ASSERT_TRUE(savePreferences());
  const char* names[] = {"VERKO", "BIMSA", "TANDRUM", "FLOBIX", "NEWBIE", "OLDER", "MORVINE"};
  const unsigned levels[] = {1, 1, 1, 4, 12, 1, 1};
  const unsigned scores[] = {5000, 4500, 4400, 4300, 4250, 4200, 4100};
  std::string text = readFile(file());
  for (int d = 0; d < kHallOfFameSize; ++d) {
    const std::string prefix = "hof-" + std::to_string(d) + "-";
    const std::vector<std::string> lines = {prefix + "name=" + names[d] + "\n",
                                            prefix + "level=" + std::to_string(levels[d]) + "\n",
                                            prefix + "score=" + std::to_string(scores[d]) + "\n"};
    for (const std::string& line : lines) {
      const size_t at = text.find(line);
      EXPECT_NE(at, std::string::npos) << line;
      EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "twice: " << line;
    }
  }
  // Keys already in the file are changed in place; the new ones follow.
  const std::string head = "Sound Volume=55\nhof-4-name=NEWBIE\nhof-3-level=4\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);  // 21 keys and the volume, nothing else
  // And the file reads back into the same table.
  loadFrom(text);
  for (int d = 0; d < kHallOfFameSize; ++d) EXPECT_EQ(hallOfFame[d].score, scores[d]);
}

TEST(RecordsPage, ScoresEndTwentyPixelsInsideThePicture) {
  EXPECT_EQ(recordsScoreX(227, 0), 213);
  EXPECT_EQ(recordsScoreX(227, 24), 189);
  EXPECT_EQ(recordsScoreX(200, 24), 162);
}

}  // namespace
