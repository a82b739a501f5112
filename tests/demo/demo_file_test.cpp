// The demo file's bytes: what is written reads back the same, and every kind of bad file is refused with a line
// saying why, never read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "demo/demo_file.h"

namespace {

using platform::EventKind;
using platform::GameEvent;

using Bytes = std::vector<uint8_t>;

// The values sit near the limits the reader keeps. Scores run from 700000 down to 100000, and the
// bad-file cases change one thing at a time from this header, so it must stay valid as it is.
DemoHeader sampleHeader() {
  DemoHeader header{};
  header.formatVersion = kDemoFormatVersion;
  std::strcpy(header.gameVersion, "3.3");
  header.seed = 0xDEADBEEF;
  header.startTicks = 0xFFFFFF00;  // near the wrap of the tick count
  header.startLevel = 4;
  header.digestEvery = 2;
  header.scoreCount = 7;
  // Entries are written as NAME0 to NAME6 with levels 0 to 6, all different, so an entry read back
  // in the wrong place fails the comparison.
  for (int i = 0; i < 7; ++i) {
    std::snprintf(header.scores[i].name, sizeof header.scores[i].name, "NAME%d", i);
    header.scores[i].level = static_cast<uint8_t>(i);
    header.scores[i].score = 100000u * static_cast<uint32_t>(7 - i);
  }
  // Fifteen characters is the longest name accepted; the bad-file cases show a length of 16
  // refused.
  std::strcpy(header.scores[6].name, "FIFTEEN-LETTERS");
  return header;
}

// These builders fill the record by position: kind, milliseconds, event, held keys, digest, end
// figures, reads. A field its kind does not use stays zero, so a reordering of the struct's fields
// must be followed here.
DemoRecord pass(uint32_t ms) { return DemoRecord{DemoRecordKind::PASS, ms, {}, 0, 0, {}, 0}; }
DemoRecord polled(GameEvent event) { return DemoRecord{DemoRecordKind::POLLED, 0, event, 0, 0, {}, 0}; }
DemoRecord waited(GameEvent event, uint32_t ms) { return DemoRecord{DemoRecordKind::WAITED, ms, event, 0, 0, {}, 0}; }
DemoRecord keys(uint8_t mask) { return DemoRecord{DemoRecordKind::KEYS, 0, {}, mask, 0, {}, 0}; }
DemoRecord digest(uint32_t value) { return DemoRecord{DemoRecordKind::DIGEST, 0, {}, 0, value, {}, 0}; }
// The score is the largest 32-bit value and 300 reads is more than one byte can hold, so a figure
// narrowed on the way out or back shows up.
DemoRecord end(uint32_t value) { return DemoRecord{DemoRecordKind::END, 0, {}, 0, value, {0xFFFFFFFF, 19, 2}, 300}; }

GameEvent key(EventKind kind, int symbol) { return GameEvent{kind, symbol, 0, 0}; }
// The coordinates come as int so that cases can pass ones off the screen, such as 240; the casts
// are needed because brace initialisation refuses a narrowing from int.
GameEvent tap(EventKind kind, int x, int y) {
  return GameEvent{kind, 0, static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// A short sitting with every kind of record: passes short and long, looks and waits taking each kind of event,
// held keys, a digest every second pass, the end.
std::vector<DemoRecord> sampleRecords() {
  // The order matters to the bad-file cases, which replace records 2, 9, 10 and 13 and erase
  // record 4 by index. Digests follow passes 2 and 4 because the sample header asks for one every
  // second pass. 191 ms is the longest pass that fits one byte and 192 the first that does not;
  // 239, 319 is the last corner on the screen and 322 the last key accepted.
  return {pass(15),
          keys(0x81),
          polled(key(EventKind::KEY_PRESS, KEY_LEFT)),
          pass(191),
          digest(0x01020304),
          polled(key(EventKind::KEY_RELEASE, 322)),
          polled(tap(EventKind::TAP, 239, 319)),
          polled(tap(EventKind::TAP_UP, 0, 0)),
          polled(GameEvent{EventKind::LEAVE_WINDOW, 0, 0, 0}),
          waited(key(EventKind::KEY_PRESS, 'z'), 0),
          waited(GameEvent{EventKind::REDRAW, 0, 0, 0}, kDemoLongestWaitMs),
          pass(192),
          keys(0),
          pass(kDemoLongestWaitMs),
          digest(0xFFFFFFFF),
          waited(tap(EventKind::TAP, 36, 304), 1234),
          polled(tap(EventKind::DRAG, 239, 0)),
          waited(tap(EventKind::DRAG, 0, 319), 8),
          end(0xCAFEF00D)};
}

// The file of a header and records; the header's counts are those of the records unless `keepCounts`.
Bytes fileOf(DemoHeader header, const std::vector<DemoRecord>& records, bool keepCounts = false) {
  // The buffers are static and shared by every call, so the result is copied into a vector of its
  // own before returning. A body has to fit in 65536 bytes.
  static uint8_t body[1 << 16], head[kDemoMaxHeaderBytes];
  DemoBytes out{body, sizeof body, 0, false};
  uint32_t passes = 0;
  // The body is written before the header because the header states the number of passes and the
  // body's length, which are known only once all records are written.
  for (const DemoRecord& r : records) {
    demoWriteRecord(&out, r);
    passes += r.kind == DemoRecordKind::PASS;
  }
  // With keepCounts the caller's own passes and bodyBytes go into the file, which is how a header
  // that disagrees with its body is made. Otherwise whatever the caller set there is overwritten;
  // the header is a copy, so the caller's stays unchanged.
  if (!keepCounts) {
    header.passes = passes;
    header.bodyBytes = static_cast<uint32_t>(out.size);
  }
  DemoBytes h{head, sizeof head, 0, false};
  demoWriteHeader(&h, header);
  Bytes file(head, head + h.size);
  file.insert(file.end(), body, body + out.size);
  return file;
}

// All four fields are compared whatever the kind, so the reader must also give zero for those a
// kind does not use, such as the key of a tap.
bool sameEvent(const GameEvent& a, const GameEvent& b) {
  return a.kind == b.kind && a.key == b.key && a.x == b.x && a.y == b.y;
}

TEST(DemoFile, WhatIsWrittenReadsBackTheSame) {
  const DemoHeader written = sampleHeader();
  const std::vector<DemoRecord> records = sampleRecords();
  const Bytes file = fileOf(written, records);
  DemoHeader read;
  size_t at = 0;
  char problem[kDemoProblemSize] = "";
  // On success demoCheck leaves the offset of the first record in `at`, and the loop below reads
  // on from there.
  ASSERT_TRUE(demoCheck(file.data(), file.size(), &read, &at, problem)) << problem;
  EXPECT_STREQ(read.gameVersion, "3.3");
  EXPECT_EQ(read.seed, written.seed);
  EXPECT_EQ(read.startTicks, written.startTicks);
  EXPECT_EQ(read.startLevel, 4);
  EXPECT_EQ(read.digestEvery, 2);
  // The count comes from fileOf, which found four passes in the records; the sample header itself
  // says zero.
  EXPECT_EQ(read.passes, 4u);
  ASSERT_EQ(read.scoreCount, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_STREQ(read.scores[i].name, written.scores[i].name);
    EXPECT_EQ(read.scores[i].level, written.scores[i].level);
    EXPECT_EQ(read.scores[i].score, written.scores[i].score);
  }
  for (size_t i = 0; i < records.size(); ++i) {
    DemoRecord r;
    // Each read moves `at` past one record, so a record read too short or too long also spoils the
    // ones after it.
    ASSERT_TRUE(demoReadRecord(file.data(), file.size(), &at, &r)) << "record " << i;
    const DemoRecord& w = records[i];
    EXPECT_EQ(r.kind, w.kind) << "record " << i;
    // Only the fields that a kind carries are compared. A waited record has both a time and an
    // event, so it falls through to the polled comparison.
    switch (w.kind) {
      case DemoRecordKind::PASS: EXPECT_EQ(r.ms, w.ms) << "record " << i; break;
      case DemoRecordKind::WAITED: EXPECT_EQ(r.ms, w.ms) << "record " << i; [[fallthrough]];
      case DemoRecordKind::POLLED: EXPECT_TRUE(sameEvent(r.event, w.event)) << "record " << i; break;
      case DemoRecordKind::KEYS: EXPECT_EQ(r.keys, w.keys) << "record " << i; break;
      case DemoRecordKind::DIGEST: EXPECT_EQ(r.digest, w.digest) << "record " << i; break;
      case DemoRecordKind::END:
        EXPECT_EQ(r.digest, w.digest);
        EXPECT_EQ(r.figures.score, 0xFFFFFFFFu);
        EXPECT_EQ(r.figures.level, 19);
        EXPECT_EQ(r.figures.recordsMade, 2);
        EXPECT_EQ(r.reads, 300u);
        break;
    }
  }
  // Nothing may be left over: the last record has to end exactly at the file's end.
  EXPECT_EQ(at, file.size());
}

// The demos recorded before drags were kept (format version 1) still play: their bytes mean the same now.
TEST(DemoFile, AFormatVersion1DemoStillReads) {
  DemoHeader old = sampleHeader();
  // Only the version in the header differs from the sample; the records are written just as for
  // the current version.
  old.formatVersion = 1;
  std::vector<DemoRecord> records = sampleRecords();
  const Bytes file = fileOf(old, records);
  DemoHeader read;
  size_t at = 0;
  char problem[kDemoProblemSize] = "";
  ASSERT_TRUE(demoCheck(file.data(), file.size(), &read, &at, problem)) << problem;
  EXPECT_EQ(read.formatVersion, 1);
  EXPECT_EQ(read.passes, 4u);
}

// A pass of play is one byte of the file when it took less than 192 ms, as nearly every pass does: a game of a
// few minutes is a few kilobytes.
TEST(DemoFile, APassIsOneByte) {
  std::vector<DemoRecord> records;
  DemoHeader header = sampleHeader();
  header.digestEvery = 64;
  for (int i = 1; i <= 6400; ++i) {
    // Passes last 15 to 17 ms, well under 192, and a digest follows each 64th pass to match
    // digestEvery, which makes 100 digests for 6400 passes.
    records.push_back(pass(15 + i % 3));
    if (i % 64 == 0) records.push_back(digest(static_cast<uint32_t>(i)));
  }
  records.push_back(end(0));
  const Bytes file = fileOf(header, records);
  // Taking away a file with the same header and only an end leaves the passes and digests. This
  // works because the header is equally long whatever its counts. A digest costs five bytes, its
  // code and a 32-bit value, so 6900 bytes are expected.
  const size_t body = file.size() - fileOf(header, {end(0)}).size();
  EXPECT_EQ(body, 6400u + 100u * 5u);
}

// Each kind of bad file, made from the good one: refused, with a line that says what is wrong.
TEST(DemoFile, BadFilesAreRefusedWithOneLineSayingWhy) {
  const DemoHeader good = sampleHeader();
  const std::vector<DemoRecord> records = sampleRecords();
  const Bytes file = fileOf(good, records);
  const size_t headerSize = fileOf(good, {}).size();
  // The counts are worked out again by fileOf, so a change to passes or bodyBytes made here would
  // be lost; cases about those call fileOf with keepCounts instead.
  auto withHeader = [&](std::function<void(DemoHeader&)> change) {
    DemoHeader h = good;
    change(h);
    return fileOf(h, records);
  };
  // The header's counts follow the changed list, so a refusal comes from the records themselves
  // and not from a count that no longer fits.
  auto withRecords = [&](std::function<void(std::vector<DemoRecord>&)> change) {
    std::vector<DemoRecord> r = records;
    change(r);
    return fileOf(good, r);
  };
  // One byte is overwritten and nothing is moved, so a length byte can claim more than is there.
  // The offsets hold only while the version text has three characters: a longer one would push the
  // first name's length past 26.
  auto edited = [&](size_t at, uint8_t value) {
    Bytes b = file;
    b[at] = value;
    return b;
  };
  // The header keeps its full body length, so a cut in the play makes it promise too much. cut(12)
  // keeps the version text's length at offset 10 and just one of its three characters.
  auto cut = [&](size_t size) { return Bytes(file.begin(), file.begin() + static_cast<long>(size)); };
  // Puts raw bytes where the end record was, for encodings the writer itself would not produce.
  // For example C0 81 00 after the code C0 is 64 + 128 = 192, a valid long pass but for the last
  // byte, which adds nothing.
  auto appended = [&](std::initializer_list<uint8_t> more) {
    std::vector<DemoRecord> r = records;
    r.pop_back();
    Bytes b = fileOf(good, r);
    b.insert(b.end(), more);
    const uint32_t body = static_cast<uint32_t>(b.size() - headerSize);  // the header's last field
    // The body length is patched in, lowest byte first, to count the raw bytes too. Without this
    // the file would be refused for its length before the raw bytes were judged.
    for (int i = 0; i < 4; ++i) b[headerSize - 4 + i] = static_cast<uint8_t>(body >> (8 * i));
    return b;
  };
  // Offsets of the header: the magic word 0, the format version 8, the version text's length 10, the first
  // hall-of-fame name's length 26.
  struct Case {
    const char* what;
    Bytes bytes;
    const char* said;  // part of the line
  };
  const Case cases[] = {
      {"empty", {}, "not a Nibbex demo"},
      {"wrong magic word", edited(0, 'M'), "not a Nibbex demo"},
      {"a text file", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not a Nibbex demo"},
      {"a later format version", edited(8, 3), "format version 3"},
      {"format version 0", edited(8, 0), "format version 0"},
      {"only the magic word", cut(8), "cut short in its header"},
      {"cut inside the version text", cut(12), "cut short"},
      {"cut in the hall of fame", cut(40), "cut short"},
      {"cut before the counts", cut(headerSize - 3), "cut short"},
      {"cut after the header", cut(headerSize), "fewer bytes of play"},
      {"cut inside play", cut(file.size() - 3), "fewer bytes of play"},
      {"a version text too long", edited(10, 16), "version text"},
      {"too many hall-of-fame entries", withHeader([](DemoHeader& h) { h.scoreCount = 17; }),
       "more hall-of-fame entries"},
      {"a name too long", edited(26, 16), "name that is too long"},
      {"no digest interval", withHeader([](DemoHeader& h) { h.digestEvery = 0; }), "digest interval"},
      {"an absurd digest interval", withHeader([](DemoHeader& h) { h.digestEvery = 60000; }), "digest interval"},
      {"a body longer than said",
       [&] {
         // The pass count is right and the length is not, so only the length can be the reason
         // given.
         DemoHeader h = good;
         h.passes = 4;
         h.bodyBytes = 2;
         return fileOf(h, records, true);
       }(),
       "more bytes after the end"},
      {"an absurd body length",
       [&] {
         // The largest 32-bit length: added to the header's size in 32 bits it would wrap round to
         // a small number and seem to fit.
         DemoHeader h = good;
         h.passes = 4;
         h.bodyBytes = 0xFFFFFFFF;
         return fileOf(h, records, true);
       }(),
       "fewer bytes of play"},
      {"more passes said than played",
       [&] {
         // This file is built only to measure its body, so that the stated length is true and the
         // pass count is the one thing wrong.
         Bytes b = fileOf(good, records);
         DemoHeader h = good;
         h.passes = 1000000;
         h.bodyBytes = static_cast<uint32_t>(b.size() - headerSize);
         return fileOf(h, records, true);
       }(),
       "4 passes of play, and its header says 1000000"},
      {"no end", withRecords([](auto& r) { r.pop_back(); }), "no end of play"},
      {"records after the end", withRecords([](auto& r) { r.push_back(pass(15)); }), "bytes after the end"},
      {"a record code the game never writes", appended({0xFF}), "never take"},
      {"a quit request taken", withRecords([](auto& r) {
         r[2] = polled(GameEvent{EventKind::QUIT, 0, 0, 0});
       }),
       "never take"},
      {"a tap off the screen", withRecords([](auto& r) { r[2] = polled(tap(EventKind::TAP, 240, 5)); }), "never take"},
      {"a tap below the screen", withRecords([](auto& r) { r[2] = polled(tap(EventKind::TAP_UP, 5, 320)); }),
       "never take"},
      {"a drag off the screen", withRecords([](auto& r) { r[2] = polled(tap(EventKind::DRAG, 240, 5)); }),
       "never take"},
      {"a key SDL does not have", withRecords([](auto& r) { r[2] = polled(key(EventKind::KEY_PRESS, 323)); }),
       "never take"},
      {"a wait that took the window being left", withRecords([](auto& r) {
         // The same event is accepted when polled, as record 8 of the sample shows; only a wait
         // may not take it.
         r[9] = waited(GameEvent{EventKind::LEAVE_WINDOW, 0, 0, 0}, 5);
       }),
       "never take"},
      // Playback at the game's pace would sit at the wait for as long as it says: 49 days at pass 2.
      {"a wait of 4294967295 ms", withRecords([](auto& r) {
         // Two passes come before record 10, hence the "pass 2" in the expected line.
         r[10] = waited(GameEvent{EventKind::REDRAW, 0, 0, 0}, 0xFFFFFFFF);
       }),
       "damaged: a wait of 4294967295 ms at pass 2, longer than any the game records"},
      {"a pass a millisecond over the longest wait", withRecords([](auto& r) { r[13] = pass(kDemoLongestWaitMs + 1); }),
       "damaged: a wait of 60001 ms at pass 4"},
      {"a missing digest", withRecords([](auto& r) { r.erase(r.begin() + 4); }), "digest missing"},
      {"a digest out of place", withRecords([](auto& r) { r.insert(r.begin() + 1, digest(1)); }),
       "digest out of place"},
      {"a long pass in the long form", appended({0xC0, 0x0F}), "never take"},
      {"a number with a needless zero byte", appended({0xC0, 0xC0, 0x81, 0x00}), "never take"},
      {"a number past 32 bits", appended({0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}), "never take"},
      {"an end at no read", appended({0xC3, 0x00, 1, 2, 3, 4, 5, 6, 7}), "never take"},
      {"a number that never ends", appended({0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), "never take"},
      {"a byte over the largest demo",
       [&] {
         // The file is padded with zero bytes to one past the limit. The expected line is about
         // size, not about bytes after the end, so the size must be judged first.
         Bytes b = file;
         b.resize(kDemoMaxBytes + 1);
         return b;
       }(),
       "too large"},
  };
  for (const Case& c : cases) {
    DemoHeader header;
    size_t at = 0;
    char problem[kDemoProblemSize] = "";
    // For the empty case the size is 0 and data() may be null, so the check has to look at the
    // size before it reads a byte.
    EXPECT_FALSE(demoCheck(c.bytes.data(), c.bytes.size(), &header, &at, problem)) << c.what;
    EXPECT_NE(std::string(problem).find(c.said), std::string::npos) << c.what << ": said \"" << problem << "\"";
    // The reason has to stay a single line, without a line break of its own.
    EXPECT_EQ(std::string(problem).find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
