// Recording a sitting into a demo and playing it back: an event source and a clock that stand between the game
// and the ones below them.
//
// The game reads its input at four places: a look at the queue (pollEvent), a wait (waitEvent), the held keys
// (keyState) and a drop of queued input (dropEvents); and its clock. A demo notes, in the order they happen, each pass
// of the play loop, each event a look or a wait took, and each change of the held steering keys. The clock the game
// reads while a demo is recorded moves on only at the start of a pass and when a wait takes an event, by the time that
// really went by (at most kDemoLongestWaitMs at a time); within a pass it stands still. So every tick the game reads
// is in the demo, a byte a pass, and the frightened timer's stages, run at pass starts, fall on the same passes when
// the demo is played. The end notes which read after the last record the sitting ended in (a quit request taken in a
// look at the queue) or before (the exit button), so playback stops at that same point.
#include "demo/demo.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/exit.h"
#include "platform/platform.h"
#include "platform/replace.h"

namespace {

enum class DemoState : uint8_t { OFF, RECORDING, PLAYING, DONE };

DemoState state = DemoState::OFF;
DemoHooks hooks{};
const platform::Clock* below = nullptr;
const platform::EventSource* input = nullptr;
DemoHeader header{};
uint32_t now = 0;      // the clock the game reads
uint32_t passes = 0;   // passes begun
uint8_t heldKeys = 0;  // the steering keys held, a bit each
// The game's reads since the last record (a look at the queue, a wait, the held keys, a drop, a pass start), and
// whether one is under way: where a sitting ended is told by these, as the reads that found nothing leave no record.
uint32_t quietReads = 0;
bool inRead = false;
// The tick below at the last pass start, wait or delay: a delay counts from there, as a frame's 15 ms count from
// the frame's start in ordinary play, so the time spent drawing is not waited again.
uint32_t paceMark = 0;
// The tick below when the game's clock last caught up with it.
uint32_t caughtUp = 0;

// A sitting either records or plays back, never both: one buffer holds the recording or the demo file. One byte
// past the limit tells a file at the limit from a longer one. Untouched pages cost nothing.
uint8_t demoBuffer[kDemoMaxBytes + 1];

// The recording, kept in memory and written on the way out: a byte or so a pass, so this holds days of play.
// Whatever is recorded, header included, stays within what the reader takes.
DemoBytes record{demoBuffer, kDemoMaxBytes - kDemoMaxHeaderBytes, 0, false};
// The file the recording goes to, replaced whole only when the sitting ends: until then an older demo of that
// name stays as it was, and a recording cut short by a failed write never takes its place.
char recordPath[PATH_MAX] = "";
platform::FileReplacement recordReplacement;

// The demo being played: the whole file, checked, and where playback has got to.
uint8_t* demoBytes = nullptr;
size_t demoSize = 0;
size_t demoAt = 0;
DemoPace pace = DemoPace::GAME;
bool reachedOwnMaze = false;  // whether playback has been on a maze of the player's own, looked at every digest
std::chrono::steady_clock::time_point playbackStarted;
double processorStarted = 0;  // seconds of processor time the process had used when playback began

uint8_t steeringMask(const uint8_t* keys) {
  uint8_t mask = 0;
  for (int i = 0; i < kSteeringKeyCount; ++i)
    if (keys[kSteeringKeys[i]] != 0) mask = static_cast<uint8_t>(mask | 1 << i);
  return mask;
}

DemoRecord endRecord() {
  DemoRecord end{};
  end.kind = DemoRecordKind::END;
  end.reads = quietReads + (inRead ? 0 : 1);  // between reads, playback stops at the next one
  end.digest = hooks.digest();
  hooks.figures(&end.figures);
  return end;
}

// ---- Recording

// Ends the recording where the game is now: the last digest and figures go in, and nothing more is noted.
void endRecording() {
  if (state != DemoState::RECORDING) return;
  demoWriteRecord(&record, endRecord());
  state = DemoState::DONE;
}

// Room for one more record and the end after it; without it the recording ends here, said once.
bool roomToRecord() {
  if (state != DemoState::RECORDING) return false;
  if (record.capacity - record.size >= 2 * kDemoMaxRecordBytes) return true;
  platform::tell(stderr, "The demo is full after %u passes: the rest of the sitting is not recorded", passes);
  endRecording();
  return false;
}

void note(DemoRecordKind kind, uint32_t ms, const platform::GameEvent* event) {
  DemoRecord r{};
  r.kind = kind;
  r.ms = ms;
  if (event != nullptr) r.event = *event;
  r.keys = heldKeys;
  if (kind == DemoRecordKind::DIGEST) r.digest = hooks.digest();
  demoWriteRecord(&record, r);
  quietReads = 0;
}

// Every read of the game's begins and ends with these while recording; playback counts its reads in playRead.
void beginRead() {
  ++quietReads;
  inRead = true;
}
void endRead() { inRead = false; }

// The time that went by below since the game's clock last moved, which it now catches up with: no more than the
// longest a demo holds, so a player who left the game waiting for an hour records a wait of a minute (no rule
// of play tells the two apart), and the game's clock runs behind the one below from then on.
uint32_t catchUp() {
  const uint32_t real = below->ticks();
  const uint32_t ms = std::min(real - caughtUp, kDemoLongestWaitMs);
  now += ms;
  caughtUp = paceMark = real;
  return ms;
}

bool recordPoll(platform::GameEvent* event) {
  beginRead();
  const bool taken = input->poll(event);
  if (taken && roomToRecord()) note(DemoRecordKind::POLLED, 0, event);
  endRead();
  return taken;
}

// A wait with a limit that ran out is noted with the REDRAW it handed back, so playback hands that back too.
void recordWait(platform::GameEvent* event, uint32_t limitMs) {
  beginRead();
  input->wait(event, limitMs);
  if (state == DemoState::RECORDING) {
    const uint32_t ms = catchUp();
    if (roomToRecord()) note(DemoRecordKind::WAITED, ms, event);
  }
  endRead();
}

const uint8_t* recordKeys() {
  beginRead();
  const uint8_t* keys = input->keys();
  const uint8_t mask = steeringMask(keys);
  if (mask != heldKeys && roomToRecord()) {
    heldKeys = mask;
    note(DemoRecordKind::KEYS, 0, nullptr);
  }
  endRead();
  return keys;
}

// Drops leave no record, but a quit request may be taken in one.
void recordDrop(int limit) {
  beginRead();
  input->drop(limit);
  endRead();
}

void recordPass() {
  beginRead();
  if (state == DemoState::RECORDING) {
    const uint32_t ms = catchUp();
    if (roomToRecord()) {
      ++passes;
      note(DemoRecordKind::PASS, ms, nullptr);
    }
  } else {
    catchUp();
  }
  platform::runPassTimer();
  // After the timer: the digest holds what the pass starts from.
  if (state == DemoState::RECORDING && passes % header.digestEvery == 0) note(DemoRecordKind::DIGEST, 0, nullptr);
  endRead();
}

// An exit step: the end, then the header with the final counts, then the records.
void writeRecording() {
  endRecording();
  if (recordPath[0] == '\0') return;
  header.passes = passes;
  header.bodyBytes = static_cast<uint32_t>(record.size);
  uint8_t headerBytes[kDemoMaxHeaderBytes];
  DemoBytes head{headerBytes, sizeof headerBytes, 0, false};
  demoWriteHeader(&head, header);
  bool written = platform::beginReplacement(&recordReplacement, recordPath);
  if (written && (std::fwrite(head.data, 1, head.size, recordReplacement.file) != head.size ||
                  std::fwrite(record.data, 1, record.size, recordReplacement.file) != record.size)) {
    platform::abandonReplacement(&recordReplacement);
    written = false;
  }
  if (!written || !platform::finishReplacement(&recordReplacement))
    platform::tell(stderr, "The demo could not be written whole (%s): %s is left as it was", platform::fileError(errno),
                   recordPath);
  recordPath[0] = '\0';
}

// ---- Playback

DemoRecord peek() {
  DemoRecord next{};
  size_t at = demoAt;
  demoReadRecord(demoBytes, demoSize, &at, &next);  // checked whole when loaded: it always reads
  return next;
}

void skip() {
  DemoRecord next;
  demoReadRecord(demoBytes, demoSize, &demoAt, &next);
  quietReads = 0;
}

bool onOwnMaze(uint8_t level) { return hooks.ownMaze != nullptr && hooks.ownMaze(level); }

// Where the recording went on a maze of the player's own: where it began, the level it ended on, or one played
// back before it went out of step.
bool demoReachedOwnMaze() {
  DemoFigures figures{};
  hooks.figures(&figures);
  DemoRecord last{};
  size_t at = demoAt;
  for (DemoRecord next{}; demoReadRecord(demoBytes, demoSize, &at, &next);) last = next;
  return reachedOwnMaze || onOwnMaze(header.startLevel) || onOwnMaze(figures.level) ||
         (last.kind == DemoRecordKind::END && onOwnMaze(last.figures.level));
}

// Says where playback went another way than the recording. The mazes of the player's own are read from the data
// folder as in play: a demo that reached them goes another way beside other files, or none.
void sayOutOfStep() {
  platform::tell(stderr, "demo out of step at pass %u", passes);
  if (demoReachedOwnMaze())
    platform::tell(stderr,
                   "This demo reaches mazes of your own (map21 on, in the data folder): it plays in step only beside "
                   "the same maze files it was recorded with");
}

[[noreturn]] void outOfStep() {
  state = DemoState::DONE;
  sayOutOfStep();
  platform::leave(1);
}

void printSummary(const DemoFigures& figures) {
  platform::tell(stdout, "demo: %u passes, score %u, maze %d, %u record%s made", passes, figures.score,
                 figures.level + 1, figures.recordsMade, figures.recordsMade == 1 ? "" : "s");
  if (pace != DemoPace::UNPACED) return;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - playbackStarted).count();
  const double played = (now - header.startTicks) / 1000.0;  // the sitting's own length
  const double safe = seconds > 1e-6 ? seconds : 1e-6;
  const double processor = std::max(platform::processorSeconds() - processorStarted, 1e-6);
  platform::tell(stdout,
                 "timedemo: %u passes in %.3f s, %.0f passes per second, %.1f times real time; %.3f s of processor "
                 "time, %.1f times real time on it",
                 passes, seconds, passes / safe, played / safe, processor, played / processor);
}

// At the demo's end the game must be where the recording ended: same digest. True when it is.
bool endMatches() {
  const DemoRecord end = peek();
  DemoFigures figures{};
  hooks.figures(&figures);
  state = DemoState::DONE;
  if (end.kind != DemoRecordKind::END || end.digest != hooks.digest()) {
    sayOutOfStep();
    return false;
  }
  printSummary(figures);
  return true;
}

// The start of each of the game's reads in playback: the end, if the recording ended in or just before it.
void playRead() {
  ++quietReads;
  const DemoRecord next = peek();
  if (next.kind == DemoRecordKind::END && next.reads == quietReads) platform::leave(endMatches() ? 0 : 1);
}

// The desktop's input is looked at only for what playback still obeys: pollEvent itself acts on quit requests
// and the full-screen switch; everything else is thrown away.
void drainDesktop() {
  platform::GameEvent ignored;
  while (input->poll(&ignored)) {
  }
}

// At the game's pace a wait takes as long as it took when recorded, with the window still listened to.
void waitAsRecorded(uint32_t ms) {
  if (pace != DemoPace::GAME) return;
  for (uint32_t left = ms; left > 0;) {
    const uint32_t step = left < 10 ? left : 10;
    below->delay(step);
    left -= step;
    drainDesktop();
  }
}

bool playPoll(platform::GameEvent* event) {
  if (state != DemoState::PLAYING) return false;
  playRead();
  const DemoRecord next = peek();
  if (next.kind != DemoRecordKind::POLLED) return false;
  skip();
  *event = next.event;
  return true;
}

void playWait(platform::GameEvent* event, uint32_t) {
  drainDesktop();
  playRead();
  const DemoRecord next = peek();
  if (next.kind != DemoRecordKind::WAITED) outOfStep();
  skip();
  waitAsRecorded(next.ms);
  paceMark = below->ticks();
  now += next.ms;
  *event = next.event;
}

const uint8_t* playKeys() {
  static uint8_t keys[kDemoKeyLimit];
  playRead();
  const DemoRecord next = peek();
  if (next.kind == DemoRecordKind::KEYS) {
    skip();
    heldKeys = next.keys;
  }
  for (int i = 0; i < kSteeringKeyCount; ++i) keys[kSteeringKeys[i]] = (heldKeys >> i) & 1;
  return keys;
}

void playPass() {
  if (state != DemoState::PLAYING) return;
  // Unpaced, thousands of passes go by a second: a look at the desktop every sixteenth still answers a quit
  // request at once, and costs the timing less.
  if (pace == DemoPace::GAME || passes % 16 == 0) drainDesktop();
  playRead();
  const DemoRecord next = peek();
  if (next.kind != DemoRecordKind::PASS) outOfStep();  // the game skipped a read the recording made
  skip();
  ++passes;
  now += next.ms;
  paceMark = below->ticks();
  platform::runPassTimer();
  if (passes % header.digestEvery == 0) {
    if (hooks.ownMaze != nullptr && !reachedOwnMaze) {
      DemoFigures figures{};
      hooks.figures(&figures);
      reachedOwnMaze = hooks.ownMaze(figures.level);
    }
    const DemoRecord digest = peek();
    skip();
    if (digest.kind != DemoRecordKind::DIGEST || digest.digest != hooks.digest()) outOfStep();
  }
}

// The desktop's quit requests are still obeyed in the drops; the demo's input is not in them.
void playDrop(int limit) {
  playRead();
  input->drop(limit);
}

// An exit step: the game left by itself (its exit button, where the recording did) or was asked to.
void endPlayback() {
  if (state != DemoState::PLAYING) return;
  const DemoRecord next = peek();
  if (next.kind == DemoRecordKind::END && next.reads == quietReads + 1) {
    if (!endMatches()) platform::setExitStatus(1);
    return;
  }
  state = DemoState::DONE;
  if (platform::leftOnQuitRequest()) {
    platform::tell(stderr, "demo playback stopped at pass %u of %u", passes, header.passes);
  } else {
    sayOutOfStep();
    platform::setExitStatus(1);
  }
}

// ---- The clock and the event source the game reads while a demo runs

uint32_t demoTicks() { return now; }

// A delay, or a frame's wait that a press may end (`ends`); only the live input of a recording ends one early, as
// the presses of a demo played back were taken at the passes the demo says.
void waitOutPace(uint32_t ms, platform::EventTest ends) {
  if (state == DemoState::PLAYING && pace == DemoPace::UNPACED) return;
  const uint32_t spent = below->ticks() - paceMark;
  if (spent < ms) {
    if (ends != nullptr && state == DemoState::RECORDING)
      below->delayUnless(ms - spent, ends);
    else
      below->delay(ms - spent);
  }
  paceMark = below->ticks();
}

void demoDelay(uint32_t ms) { waitOutPace(ms, nullptr); }
void demoDelayUnless(uint32_t ms, platform::EventTest ends) { waitOutPace(ms, ends); }

void demoAtPass() {
  if (state == DemoState::PLAYING)
    playPass();
  else
    recordPass();
}

const platform::Clock demoClock{demoTicks, demoDelay, demoDelayUnless, platform::setPassTimer, platform::takePressAfter,
                                demoAtPass};
const platform::EventSource recordingEvents{recordPoll, recordWait, recordKeys, recordDrop};
const platform::EventSource playingEvents{playPoll, playWait, playKeys, playDrop};

}  // namespace

bool openDemoFile(const char* path) {
  if (std::strlen(path) >= sizeof recordPath) {
    errno = ENAMETOOLONG;
    return false;
  }
  // Only a try: the file is written beside its place at the end, so whether that can be done is learnt now, not
  // after a whole sitting.
  if (!platform::mayReplace(path)) return false;
  std::memcpy(recordPath, path, std::strlen(path) + 1);
  return true;
}

void startRecording(const DemoHeader& start, const platform::Clock& clock, const platform::EventSource& events,
                    const DemoHooks& game) {
  header = start;
  header.formatVersion = kDemoFormatVersion;
  if (header.digestEvery == 0) header.digestEvery = 64;
  below = &clock;
  input = &events;
  hooks = game;
  now = paceMark = caughtUp = header.startTicks = clock.ticks();
  passes = 0;
  heldKeys = 0;
  quietReads = 0;
  record.size = 0;
  record.full = false;
  state = DemoState::RECORDING;
  platform::useClock(demoClock);
  platform::useEventSource(recordingEvents);
  platform::atExit(writeRecording, true);
}

bool loadDemo(const char* path, char* problem) {
  uint8_t* bytes = demoBuffer;
  size_t size = 0;
  // A FIFO or a device given as the demo is refused at once, never waited on.
  if (!platform::readFileStart(path, reinterpret_cast<char*>(bytes), sizeof demoBuffer, &size)) {
    std::snprintf(problem, kDemoProblemSize, "cannot be read (%s)", platform::fileError(errno));
    return false;
  }
  size_t bodyStart = 0;
  if (!demoCheck(bytes, size, &header, &bodyStart, problem)) return false;
  demoBytes = bytes;
  demoSize = size;
  demoAt = bodyStart;
  return true;
}

const DemoHeader& loadedDemo() { return header; }

void startPlayback(DemoPace demoPace, const platform::Clock& clock, const platform::EventSource& desktop,
                   const DemoHooks& game) {
  pace = demoPace;
  below = &clock;
  input = &desktop;
  hooks = game;
  now = header.startTicks;
  paceMark = clock.ticks();
  passes = 0;
  heldKeys = 0;
  quietReads = 0;
  reachedOwnMaze = false;
  state = DemoState::PLAYING;
  playbackStarted = std::chrono::steady_clock::now();
  processorStarted = platform::processorSeconds();
  platform::useClock(demoClock);
  platform::useEventSource(playingEvents);
  platform::atExit(endPlayback, true);
}
