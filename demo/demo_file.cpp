// The demo file's bytes: a header of fixed fields, then one record per thing the game read, most in one byte.
#include "demo/demo_file.h"

#include <cstdio>
#include <cstring>

namespace {

// The first byte of a record. A pass, by far the most common record, is one byte holding the milliseconds since
// the last pass when they are fewer than kPassLarge; events carry their kind in the low bits of their code.
constexpr uint8_t kPassLarge = 0xC0;  // a pass whose milliseconds follow as a number
constexpr uint8_t kKeysCode = 0xC1;
constexpr uint8_t kDigestCode = 0xC2;
constexpr uint8_t kEndCode = 0xC3;
constexpr uint8_t kPolledCode = 0xC8;  // + the event's kind
constexpr uint8_t kWaitedCode = 0xD0;  // + the event's kind
constexpr int kEventKinds = 8;

void put(DemoBytes* out, uint8_t byte) {
  if (out->size == out->capacity) {
    out->full = true;
    return;
  }
  out->data[out->size++] = byte;
}

void put32(DemoBytes* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) put(out, static_cast<uint8_t>(value >> (8 * i)));
}

// Numbers: seven bits a byte, low bits first, the top bit set on every byte but the last.
void putNumber(DemoBytes* out, uint32_t value) {
  while (value >= 0x80) {
    put(out, static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  put(out, static_cast<uint8_t>(value));
}

void putText(DemoBytes* out, const char* text, size_t capacity) {
  const size_t length = strnlen(text, capacity - 1);
  put(out, static_cast<uint8_t>(length));
  for (size_t i = 0; i < length; ++i) put(out, static_cast<uint8_t>(text[i]));
}

// A cursor over bytes in memory that never reads past their end: every read says whether it could.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

bool get(Reader* in, uint8_t* byte) {
  if (in->at >= in->size) return false;
  *byte = in->data[in->at++];
  return true;
}

bool get16(Reader* in, uint16_t* value) {
  uint8_t low, high;
  if (!get(in, &low) || !get(in, &high)) return false;
  *value = static_cast<uint16_t>(low | high << 8);
  return true;
}

bool get32(Reader* in, uint32_t* value) {
  *value = 0;
  for (int i = 0; i < 4; ++i) {
    uint8_t byte;
    if (!get(in, &byte)) return false;
    *value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return true;
}

// Only the shortest form of a number is taken, so each demo has one spelling; at most five bytes.
bool getNumber(Reader* in, uint32_t* value) {
  *value = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    uint8_t byte;
    if (!get(in, &byte)) return false;
    if (shift == 28 && byte > 0x0F) return false;  // past 32 bits
    *value |= static_cast<uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return byte != 0 || shift == 0;
  }
  return false;
}

bool getText(Reader* in, char* text, size_t capacity) {
  uint8_t length;
  if (!get(in, &length) || length >= capacity || in->size - in->at < length) return false;
  std::memcpy(text, in->data + in->at, length);
  text[length] = '\0';
  in->at += length;
  // A name or version with a zero byte inside would read back shorter than written.
  return std::strlen(text) == length;
}

// The events a pass or a wait can take: no quit request (the game leaves on it), keys SDL has, taps and drags on the
// screen.
bool eventIsTaken(const platform::GameEvent& event, bool waited) {
  switch (event.kind) {
    case platform::EventKind::KEY_PRESS:
    case platform::EventKind::KEY_RELEASE:
      return event.key >= 0 && event.key < kDemoKeyLimit && event.x == 0 && event.y == 0;
    case platform::EventKind::TAP:
    case platform::EventKind::TAP_UP:
    case platform::EventKind::DRAG:
      return event.key == 0 && event.x >= 0 && event.x < kDemoScreenWidth && event.y >= 0 &&
             event.y < kDemoScreenHeight;
    case platform::EventKind::LEAVE_WINDOW:
      return !waited && event.key == 0 && event.x == 0 && event.y == 0;  // waits pass it over
    case platform::EventKind::REDRAW: return event.key == 0 && event.x == 0 && event.y == 0;
    default: return false;
  }
}

void putEvent(DemoBytes* out, uint8_t code, const platform::GameEvent& event) {
  put(out, static_cast<uint8_t>(code + static_cast<uint8_t>(event.kind)));
  switch (event.kind) {
    case platform::EventKind::KEY_PRESS:
    case platform::EventKind::KEY_RELEASE: putNumber(out, static_cast<uint32_t>(event.key)); break;
    case platform::EventKind::TAP:
    case platform::EventKind::TAP_UP:
    case platform::EventKind::DRAG:
      putNumber(out, static_cast<uint32_t>(event.x));
      putNumber(out, static_cast<uint32_t>(event.y));
      break;
    default: break;
  }
}

bool getEvent(Reader* in, uint8_t kind, platform::GameEvent* event) {
  *event = platform::GameEvent{static_cast<platform::EventKind>(kind), 0, 0, 0};
  uint32_t a = 0, b = 0;
  switch (event->kind) {
    case platform::EventKind::KEY_PRESS:
    case platform::EventKind::KEY_RELEASE:
      if (!getNumber(in, &a) || a >= kDemoKeyLimit) return false;
      event->key = static_cast<int>(a);
      return true;
    case platform::EventKind::TAP:
    case platform::EventKind::TAP_UP:
    case platform::EventKind::DRAG:
      if (!getNumber(in, &a) || !getNumber(in, &b) || a >= kDemoScreenWidth || b >= kDemoScreenHeight) return false;
      event->x = static_cast<int16_t>(a);
      event->y = static_cast<int16_t>(b);
      return true;
    default: return true;
  }
}

bool fail(char* problem, const char* text) {
  std::snprintf(problem, kDemoProblemSize, "%s", text);
  return false;
}

}  // namespace

void demoWriteHeader(DemoBytes* out, const DemoHeader& header) {
  for (char c : kDemoMagic) put(out, static_cast<uint8_t>(c));
  put(out, static_cast<uint8_t>(header.formatVersion));
  put(out, static_cast<uint8_t>(header.formatVersion >> 8));
  putText(out, header.gameVersion, kDemoVersionSize);
  put32(out, header.seed);
  put32(out, header.startTicks);
  put(out, header.startLevel);
  put(out, static_cast<uint8_t>(header.digestEvery));
  put(out, static_cast<uint8_t>(header.digestEvery >> 8));
  put(out, header.scoreCount);
  for (int i = 0; i < header.scoreCount && i < kDemoMaxScores; ++i) {
    putText(out, header.scores[i].name, kDemoNameSize);
    put(out, header.scores[i].level);
    put32(out, header.scores[i].score);
  }
  put32(out, header.passes);
  put32(out, header.bodyBytes);
}

void demoWriteRecord(DemoBytes* out, const DemoRecord& record) {
  switch (record.kind) {
    case DemoRecordKind::PASS:
      if (record.ms < kPassLarge) {
        put(out, static_cast<uint8_t>(record.ms));
      } else {
        put(out, kPassLarge);
        putNumber(out, record.ms);
      }
      break;
    case DemoRecordKind::POLLED: putEvent(out, kPolledCode, record.event); break;
    case DemoRecordKind::WAITED:
      putEvent(out, kWaitedCode, record.event);
      putNumber(out, record.ms);
      break;
    case DemoRecordKind::KEYS:
      put(out, kKeysCode);
      put(out, record.keys);
      break;
    case DemoRecordKind::DIGEST:
      put(out, kDigestCode);
      put32(out, record.digest);
      break;
    case DemoRecordKind::END:
      put(out, kEndCode);
      putNumber(out, record.reads);
      put32(out, record.digest);
      putNumber(out, record.figures.score);
      put(out, record.figures.level);
      put(out, record.figures.recordsMade);
      break;
  }
}

bool demoReadRecord(const uint8_t* data, size_t size, size_t* at, DemoRecord* record) {
  Reader in{data, size, *at};
  *record = DemoRecord{};
  uint8_t code;
  if (!get(&in, &code)) return false;
  bool ok = true;
  if (code < kPassLarge) {
    record->kind = DemoRecordKind::PASS;
    record->ms = code;
  } else if (code == kPassLarge) {
    record->kind = DemoRecordKind::PASS;
    ok = getNumber(&in, &record->ms) && record->ms >= kPassLarge;  // smaller ones have their one-byte form
  } else if (code == kKeysCode) {
    record->kind = DemoRecordKind::KEYS;
    ok = get(&in, &record->keys);
  } else if (code == kDigestCode) {
    record->kind = DemoRecordKind::DIGEST;
    ok = get32(&in, &record->digest);
  } else if (code == kEndCode) {
    record->kind = DemoRecordKind::END;
    ok = getNumber(&in, &record->reads) && record->reads != 0 && get32(&in, &record->digest) &&
         getNumber(&in, &record->figures.score) && get(&in, &record->figures.level) &&
         get(&in, &record->figures.recordsMade);
  } else if (code >= kPolledCode && code < kPolledCode + 2 * kEventKinds) {
    const bool waited = code >= kWaitedCode;
    record->kind = waited ? DemoRecordKind::WAITED : DemoRecordKind::POLLED;
    ok = getEvent(&in, static_cast<uint8_t>(code - (waited ? kWaitedCode : kPolledCode)), &record->event) &&
         eventIsTaken(record->event, waited) && (!waited || getNumber(&in, &record->ms));
  } else {
    ok = false;
  }
  if (ok) *at = in.at;
  return ok;
}

bool demoCheck(const uint8_t* data, size_t size, DemoHeader* header, size_t* bodyStart, char* problem) {
  *header = DemoHeader{};
  Reader in{data, size, 0};
  if (size > kDemoMaxBytes) return fail(problem, "too large to be a demo");
  if (size < sizeof kDemoMagic || std::memcmp(data, kDemoMagic, sizeof kDemoMagic) != 0)
    return fail(problem, "not a Nibbex demo (no NBXDEMO at its start)");
  in.at = sizeof kDemoMagic;
  if (!get16(&in, &header->formatVersion)) return fail(problem, "cut short in its header");
  // Version 1 is version 2 without drags, so its demos read as they always did.
  if (header->formatVersion != kDemoFormatVersion && header->formatVersion != kDemoOldestFormatVersion) {
    std::snprintf(problem, kDemoProblemSize, "a demo of format version %u, and this game plays versions %u and %u",
                  header->formatVersion, kDemoOldestFormatVersion, kDemoFormatVersion);
    return false;
  }
  if (!getText(&in, header->gameVersion, kDemoVersionSize) || !get32(&in, &header->seed) ||
      !get32(&in, &header->startTicks) || !get(&in, &header->startLevel) || !get16(&in, &header->digestEvery) ||
      !get(&in, &header->scoreCount))
    return fail(problem, "cut short in its header, or a version text that is too long");
  if (header->digestEvery == 0 || header->digestEvery > kDemoMaxDigestEvery)
    return fail(problem, "a digest interval out of range in its header");
  if (header->scoreCount > kDemoMaxScores) return fail(problem, "more hall-of-fame entries than a demo holds");
  for (int i = 0; i < header->scoreCount; ++i) {
    DemoScore& entry = header->scores[i];
    if (!getText(&in, entry.name, kDemoNameSize) || !get(&in, &entry.level) || !get32(&in, &entry.score))
      return fail(problem, "cut short in its hall of fame, or a name that is too long");
  }
  if (!get32(&in, &header->passes) || !get32(&in, &header->bodyBytes)) return fail(problem, "cut short in its header");
  *bodyStart = in.at;
  const size_t body = size - in.at;
  if (header->bodyBytes > body) return fail(problem, "cut short: fewer bytes of play than its header says");
  if (header->bodyBytes < body) return fail(problem, "more bytes after the end of play than its header says");

  // Every record once through: a pass count that matches, a digest exactly where the interval puts one, the end
  // last. Each record moves the cursor on by at least a byte, so this ends.
  uint32_t passes = 0;
  bool digestDue = false;
  for (;;) {
    DemoRecord record;
    const size_t recordAt = in.at;
    if (!demoReadRecord(data, size, &in.at, &record)) {
      std::snprintf(problem, kDemoProblemSize, "%s at byte %zu",
                    recordAt >= size ? "cut short: no end of play" : "a record the game would never take", recordAt);
      return false;
    }
    if (digestDue != (record.kind == DemoRecordKind::DIGEST)) {
      std::snprintf(problem, kDemoProblemSize, "a digest %s at byte %zu", digestDue ? "missing" : "out of place",
                    recordAt);
      return false;
    }
    digestDue = false;
    if ((record.kind == DemoRecordKind::PASS || record.kind == DemoRecordKind::WAITED) &&
        record.ms > kDemoLongestWaitMs) {
      std::snprintf(problem, kDemoProblemSize, "damaged: a wait of %u ms at pass %u, longer than any the game records",
                    record.ms, record.kind == DemoRecordKind::PASS ? passes + 1 : passes);
      return false;
    }
    if (record.kind == DemoRecordKind::PASS) {
      if (passes == UINT32_MAX) return fail(problem, "more passes than a demo can count");
      ++passes;
      digestDue = passes % header->digestEvery == 0;
    }
    if (record.kind == DemoRecordKind::END) break;
  }
  if (in.at != size) return fail(problem, "bytes after the end of play");
  if (passes != header->passes) {
    std::snprintf(problem, kDemoProblemSize, "%u passes of play, and its header says %u", passes, header->passes);
    return false;
  }
  return true;
}
