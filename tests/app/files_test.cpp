// The real program against the files it reads and writes beside the data folder: records files, pictures and
// sounds that are no regular files, a save whose path does not fit, and saves made at the same moment by two copies.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/game_folder.h"
#include "support/hostile.h"

namespace {

constexpr const char* kHeadless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// The names in a folder other than . and .., joined by spaces in the folder's order.
std::string namesIn(const std::string& folder) {
  std::string names;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names += (names.empty() ? "" : " ") + name;
    }
    closedir(listing);
  }
  return names;
}

// --export-records never replaces a device, a FIFO or a socket (nor what a link to one leads to) with a plain file,
// and --import-records never waits on one: each is refused with its name and what it is, and stays; a link
// planted where the export used to write beside its file leads nowhere.
TEST(HostileFiles, RecordsFilesAreOnlyRegularOnes) {
  GameCopy game;
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    const std::string path = game.root + "/records-" + std::to_string(static_cast<int>(kind));
    std::string errors;
    if (!plantHostile(kind, path)) continue;
    EXPECT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--export-records '" + path + "'"), 1);
    EXPECT_EQ(errors, game.program() + ": " + path + ": cannot be written (" + hostileSaid(kind) +
                          "); --export-records - writes the records to standard output\n");
    EXPECT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--import-records '" + path + "'"), 2);
    EXPECT_EQ(errors, game.program() + ": " + path + ": cannot be read (" + hostileSaid(kind) + ")\n");
    EXPECT_TRUE(hostileStillThere(kind, path));
  }
  const std::string records = game.root + "/records.txt", victim = game.root + "/victim";
  writeFile(victim, "victim\n");
  plantSideLink(records, victim);
  std::string errors;
  EXPECT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--export-records '" + records + "'"), 0) << errors;
  EXPECT_EQ(readFile(records).rfind("Nibbex records, version 1\n", 0), 0u);
  EXPECT_EQ(readFile(victim), "victim\n") << "the planted link redirected the export";
}

// A picture or a sound that is a device, a FIFO, a socket or a link to one never holds the game in the libraries'
// open: start-up ends at once with the file's name and what it is, as for a missing one.
TEST(HostileFiles, PicturesAndSoundsAreOnlyRegularFiles) {
  for (const char* asset : {"images/player.png", "sounds/eat.wav"}) {
    for (const Hostile kind : kHostileKinds) {
      SCOPED_TRACE(std::string(asset) + ": " + hostileName(kind));
      GameCopy game;
      const std::string path = game.root + "/" + asset;
      ASSERT_EQ(std::remove(path.c_str()), 0);
      std::string errors;
      if (!plantHostile(kind, path)) continue;
      EXPECT_EQ(runProgram(game.program(), kHeadless, 10, &errors), 1);
      EXPECT_NE(errors.find("Error loading " + path + ": " + hostileSaid(kind)), std::string::npos) << errors;
    }
  }
}

// A game folder so deep that the preferences file's path passes the system's limit: an import cannot be kept,
// and says so with status 1.
TEST(HostileFiles, ASaveWhosePathDoesNotFitSaysSo) {
  GameCopy game;
  std::string deep = game.root;
  while (deep.size() < 4080) deep += "/" + std::string(std::min<size_t>(200, 4080 - deep.size() - 1), 'd');
  ASSERT_EQ(std::system(
                ("mkdir -p '" + deep + "' && cp -r '" + game.root + "/nibbex' '" + game.root + "/data' '" + deep + "/'")
                    .c_str()),
            0);
  const std::string records = game.root + "/records.txt";
  std::string errors;
  ASSERT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--export-records '" + records + "'"), 0) << errors;
  EXPECT_EQ(runProgram(deep + "/nibbex", kHeadless, 10, &errors, "--import-records '" + records + "'"), 1);
  EXPECT_NE(errors.find("could not be saved (File name too long)"), std::string::npos) << errors;
}

// Two copies saving at the same moment both keep what they saved: 200 pairs of imports of two different records
// files into one data folder, each pair ending with the records of both, whole, and nothing left beside them.
TEST(SavesAtOnce, TwoImportsAtOnceKeepTheRecordsOfBoth) {
  GameCopy game;
  const std::string prefs = game.root + "/data/preferences.ini";
  const std::string a = game.root + "/a.txt", b = game.root + "/b.txt";
  writeFile(prefs, "hof-0-name=ALPHA\nhof-0-level=3\nhof-0-score=91000\n");
  std::string errors;
  ASSERT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--export-records '" + a + "'"), 0) << errors;
  writeFile(prefs, "hof-0-name=BRAVO LONGER\nhof-0-level=12\nhof-0-score=8200\n");
  ASSERT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--export-records '" + b + "'"), 0) << errors;
  // What the two imports one after the other leave: each pair at once must leave the same.
  std::remove(prefs.c_str());
  ASSERT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--import-records '" + a + "'"), 0) << errors;
  ASSERT_EQ(runProgram(game.program(), kHeadless, 10, &errors, "--import-records '" + b + "'"), 0) << errors;
  const std::string both = readFile(prefs);
  ASSERT_NE(both.find("=ALPHA\n"), std::string::npos);
  ASSERT_NE(both.find("=BRAVO LONGER\n"), std::string::npos);
  // One shell runs the pairs, each import's status and each pair's file kept for the checks.
  const std::string out = game.root + "/out";
  ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
  const std::string run = "cd '" + game.root + "' && export " + kHeadless +
                          " && for i in $(seq 200); do rm -f data/preferences.ini; "
                          "./nibbex --import-records a.txt 2>>out/errors & p=$!; "
                          "./nibbex --import-records b.txt 2>>out/errors & q=$!; "
                          "wait $p; s=$?; wait $q; echo \"$s $?\" >>out/statuses; "
                          "cp data/preferences.ini out/$i.ini; done";
  ASSERT_EQ(std::system(run.c_str()), 0);
  std::string statuses = readFile(out + "/statuses"), expected;
  for (int i = 0; i < 200; ++i) expected += "0 0\n";
  EXPECT_EQ(statuses, expected);
  EXPECT_EQ(readFile(out + "/errors"), "");
  int differ = 0;
  for (int i = 1; i <= 200; ++i) differ += readFile(out + "/" + std::to_string(i) + ".ini") != both;
  EXPECT_EQ(differ, 0) << "pairs that lost a record or left a spliced file";
  EXPECT_EQ(namesIn(game.root + "/data"), "preferences.ini");
}

// 40 pairs of games on one data folder ended together by SIGTERM: both end with status 0, neither says its records
// are lost, and the file is whole.
TEST(SavesAtOnce, TwoGamesEndedTogetherBothSave) {
  GameCopy game;
  const std::string prefs = game.root + "/data/preferences.ini";
  const std::string start = "Sound Volume=44\nhof-0-name=KEEPME\nhof-0-level=4\nhof-0-score=77777\n";
  writeFile(prefs, start);
  int statuses[2];
  std::string errors;
  runTogetherUntilSignal(game.program(), kHeadless, "TERM", 10, 1, statuses, &errors);
  ASSERT_EQ(statuses[0], 0) << errors;
  const std::string saved = readFile(prefs);
  ASSERT_NE(saved.find("hof-0-name=KEEPME\n"), std::string::npos) << saved;
  for (int pair = 0; pair < 40; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    writeFile(prefs, start);
    runTogetherUntilSignal(game.program(), kHeadless, "TERM", 10, 2, statuses, &errors);
    EXPECT_EQ(statuses[0], 0);
    EXPECT_EQ(statuses[1], 0);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(readFile(prefs), saved);
    EXPECT_EQ(namesIn(game.root + "/data"), "preferences.ini");
    if (HasFailure()) break;
  }
}

}  // namespace
