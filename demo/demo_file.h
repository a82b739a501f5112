// The demo file: a recorded sitting as bytes, written and read in memory. No SDL and no files here, so the reader
// is fed straight from a buffer by the fuzz target and the tests.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/events.h"

// "NBXDEMO" and a line feed: a file sent through a text-mode copy shows it at once.
constexpr char kDemoMagic[8] = {'N', 'B', 'X', 'D', 'E', 'M', 'O', '\n'};
// Raised whenever the bytes of a record or the header change meaning. Version 2 added the drag; the game still
// reads version 1, whose bytes all mean the same in version 2, and writes only the newest.
constexpr uint16_t kDemoFormatVersion = 2;
constexpr uint16_t kDemoOldestFormatVersion = 1;
constexpr int kDemoVersionSize = 16;  // the game's version, 15 characters and the terminator
constexpr int kDemoMaxScores = 16;    // hall-of-fame entries the header can hold
constexpr int kDemoNameSize = 16;     // a hall-of-fame name, 15 characters and the terminator
constexpr uint16_t kDemoMaxDigestEvery = 10000;
// The largest demo the game reads or records: some 70 hours of play at a byte a pass.
constexpr size_t kDemoMaxBytes = 16u << 20;

// The longest the clock moves on at one record (a pass's start, or a wait that took an event). The game's own waits
// last as long as the player leaves them (the menu, GET READY, GAME OVER), but no rule of play measures a span
// longer than the frightened time's 8 s and its 5 s of blinking: past those, a longer wait changes nothing of play,
// only how long playback sits. So the recorder notes a longer wait as this long, with a margin of over four times
// the longest span, and the check refuses a demo with a longer one as damaged, where it would hold playback at
// the game's pace for as long as it says (49 days at most).
constexpr uint32_t kDemoLongestWaitMs = 60000;

// A demo keeps the held steering keys (kSteeringKeys, a bit each) and no other held key, as nothing else is read
// from them.
// Key symbols are SDL 1.2's, all below this.
constexpr int kDemoKeyLimit = 323;
// Taps and drags land on the 240 x 320 screen.
constexpr int kDemoScreenWidth = platform::kStylusWidth;
constexpr int kDemoScreenHeight = platform::kStylusHeight;

// A hall-of-fame entry as the sitting began with it: whether a score makes a record depends on these.
struct DemoScore {
  char name[kDemoNameSize];
  uint8_t level;
  uint32_t score;
};

// What a sitting starts from, besides the events: everything that makes two sittings with the same input differ.
struct DemoHeader {
  uint16_t formatVersion;
  char gameVersion[kDemoVersionSize];
  uint32_t seed;         // the random generator's seed
  uint32_t startTicks;   // the clock the game read when the sitting began
  uint8_t startLevel;    // the level index play began on
  uint16_t digestEvery;  // passes between two digests of the play records
  uint8_t scoreCount;
  DemoScore scores[kDemoMaxScores];
  uint32_t passes;     // passes recorded, up to the end
  uint32_t bodyBytes;  // bytes of records after the header
};

// The figures of a sitting's end, shown by playback's summary.
struct DemoFigures {
  uint32_t score;
  uint8_t level;        // level index
  uint8_t recordsMade;  // hall-of-fame entries made during the sitting
};

enum class DemoRecordKind : uint8_t {
  PASS,    // a pass of the play loop begins; the clock moved on by `ms`
  POLLED,  // the event a look at the queue took, without waiting
  WAITED,  // the event a wait took; the clock moved on by `ms` while waiting
  KEYS,    // the steering keys held changed to `keys`, read by the pass
  DIGEST,  // the play records' digest at the start of this pass
  END,     // the sitting ended at the `reads`th read of the game's after the record before: the last digest
           // and the figures
};

struct DemoRecord {
  DemoRecordKind kind;
  uint32_t ms;
  platform::GameEvent event;
  uint8_t keys;
  uint32_t digest;
  DemoFigures figures;
  uint32_t reads;  // END: which read after the last record the sitting ended at (1 the first)
};

// A growing run of bytes in storage the caller owns; `full` once something did not fit (the rest is then lost).
struct DemoBytes {
  uint8_t* data;
  size_t capacity;
  size_t size;
  bool full;
};

// The longest a header or a record takes in the file, so a writer can keep room for the end.
constexpr size_t kDemoMaxHeaderBytes =
    8 + 2 + kDemoVersionSize + 4 + 4 + 1 + 2 + 1 + kDemoMaxScores * (kDemoNameSize + 1 + 4) + 4 + 4;
constexpr size_t kDemoMaxRecordBytes = 24;

// Appends the header (the counts as given). Called by the recorder when it writes the file.
void demoWriteHeader(DemoBytes* out, const DemoHeader& header);
// Appends one record in its compact form. Called by the recorder at each read of the game's.
void demoWriteRecord(DemoBytes* out, const DemoRecord& record);

constexpr int kDemoProblemSize = 160;

// Reads and checks a whole demo: the header, then every record up to the END, which must come last, with the
// counts agreeing. False with what is wrong in `problem` (one line) for anything the game could not play: the
// playback then never meets a surprise in the bytes. `bodyStart` is where the records begin.
bool demoCheck(const uint8_t* data, size_t size, DemoHeader* header, size_t* bodyStart, char* problem);
// Reads the record at `*at` and moves past it; false for bytes that make no record. Called by playback on a
// demo demoCheck passed, and by demoCheck itself.
bool demoReadRecord(const uint8_t* data, size_t size, size_t* at, DemoRecord* record);
