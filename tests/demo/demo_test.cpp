// Recording and playing a demo at the event seam, without the game: a stand-in game makes a fixed run of reads
// (passes, looks at the queue, waits, the held keys, the clock, the frightened timer), and the demo must note
// them as records and hand the same back when played, in step, or say where it went out of step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "platform/exit.h"
#include "platform/replace.h"
#include "platform/scripted/clock.h"
#include "support/game_folder.h"
#include "support/hostile.h"
#include "support/scratch.h"

namespace {

using platform::EventKind;
using platform::GameEvent;

// ---- The stand-in desktop beneath a recording: queued events, held keys, and a wait that takes time.

std::vector<GameEvent> queued;
uint8_t heldKeys[kDemoKeyLimit];
int looksBeforeQuit = -1;  // a quit request comes in the look after so many; never when negative
bool fakePoll(GameEvent* event) {
  if (looksBeforeQuit-- == 0) platform::leave(0);  // as the desktop takes a quit request, in the look
  if (queued.empty()) return false;
  *event = queued.front();
  queued.erase(queued.begin());
  return true;
}
uint32_t waitTakes = 40;  // how long the player takes to press W
void fakeWait(GameEvent* event, uint32_t) {
  platform::scripted::advance(waitTakes);
  *event = GameEvent{EventKind::KEY_PRESS, 'w', 0, 0};
}
const uint8_t* fakeKeys() { return heldKeys; }
void noDrop(int) {}
const platform::EventSource kFakeDesktop{fakePoll, fakeWait, fakeKeys, noDrop};
// Beneath playback: nothing comes from the desktop, and a wait on it would be a fault.
bool nothing(GameEvent*) { return false; }
void never(GameEvent*, uint32_t) { std::abort(); }
const platform::EventSource kQuietDesktop{nothing, never, fakeKeys, noDrop};

// ---- The stand-in game: its record is a number its reads change, and the stages its timer fired.

uint32_t state = 0;
std::string stages;
uint32_t digest() { return state; }
void figures(DemoFigures* f) { *f = DemoFigures{state, 3, 1}; }
constexpr DemoHooks kHooks{digest, figures, nullptr};
// The stand-in game on level 3, taken for a maze of the player's own.
bool levelThreeIsOwn(uint8_t level) { return level == 3; }
constexpr DemoHooks kOwnMazeHooks{digest, figures, levelThreeIsOwn};
uint32_t stage(uint32_t interval) {
  stages += "@" + std::to_string(platform::ticks());
  return interval == 100 ? 0 : 100;  // one stage of 100 ms after the first
}

// What the game does: four passes, in which it looks at the queue, reads the held keys, waits once (unless told
// not to), reads the clock, starts the timer, and lets each frame's 15 ms go by. All it read goes into `seen`,
// and from there into the record the digest reads.
std::string seen;
void play(bool waits = true) {
  GameEvent event;
  for (int pass = 1; pass <= 4; ++pass) {
    platform::atPass();
    seen += " pass" + std::to_string(pass) + "@" + std::to_string(platform::ticks());
    while (platform::pollEvent(&event)) seen += " poll" + std::to_string(event.key) + "," + std::to_string(event.x);
    state += 7;  // the looks at the queue changed the game, so a playback that stops before or after them differs
    seen += platform::keyState()[KEY_LEFT] ? " left" : "";
    if (pass == 2 && waits) {
      platform::waitEvent(&event);
      seen += " wait" + std::to_string(event.key) + "@" + std::to_string(platform::ticks());
      platform::setTimer(30, stage);
    }
    platform::delay(15);
    seen += " frame@" + std::to_string(platform::ticks());  // still the pass's time
    state = state * 31 + static_cast<uint32_t>(seen.size());
  }
  seen += " stages" + stages;
}

// What the game reads, recorded and played: the clock stands still within a pass and moves with a wait; the timer
// set at tick 1055 for 30 ms fires at the first pass start from 1085 on.
const char* const kSeen =
    " pass1@1000 poll97,0 poll0,12 poll0,200 left frame@1000 pass2@1015 left wait119@1055 frame@1055 pass3@1070 left "
    "frame@1070 pass4@1085 left frame@1085 stages@1085";

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string("+|.*?()[]{}\\^$").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string contents(const std::string& path) {
  std::string bytes;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.append(chunk, got);
    std::fclose(in);
  }
  return bytes;
}

class Demos : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::scripted::reset();
    platform::scripted::advance(1000);
    // Named by the test, not made afresh: each child process of a death test runs this again and must find the
    // parent's file.
    file = tempFolder() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".demo";
  }
  void TearDown() override { std::remove(file.c_str()); }
  // Records the stand-in game in a child process, which leaves as the game does, saying what it read; or, given
  // a number of looks, at a quit request taken in the look after them.
  void record(int looks = -1, const std::string& saw = kSeen) {
    const auto child = [&] {
      looksBeforeQuit = looks;
      queued = {{EventKind::KEY_PRESS, 'a', 0, 0}, {EventKind::TAP, 0, 12, 300}, {EventKind::DRAG, 0, 200, 150}};
      heldKeys[KEY_LEFT] = 1;
      if (!openDemoFile(file.c_str())) std::abort();
      DemoHeader header{};
      header.seed = 99;
      header.digestEvery = 2;
      startRecording(header, platform::scripted::clock, kFakeDesktop, kHooks);
      play();
      if (!older.empty() && contents(file) != older) std::abort();  // replaced before the sitting ended
      std::fprintf(stderr, "%s", seen.c_str());
      platform::leave(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), looks < 0 ? "^" + escaped(saw) + "$" : "");
  }
  // Plays the recording back in a child process, whose game plays with or without its wait and a change of
  // its record (which the digests must catch), and looks at the queue once more where the recording ended.
  void playBack(bool waits, uint32_t change, int status, const std::string& said) {
    const auto child = [&] {
      char problem[kDemoProblemSize];
      if (!loadDemo(file.c_str(), problem)) std::abort();
      startPlayback(DemoPace::UNPACED, platform::scripted::clock, kQuietDesktop, *playHooks);
      state += change;
      play(waits);
      std::fprintf(stderr, "%s|", seen.c_str());
      GameEvent event;
      platform::pollEvent(&event);  // the recording ended here
      std::abort();
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(status), said);
  }
  std::string file;
  const DemoHooks* playHooks = &kHooks;  // what the game lends playBack
  std::string older;  // what the file held before a recording, which must stay until the sitting ends
};

// The records of the demo file at `path`, in words, once it passed the check.
std::string recordsOf(const std::string& path) {
  const std::string bytes = contents(path);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  DemoHeader header;
  size_t at = 0;
  char problem[kDemoProblemSize] = "";
  if (!demoCheck(data, bytes.size(), &header, &at, problem)) return std::string("refused: ") + problem;
  std::string records;
  DemoRecord r;
  while (demoReadRecord(data, bytes.size(), &at, &r)) {
    switch (r.kind) {
      case DemoRecordKind::PASS: records += " pass+" + std::to_string(r.ms); break;
      case DemoRecordKind::POLLED: records += " poll" + std::to_string(r.event.key); break;
      case DemoRecordKind::WAITED: records += " wait" + std::to_string(r.event.key) + "+" + std::to_string(r.ms); break;
      case DemoRecordKind::KEYS: records += " keys" + std::to_string(r.keys); break;
      case DemoRecordKind::DIGEST: records += " digest"; break;
      case DemoRecordKind::END: records += " end@" + std::to_string(r.reads); break;
    }
  }
  return records;
}

// The demo holds each read where it was made: the looks' events, the held keys when they change, each pass with
// the time since the last, the wait with its time, a digest every second pass, the end.
TEST_F(Demos, ARecordingNotesEachReadWhereItWasMade) {
  record();
  std::FILE* in = std::fopen(file.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  std::vector<uint8_t> bytes(1 << 16);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  std::fclose(in);
  DemoHeader header;
  size_t at = 0;
  char problem[kDemoProblemSize] = "";
  ASSERT_TRUE(demoCheck(bytes.data(), bytes.size(), &header, &at, problem)) << problem;
  EXPECT_EQ(header.seed, 99u);
  EXPECT_EQ(header.startTicks, 1000u);
  EXPECT_EQ(header.passes, 4u);
  // Left is bit 2 of the steering keys; a tap's and a drag's key is 0. The sitting ended after the last pass's look at
  // the queue and the keys, before the next read: the third.
  EXPECT_EQ(recordsOf(file), " pass+0 poll97 poll0 poll0 keys4 pass+15 digest wait119+40 pass+15 pass+15 digest end@3");
}

// A player who leaves a wait for longer than a demo holds is recorded as waiting that longest time: the game's
// clock moves on by it, and by the real time from then on, so the demo passes the check and plays in step.
TEST_F(Demos, AWaitLongerThanADemoHoldsIsRecordedAsTheLongest) {
  waitTakes = kDemoLongestWaitMs + 25000;
  const std::string saw =
      " pass1@1000 poll97,0 poll0,12 poll0,200 left frame@1000 pass2@1015 left wait119@61015 frame@61015 pass3@61030 "
      "left frame@61030 pass4@61045 left frame@61045 stages@61045";
  record(-1, saw);
  waitTakes = 40;
  EXPECT_EQ(recordsOf(file),
            " pass+0 poll97 poll0 poll0 keys4 pass+15 digest wait119+60000 pass+15 pass+15 digest end@3");
  playBack(true, 0, 0, "^" + escaped(saw) + "\\|$");
}

// --record over an older demo: the older one stays while the sitting is played and is replaced whole at its end,
// with nothing left beside it.
TEST_F(Demos, AnOlderDemoIsReplacedOnlyByTheWholeRecording) {
  older = "an older demo";
  std::FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fputs(older.c_str(), out);
  std::fclose(out);
  record();
  const std::string bytes = contents(file);
  DemoHeader header;
  size_t at = 0;
  char problem[kDemoProblemSize] = "";
  EXPECT_TRUE(demoCheck(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &header, &at, problem))
      << problem;
  EXPECT_NE(access((file + ".new").c_str(), F_OK), 0);
  // A folder of the name is refused at once, as when the file was written in place, with nothing left beside it.
  EXPECT_FALSE(openDemoFile(tempFolder().c_str()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_NE(access((tempFolder() + ".new").c_str(), F_OK), 0);
}

// A device, a FIFO, a socket or a link to one given to --playdemo or --timedemo is refused at once with what it
// is, and so is one given to --record, which leaves it as it is; a link planted where the recording used to be
// written beside its file leads nowhere.
TEST_F(Demos, ADemoFileThatIsNoRegularFileIsRefusedAtOnceAndNeverReplaced) {
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    const std::string folder = makeScratchFolder("nibbex-demo");
    const std::string path = folder + "/hostile.demo";
    if (plantHostile(kind, path)) {
      char problem[kDemoProblemSize] = "";
      EXPECT_FALSE(loadDemo(path.c_str(), problem));
      EXPECT_EQ(std::string(problem), std::string("cannot be read (") + hostileSaid(kind) + ")");
      errno = 0;
      EXPECT_FALSE(openDemoFile(path.c_str()));
      EXPECT_STREQ(platform::fileError(errno), hostileSaid(kind));
      EXPECT_TRUE(hostileStillThere(kind, path));
    }
    removeScratchFolder(folder);
  }
  const std::string victim = file + ".victim";
  writeFile(victim, "victim\n");
  plantSideLink(file, victim);
  record();
  EXPECT_EQ(readFile(victim), "victim\n") << "the planted link redirected the recording";
  std::remove(victim.c_str());
  std::remove((file + ".new").c_str());
}

// Played back, the game reads the same events, keys, clock and timer stages pass by pass, and the demo ends in
// step where the recording ended: status 0. A game that goes another way is stopped where it shows: a read the
// recording did not make, or a digest that differs.
TEST_F(Demos, PlaybackHandsTheGameWhatItReadAndStopsAGameThatGoesAnotherWay) {
  record();
  playBack(true, 0, 0, "^" + escaped(kSeen) + "\\|$");
  playBack(false, 0, 1, "^demo out of step at pass 2\n$");
  playBack(true, 1, 1, "^demo out of step at pass 2\n$");
  // On a maze of the player's own, the demo says that its maze files must be beside it.
  playHooks = &kOwnMazeHooks;
  playBack(true, 1, 1,
           "^demo out of step at pass 2\nThis demo reaches mazes of your own \\(map21 on, in the data "
           "folder\\): it plays in step only beside the same maze files it was recorded with\n$");
  playBack(true, 0, 0, "^" + escaped(kSeen) + "\\|$");
}

// A sitting that ended in a look at the queue (a quit request taken there, in the third pass) plays back to that
// same look, not to the read before or after it.
TEST_F(Demos, PlaybackEndsInTheLookTheRecordingEndedIn) {
  record(4);  // three looks in the first pass, one in the second
  const auto child = [&] {
    char problem[kDemoProblemSize];
    if (!loadDemo(file.c_str(), problem)) std::abort();
    startPlayback(DemoPace::UNPACED, platform::scripted::clock, kQuietDesktop, kHooks);
    play();
    std::abort();  // the demo ends inside play
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
