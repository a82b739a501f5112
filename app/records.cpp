// The records' journeys on the command line: --export-records writes the hall of fame into a records file and
// --import-records merges one into the preferences file; neither opens a window or plays. Each says on standard
// output what it did, and on standard error why it could not.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "app/options.h"
#include "common/paths.h"
#include "menu/hof.h"
#include "platform/replace.h"
#include "platform/storage.h"
#include "prefs/prefs.h"

// The records file's bytes into `bytes` (kRecordsFileLimit + 1 of them, so that a longer file shows); false, with
// what is wrong in `problem`, when it cannot be read or is longer than any records file.
static bool readRecordsFile(const char* file, char* bytes, size_t* length, char* problem) {
  if (!platform::readFileStart(file, bytes, kRecordsFileLimit + 1, length)) {
    std::snprintf(problem, kRecordsProblemSize, "cannot be read (%s)", platform::fileError(errno));
    return false;
  }
  if (*length <= kRecordsFileLimit) return true;
  std::snprintf(problem, kRecordsProblemSize, "too large to be records");
  return false;
}

// How many entries of `now` the table `before` did not hold: the records a file brought in.
static int recordsNewTo(const HallOfFameTable& before, const HallOfFameTable& now) {
  int count = 0;
  for (const HallOfFameEntry& entry : now) {
    bool held = false;
    for (const HallOfFameEntry& old : before) held = held || hofSameEntry(entry, old);
    if (!held) ++count;
  }
  return count;
}

int moveRecords(const LaunchOptions& options, const char* program) {
  const bool exports = options.action == LaunchAction::EXPORT_RECORDS;
  const char* file = options.recordsFile;
  loadPreferences();
  char path[kPathCapacity] = "";
  preferencesPath(path);
  int readError = 0;
  const PrefFileState state = preferencesFileState(&readError);
  // Records that could not be read would go out as the built-in ones, or be merged into a file left unsaved.
  if (state == PrefFileState::UNREADABLE || (!exports && state == PrefFileState::TOO_LONG)) {
    std::fprintf(stderr, "%s: %s %s: no records were %s\n", program, path,
                 state == PrefFileState::TOO_LONG ? "is over 1 MiB, more than the game reads" : "cannot be read",
                 exports ? "written" : "taken in");
    return 1;
  }
  if (exports) {
    // "-" is standard output, written as it stands: a pipe or a terminal cannot be replaced whole. What was done
    // is said on standard error then, so as not to mix with the records.
    const bool toOutput = std::strcmp(file, "-") == 0;
    if (toOutput ? hofWriteRecords(stdout) && std::fflush(stdout) == 0 : hofExportRecords(file)) {
      std::fprintf(toOutput ? stderr : stdout, "%s: %d records written into %s\n", program, kHallOfFameSize,
                   toOutput ? "standard output" : file);
      return 0;
    }
    const int error = errno;
    const bool stream = error == platform::kIsFifo || error == platform::kIsDevice || error == platform::kIsSocket;
    std::fprintf(stderr, "%s: %s: cannot be written (%s)%s\n", program, toOutput ? "standard output" : file,
                 platform::fileError(error),
                 stream ? "; --export-records - writes the records to standard output" : "");
    return 1;
  }
  // The file is checked whole before anything changes: a damaged or foreign one leaves the records as they were.
  static char bytes[kRecordsFileLimit + 1];
  size_t length = 0;
  char problem[kRecordsProblemSize];
  loadHallOfFame();
  const HallOfFameTable before = hallOfFame;
  if (!readRecordsFile(file, bytes, &length, problem) || !hofImportRecords(bytes, length, problem)) {
    std::fprintf(stderr, "%s: %s: %s\n", program, file, problem);
    return 2;
  }
  // Saved as every save is: merged with the file as it is now, and replaced whole, other copies' saves waiting
  // meanwhile so that what they saved is merged and kept.
  platform::holdPlayerData();
  saveHallOfFame();
  const bool saved = savePreferences();
  const int saveError = errno;
  platform::releasePlayerData();
  if (saved) {
    const HallOfFameEntry& best = hallOfFame[0];
    const int cameIn = recordsNewTo(before, hallOfFame);
    std::printf("%s: %d record%s came in from %s; the best is now \"%s\", %u points on maze %u\n", program, cameIn,
                cameIn == 1 ? "" : "s", file, best.name, static_cast<unsigned>(best.score), hofMazeNumber(best));
    return 0;
  }
  std::fprintf(stderr, "%s: %s could not be saved (%s): it is left as it was\n", program,
               path[0] != '\0' ? path : "The preferences file", platform::fileError(saveError));
  return 1;
}
