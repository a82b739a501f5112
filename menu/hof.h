// The hall of fame: seven best scores with name and level, kept in the preferences.
// No SDL here: the rules run in tests without a screen.
#pragma once
#include <array>
#include <cstdint>

constexpr int kHallOfFameSize = 7;
constexpr int kHofNameSize = 16;  // 15 characters and the terminator

struct HallOfFameEntry {
  char name[kHofNameSize];
  uint8_t level;  // 0-based level index the game ended on; the built-in entries hold 1 (see hofMazeNumber)
  uint32_t score;
};

using HallOfFameTable = std::array<HallOfFameEntry, kHallOfFameSize>;

// Entry 0 holds the highest score; compared by score only.
extern HallOfFameTable hallOfFame;

// The name a record keeps when the player typed none.
constexpr const char* kUnnamedRecord = "PLAYER";

// Records page layout: one line per entry, three columns.
constexpr int16_t kRecordsFirstLineY = 100;
constexpr int16_t kRecordsLineStep = 20;
constexpr int16_t kRecordsNameX = 23;
constexpr int16_t kRecordsLevelX = 120;
constexpr int16_t kRecordsScoreInset = 20;  // the scores end this far inside the right edge of the picture

// Start-up, after loadMenuAssets: the built-in entries, then whatever the preferences hold, key by key, put in
// order of score (highest first, equal scores as the file lists them: a hand-edited file may hold them in any
// order); and saveHallOfFame becomes a step of every way out but a fatal error, preceded by the step that keeps a
// record whose name is still being typed.
void loadHallOfFame();
// On the way out (the exit button, quit requests, a lost display), and whenever the game saves at once (a record
// entered, the volume page left): all seven entries into the preferences store (21 keys), merged first with the
// table the file holds now, so that records another copy of the game saved meanwhile stay. The merge goes to the
// store only: the table in play changes only by play, so a demo plays the same whatever the file holds. A record
// whose name is still being typed goes to the store too, under the name typed so far (or kUnnamedRecord), so that
// a page closed during the entry keeps it; a later save replaces it, the file's copy of what this one wrote then
// taken out before the merge.
void saveHallOfFame();
// The best seven of this copy's table and the one another copy saved (`theirs`), each entry once: an entry of
// `theirs` equal in name, level and score to one of `ours` is that same entry. Each table keeps its own order,
// ours taken as it is; an entry only `theirs` holds goes above the first of ours with a lower score, so on equal
// scores ours stay above (an entry this copy pushed out itself never comes back over an equal one).
HallOfFameTable hofMerge(const HallOfFameTable& ours, const HallOfFameTable& theirs);
// True when the score beats at least one entry. Called at game over.
bool hofQualifies(uint32_t score);
// Puts the record above the first entry with a strictly lower score; the last entry drops out.
void hofInsert(const char* name, uint8_t level, uint32_t score);
// Game over, right before the name entry opens: a record of this level index and score waits for its name.
void hofBeginEntry(uint8_t level, uint32_t score);
// Inserts the waiting record under `name`, or kUnnamedRecord when it is empty; nothing when none waits. Called by
// game over when the name entry closed, however it closed, and by a way out taken while it is open (a quit
// request), with the name typed so far: a record is never dropped.
void hofEndEntry(const char* name);
// The maze number the records page shows for an entry: the level index plus 1, as the status line showed it
// when that game ended. The seven built-in entries hold 1 for maze 1 and show it as it is; telling them apart by
// name, level and score keeps every stored file as it was, readable by this game and by earlier ones alike.
unsigned hofMazeNumber(const HallOfFameEntry& entry);
// x of a right-aligned score: 20 px inside the right edge of the records picture drawn at x 6.
int16_t recordsScoreX(uint16_t pictureWidth, uint16_t scoreTextWidth);
