// The hall of fame: qualifying, inserting, reading each stored key on its own and putting the table in order,
// the record that waits for its name, in the table and in the saves made while it waits, writing all 21 keys, and
// the records file that carries them to another copy of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "menu/buttons.h"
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

// A table as the read puts it: highest score first, equal scores in their order.
std::vector<Expected> inOrder(std::vector<Expected> table) {
  std::stable_sort(table.begin(), table.end(), [](const Expected& a, const Expected& b) { return a.score > b.score; });
  return table;
}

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
  // Whole hall-of-fame tables, laid out as they read.
  // clang-format off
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
  // clang-format on
  for (const Case& c : cases) {
    loadHallOfFame();
    const std::string what = "score " + std::to_string(c.score);
    EXPECT_EQ(hofQualifies(c.score), c.qualifies) << what;
    hofInsert("NEW", 9, c.score);
    expectTable(c.table, what);
  }
}

// A file edited by hand may list the scores in any order: read, the table stands highest first, equal scores in
// the file's order, each entry whole; so a new record pushes out the lowest, and the best stands on top.
TEST_F(HallOfFame, ATableReadOutOfOrderIsPutInOrder) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<Expected> table;
  };
  std::string rising;
  for (int d = 0; d < kHallOfFameSize; ++d)
    rising += "hof-" + std::to_string(d) + "-name=R" + std::to_string(d) + "\nhof-" + std::to_string(d) +
              "-level=" + std::to_string(d) + "\nhof-" + std::to_string(d) + "-score=" + std::to_string(100 * d + 100) +
              "\n";
  // clang-format off
  const Case cases[] = {
      {"scores in rising order", rising,
       {{"R6", 6, 700}, {"R5", 5, 600}, {"R4", 4, 500}, {"R3", 3, 400}, {"R2", 2, 300}, {"R1", 1, 200},
        {"R0", 0, 100}}},
      {"one low score on top", "hof-0-score=10\n",
       {{"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300}, {"DELK", 1, 4200}, {"MORVINE", 1, 4100},
        {"PEZA", 1, 4000}, {"VERKO", 1, 10}}},
      {"equal scores keep the file's order", "hof-1-score=4000\nhof-3-score=4000\nhof-0-score=4000\n",
       {{"TANDRUM", 1, 4400}, {"DELK", 1, 4200}, {"MORVINE", 1, 4100}, {"VERKO", 1, 4000}, {"BIMSA", 1, 4000},
        {"FLOBIX", 1, 4000}, {"PEZA", 1, 4000}}},
      {"the top score, above any signed 32-bit number", "hof-6-score=4294967295\n",
       {{"PEZA", 1, 4294967295u}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {"a score below 0 counts as 0", "hof-0-score=-1\n",
       {{"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300}, {"DELK", 1, 4200}, {"MORVINE", 1, 4100},
        {"PEZA", 1, 4000}, {"VERKO", 1, 0}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    loadFrom(c.file);
    expectTable(c.table, c.what);
  }
  loadFrom(rising);
  EXPECT_TRUE(hofQualifies(101));
  hofInsert("NEW", 0, 650);
  expectTable(
      {{"R6", 6, 700}, {"NEW", 0, 650}, {"R5", 5, 600}, {"R4", 4, 500}, {"R3", 3, 400}, {"R2", 2, 300}, {"R1", 1, 200}},
      "a record pushes out the lowest score");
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
      {"hof-5-level=300\n", 5, {"MORVINE", 255, 4100}},                           // the nearest in range
      {"hof-2-score=x12\n", 2, {"TANDRUM", 1, 4400}},                             // no number: the built-in value stays
      {"hof-4-name=\n", 4, {"", 1, 4200}},                                        // present but empty
      {"hof-1-name=ABCDEFGHIJKLMNO\n", 1, {"ABCDEFGHIJKLMNO", 1, 4500}},          // 15 characters fit whole
      {"hof-1-name=ABCDEFGHIJKLMNOPQRS\n", 1, {"ABCDEFGHIJKLMNO", 1, 4500}},      // longer names are cut to 15
      {"hof-7-score=1\nHof-2-score=1\nhof-2-score =1\n", 0, {"VERKO", 1, 5000}},  // no such entry or key
  };
  for (const Case& c : cases) {
    loadFrom(c.file);
    std::vector<Expected> expected = kBuiltIn;
    expected[c.entry] = c.changed;
    expectTable(inOrder(expected), c.file);
  }
  loadFrom("hof-2-name=AL\nhof-2-level=3\nhof-2-score=77\nhof-0-score=1\n");
  std::vector<Expected> expected = kBuiltIn;
  expected[2] = {"AL", 3, 77};
  expected[0].score = 1;
  expectTable(inOrder(expected), "a whole entry and one more score");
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

HallOfFameTable tableOf(const std::vector<Expected>& entries) {
  HallOfFameTable table{};
  for (int i = 0; i < kHallOfFameSize; ++i) {
    std::snprintf(table[i].name, kHofNameSize, "%s", entries[i].name.c_str());
    table[i].level = static_cast<uint8_t>(entries[i].level);
    table[i].score = entries[i].score;
  }
  return table;
}

// Two copies of the game on one data folder: the table saved last keeps the best seven of both, each entry once.
TEST(HallOfFameMerge, TheBestSevenOfBothTablesEachEntryOnce) {
  struct Case {
    const char* what;
    std::vector<Expected> ours, theirs, merged;
  };
  // Whole hall-of-fame tables, laid out as they read.
  // clang-format off
  const std::vector<Expected> ownRecord = {{"MINE", 2, 6000}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500},
                                           {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300}, {"DELK", 1, 4200},
                                           {"MORVINE", 1, 4100}};
  const std::vector<Expected> outOfOrder = {{"LOW", 1, 10},     {"VERKO", 1, 5000}, {"BIMSA", 1, 4500},
                                            {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300}, {"DELK", 1, 4200},
                                            {"MORVINE", 1, 4100}};
  const Case cases[] = {
      {"the same table", kBuiltIn, kBuiltIn, kBuiltIn},
      {"the same table out of order stays as it is", outOfOrder, outOfOrder, outOfOrder},
      {"their record comes in, our lowest drops", kBuiltIn,
       {{"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"THEIRS", 3, 4450}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}},
       {{"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"THEIRS", 3, 4450}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {"a record each: both stay, the two lowest drop", ownRecord,
       {{"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300}, {"THEIRS", 3, 4250},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}},
       {{"MINE", 2, 6000}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"THEIRS", 3, 4250}, {"DELK", 1, 4200}}},
      {"equal scores: ours above theirs", kBuiltIn,
       {{"OTHER", 5, 5000}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}},
       {{"VERKO", 1, 5000}, {"OTHER", 5, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {"an entry we pushed out does not return over an equal one",
       {{"A", 1, 900}, {"NEW", 1, 800}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}},
       {{"A", 1, 900}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}, {"G", 1, 300}},
       {{"A", 1, 900}, {"NEW", 1, 800}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}}},
      {"same name and score on another level is another entry", kBuiltIn,
       {{"VERKO", 7, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300}, {"DELK", 1, 4200},
        {"MORVINE", 1, 4100}, {"PEZA", 1, 4000}},
       {{"VERKO", 1, 5000}, {"VERKO", 7, 5000}, {"BIMSA", 1, 4500}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {"two equal records in one table are two entries",
       {{"TWIN", 1, 800}, {"TWIN", 1, 800}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}},
       {{"TWIN", 1, 800}, {"X", 1, 750}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}},
       {{"TWIN", 1, 800}, {"TWIN", 1, 800}, {"X", 1, 750}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500},
        {"E", 1, 400}}},
      {"one of ours matches one of theirs",
       {{"TWIN", 1, 800}, {"X", 1, 750}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}},
       {{"TWIN", 1, 800}, {"TWIN", 1, 800}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500}, {"E", 1, 400}, {"F", 1, 300}},
       {{"TWIN", 1, 800}, {"TWIN", 1, 800}, {"X", 1, 750}, {"B", 1, 700}, {"C", 1, 600}, {"D", 1, 500},
        {"E", 1, 400}}},
      {"all of theirs better: theirs whole", kBuiltIn,
       {{"T1", 1, 9007}, {"T2", 1, 9006}, {"T3", 1, 9005}, {"T4", 1, 9004}, {"T5", 1, 9003}, {"T6", 1, 9002},
        {"T7", 1, 9001}},
       {{"T1", 1, 9007}, {"T2", 1, 9006}, {"T3", 1, 9005}, {"T4", 1, 9004}, {"T5", 1, 9003}, {"T6", 1, 9002},
        {"T7", 1, 9001}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    hallOfFame = hofMerge(tableOf(c.ours), tableOf(c.theirs));
    expectTable(c.merged, c.what);
  }
  loadHallOfFame();
}

// The save reads the file again: a record another copy saved since this one started stays beside this copy's
// own, while the volumes and every other key stay this copy's.
TEST_F(HallOfFame, SaveKeepsTheRecordsAnotherCopySavedMeanwhile) {
  loadFrom("Sound Volume=55\nnote=mine\n");
  hofInsert("MINE", 2, 4450);
  writeFile(file(),
            "Sound Volume=99\nnote=theirs\nhof-0-name=THEIRS\nhof-0-level=5\nhof-0-score=7000\n"
            "hof-1-name=VERKO\nhof-1-level=1\nhof-1-score=5000\nhof-2-name=BIMSA\nhof-2-level=1\n"
            "hof-2-score=4500\nhof-3-name=TANDRUM\nhof-3-level=1\nhof-3-score=4400\nhof-4-name=FLOBIX\n"
            "hof-4-level=1\nhof-4-score=4300\nhof-5-name=DELK\nhof-5-level=1\nhof-5-score=4200\n"
            "hof-6-name=MORVINE\nhof-6-level=1\nhof-6-score=4100\n");
  saveHallOfFame();
  // The merge went to the store; the table in play is still this copy's own, as a demo must find it.
  expectTable({{"VERKO", 1, 5000},
               {"BIMSA", 1, 4500},
               {"MINE", 2, 4450},
               {"TANDRUM", 1, 4400},
               {"FLOBIX", 1, 4300},
               {"DELK", 1, 4200},
               {"MORVINE", 1, 4100}},
              "the table in play after the save");
  ASSERT_TRUE(savePreferences());
  const std::string text = readFile(file());
  EXPECT_EQ(text.rfind("Sound Volume=55\nnote=mine\n", 0), 0u) << text;
  loadFrom(text);
  expectTable({{"THEIRS", 5, 7000},
               {"VERKO", 1, 5000},
               {"BIMSA", 1, 4500},
               {"MINE", 2, 4450},
               {"TANDRUM", 1, 4400},
               {"FLOBIX", 1, 4300},
               {"DELK", 1, 4200}},
              "saved after the other copy");
  // Without a file to read again, the table is saved as this copy holds it (not merged with the built-in one).
  loadFrom(
      "hof-0-score=7\nhof-1-score=6\nhof-2-score=5\nhof-3-score=4\nhof-4-score=3\nhof-5-score=2\n"
      "hof-6-score=1\n");
  std::remove(file().c_str());
  saveHallOfFame();
  ASSERT_TRUE(savePreferences());
  loadFrom(readFile(file()));
  for (int d = 0; d < kHallOfFameSize; ++d) EXPECT_EQ(hallOfFame[d].score, 7u - d) << "entry " << d;
}

// However the name entry ends, the game over's record is kept: under the name typed, or PLAYER; once only.
TEST_F(HallOfFame, ARecordWaitingForItsNameIsKeptHoweverTheEntryEnds) {
  struct Case {
    const char* what;
    bool begun;
    const char* name;
    std::vector<Expected> table;
  };
  // clang-format off
  const Case cases[] = {
      {"a name typed", true, "ROSA",
       {{"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"ROSA", 3, 4450}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {"no name typed", true, "",
       {{"VERKO", 1, 5000}, {"BIMSA", 1, 4500}, {"PLAYER", 3, 4450}, {"TANDRUM", 1, 4400}, {"FLOBIX", 1, 4300},
        {"DELK", 1, 4200}, {"MORVINE", 1, 4100}}},
      {"no record waiting", false, "ROSA", kBuiltIn},
  };
  // clang-format on
  for (const Case& c : cases) {
    loadHallOfFame();
    if (c.begun) hofBeginEntry(3, 4450);
    hofEndEntry(c.name);
    hofEndEntry("AGAIN");  // the record is entered once: a second ending finds none waiting
    expectTable(c.table, c.what);
  }
}

// On the page a tab may be closed during the name entry, after any save: each save made meanwhile holds the record
// under the name as it stands, and the next one replaces it, so the file holds that game's record once. On the page
// a save runs twice, the second time over the browser's storage fetched again, which still holds the save before.
TEST_F(HallOfFame, SavesDuringTheNameEntryHoldTheRecordOnceUnderTheNameAsItStands) {
  struct Step {
    const char* what;
    const char* typed;
    bool ended;    // the entry closed with what was typed
    bool fetched;  // the file as the save before this one left it, as the storage hands it back
    const char* stored;
  };
  const Step steps[] = {
      {"nothing typed yet", "", false, false, "PLAYER"},
      {"a letter typed", "R", false, false, "R"},
      {"saved again over the storage", "R", false, true, "R"},
      {"more letters typed", "ROS", false, false, "ROS"},
      {"a letter more, saved over the tab's copy", "ROSA", false, false, "ROSA"},
      {"and over the storage's, which holds the one before", "ROSA", false, true, "ROSA"},
      {"a letter taken back", "ROS", false, false, "ROS"},
      {"a letter more and the entry done", "ROSE", true, false, "ROSE"},
      {"the entry done, saved over the storage", "ROSE", true, true, "ROSE"},
  };
  hofBeginEntry(3, 4450);
  menuState.typedText[0] = '\0';
  std::string before = readFile(file()), last = before;
  for (const Step& s : steps) {
    std::snprintf(menuState.typedText, kMenuLineSize, "%s", s.typed);
    if (s.ended) hofEndEntry(menuState.typedText);
    if (s.fetched) writeFile(file(), before);
    before = last;
    saveHallOfFame();
    ASSERT_TRUE(savePreferences());
    last = readFile(file());
    EXPECT_NE(last.find(std::string("hof-2-name=") + s.stored + "\nhof-2-level=3\nhof-2-score=4450\n"),
              std::string::npos)
        << s.what << ":\n"
        << last;
    size_t records = 0;
    for (size_t at = last.find("=4450\n"); at != std::string::npos; at = last.find("=4450\n", at + 1)) ++records;
    EXPECT_EQ(records, 1u) << s.what << ":\n" << last;
    EXPECT_NE(last.find("hof-6-name=MORVINE\n"), std::string::npos) << s.what << ": only the lowest drops";
    // The table in play changes only by play: a demo must find it as the game left it.
    if (!s.ended) expectTable(kBuiltIn, s.what);
  }
  expectTable({{"VERKO", 1, 5000},
               {"BIMSA", 1, 4500},
               {"ROSE", 3, 4450},
               {"TANDRUM", 1, 4400},
               {"FLOBIX", 1, 4300},
               {"DELK", 1, 4200},
               {"MORVINE", 1, 4100}},
              "the entry done");
}

// A records file reads back as the table the store held when it was written, and a file whose entries stand in
// another order reads as the preferences' table does, highest score first, equal scores in the file's order.
TEST_F(HallOfFame, ARecordsFileReadsBackAsTheTableItWasWrittenFrom) {
  loadFrom("hof-2-name=ROSA\nhof-2-level=3\nhof-2-score=9000\nhof-5-score=4294967295\n");
  const std::string records = game.root + "/records.txt";
  ASSERT_TRUE(hofExportRecords(records.c_str()));
  std::string text = readFile(records);
  HallOfFameTable table{};
  char problem[kRecordsProblemSize] = "";
  ASSERT_TRUE(hofReadRecords(text.data(), text.size(), &table, problem)) << problem;
  hallOfFame = table;
  const std::vector<Expected> written = {
      {"MORVINE", 1, 4294967295u}, {"ROSA", 3, 9000}, {"VERKO", 1, 5000}, {"BIMSA", 1, 4500},
      {"FLOBIX", 1, 4300},         {"DELK", 1, 4200}, {"PEZA", 1, 4000}};
  expectTable(written, "written and read back");
  // The first entry's three lines moved to the end: the same table.
  const size_t second = text.find("hof-1-name=");
  const size_t heading = text.find('\n') + 1;
  text = text.substr(0, heading) + text.substr(second) + text.substr(heading, second - heading);
  ASSERT_TRUE(hofReadRecords(text.data(), text.size(), &table, problem)) << problem;
  hallOfFame = table;
  expectTable(written, "read in another order");
  std::remove(records.c_str());
}

// The records page shows the maze a game ended on as the status line showed it, the level index plus 1; the
// built-in entries, stored with 1 for maze 1, show 1. The stored number stays what it always was.
TEST(RecordsPage, TheMazeShownIsTheNumberTheStatusLineShowed) {
  struct Case {
    HallOfFameEntry entry;
    unsigned shown;
  };
  const Case cases[] = {
      {{"ROSA", 0, 1200}, 1},   {{"ROSA", 4, 1200}, 5},  {{"ROSA", 255, 1200}, 256},
      {{"VERKO", 1, 5000}, 1},  {{"PEZA", 1, 4000}, 1},  {{"MORVINE", 1, 4100}, 1},
      {{"VERKO", 0, 5000}, 1},  {{"VERKO", 1, 5050}, 2}, {{"PEZA", 1, 4100}, 2},  // not built-in: maze 2
      {{"PLAYER", 1, 4000}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hofMazeNumber(c.entry), c.shown) << c.entry.name << " " << +c.entry.level << " " << c.entry.score;
}

TEST(RecordsPage, ScoresEndTwentyPixelsInsideThePicture) {
  EXPECT_EQ(recordsScoreX(227, 0), 213);
  EXPECT_EQ(recordsScoreX(227, 24), 189);
  EXPECT_EQ(recordsScoreX(200, 24), 162);
}

}  // namespace
