// Fuzz target: the bytes of a demo file, handed to the demo reader in memory. A file it takes must read record by
// record up to its end exactly as the check walked it, and written out again from what was read it must give the
// same bytes (each demo has one spelling); a file it refuses must come with a one-line reason. Never a read past
// the end, a hang or a crash, whatever the bytes.
#include <cstring>
#include <vector>

#include "fuzz_checks.h"
#include "demo/demo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DemoHeader header;
  size_t at = 0;
  char problem[kDemoProblemSize] = "";
  // The bytes in a buffer of their own size, so that a read past their end is caught by the address sanitizer.
  std::vector<uint8_t> bytes(data, data + size);
  if (!demoCheck(bytes.data(), bytes.size(), &header, &at, problem)) {
    FUZZ_CHECK(problem[0] != '\0');
    FUZZ_CHECK(std::memchr(problem, '\n', sizeof problem) == nullptr);
    return 0;
  }
  FUZZ_CHECK(header.formatVersion == kDemoFormatVersion || header.formatVersion == kDemoOldestFormatVersion);
  FUZZ_CHECK(header.digestEvery >= 1 && header.digestEvery <= kDemoMaxDigestEvery);
  FUZZ_CHECK(header.scoreCount <= kDemoMaxScores);

  std::vector<uint8_t> out(size + kDemoMaxHeaderBytes);
  DemoBytes written{out.data(), out.size(), 0, false};
  demoWriteHeader(&written, header);
  FUZZ_CHECK(written.size == at);
  uint32_t passes = 0;
  for (;;) {
    DemoRecord record;
    const size_t before = at;
    FUZZ_CHECK(demoReadRecord(bytes.data(), bytes.size(), &at, &record));
    FUZZ_CHECK(at > before);
    if (record.kind == DemoRecordKind::PASS) ++passes;
    if (record.kind == DemoRecordKind::PASS || record.kind == DemoRecordKind::WAITED)
      FUZZ_CHECK(record.ms <= kDemoLongestWaitMs);
    if (record.kind == DemoRecordKind::POLLED || record.kind == DemoRecordKind::WAITED) {
      FUZZ_CHECK(record.event.kind != platform::EventKind::QUIT);
      FUZZ_CHECK(record.event.x >= 0 && record.event.x < kDemoScreenWidth);
      FUZZ_CHECK(record.event.y >= 0 && record.event.y < kDemoScreenHeight);
      FUZZ_CHECK(record.event.key >= 0 && record.event.key < kDemoKeyLimit);
    }
    demoWriteRecord(&written, record);
    if (record.kind == DemoRecordKind::END) break;
  }
  FUZZ_CHECK(at == size);
  FUZZ_CHECK(passes == header.passes);
  FUZZ_CHECK(!written.full);
  FUZZ_CHECK(written.size == size && std::memcmp(out.data(), bytes.data(), size) == 0);
  return 0;
}
