// The hall of fame: seven best scores with name and level, kept in the preferences.
// No SDL here: the rules run in tests without a screen.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/storage.h"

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
// The maze number's column: far enough right that a name of 15 of the font's widest letters ends this far before it,
// and the two read as columns.
constexpr int16_t kRecordsLevelX = 128;
constexpr int16_t kRecordsColumnGap = 10;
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
// The same entry in two tables: equal in name, level and score. The merge, the saves made during a name entry, the
// maze the records page shows and a demo's count of the records made all tell entries apart by it.
bool hofSameEntry(const HallOfFameEntry& a, const HallOfFameEntry& b);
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

// Records that travel: the hall of fame in a file of its own, written by --export-records and the page's "Save
// records", read by --import-records and "Load records", so that a player's records move between the desktop,
// browsers and phones. Its first line names it and its version, "Nibbex records, version 1"; then the 21 keys of
// the preferences file, "hof-0-name=..." to "hof-6-score=...", each once, best entry first, each line ended by a
// line feed; the numbers in decimal, the score as the unsigned number it is.
constexpr const char* kRecordsHeading = "Nibbex records, version ";
constexpr unsigned kRecordsVersion = 1;
constexpr size_t kRecordsFileLimit = platform::kRecordsFileLimit;
constexpr int kRecordsProblemSize = platform::kRecordsProblemSize;
// Writes the hall of fame as the preferences store holds it (as the next start-up would read it) into a records
// file at `path`, replaced whole as the preferences file is. False with errno telling why, the old file as it was.
// Called by --export-records and, through the storage's transfer, by the page's "Save records".
bool hofExportRecords(const char* path);
// The same records file written to `out` as it stands (standard output for `--export-records -`); false with errno
// telling why when a line could not be written. Called by hofExportRecords and the command line.
bool hofWriteRecords(FILE* out);
// Reads a records file's bytes into `table`, put in order of score as the preferences' table is. False, with what is
// wrong in `problem` (kRecordsProblemSize bytes), for anything the export never writes: another first line, another
// version, a key missing, twice or unknown, a line without its line feed, a name over 15 characters or holding '=',
// a number out of range. Called by hofImportRecords, and by the tests.
bool hofReadRecords(const char* bytes, size_t length, HallOfFameTable* table, char* problem);
// Takes in a records file's bytes: checked whole first, then merged into the table in play as the tables of two
// copies of the game merge (hofMerge: the best seven of both, each entry once). False, with the problem and nothing
// changed, for a file hofReadRecords refuses. The next save keeps the merged table (and merges it with the file
// again). Called by --import-records and, through the storage's transfer, by the page's "Load records".
bool hofImportRecords(const char* bytes, size_t length, char* problem);
