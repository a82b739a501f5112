// Stand-ins for the handheld's OS services: random numbers, the program's path, message box, the display's
// loss, sound player, beep. Each group has its own file: platform/random.cpp, path.cpp, msgbox.cpp, display.cpp and
// syssound.cpp (the sound player and the beep); on the page platform/web/path.cpp, msgbox.cpp and display.cpp stand
// in for the desktop's files of those names.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// The platform's pseudo-random generator: a fixed linear congruential sequence, so a seed replays exactly.
void seedRandom(uint32_t seed);
int random();  // 0 .. 32767

// Writes the program's own full file name into buf; false when it cannot (buf is then empty), with errno
// ENAMETOOLONG when it does not fit buf or passes the system's limit on paths.
bool programFile(char* buf, size_t capacity);
// Tests point the game at a folder of their own by naming a program file there; nullptr restores /proc/self/exe.
// Only tests call it; it stays here because the program file is private to path.cpp.
void overrideProgramFile(const char* path);
// Whether path names a folder (past symbolic links). Called by the folder lookups of common/paths.
bool isFolder(const char* path);
// The folder the desktop keeps a player's own data files in: $XDG_DATA_HOME when it names an absolute path,
// else .local/share in the player's home ($HOME, or the account's home when HOME is unset or not absolute).
// False when none is known (errno ENOENT) or it does not fit buf (ENAMETOOLONG); buf is then untouched.
bool userDataHome(char* buf, size_t capacity);

// Modal error display: title and text go to standard error and, where there is a display, into a box with an
// OK button that is waited on; SIGINT, SIGTERM or SIGHUP closes the box as OK would. Headless it never waits.
// Called by fatalError.
void messageBox(const char* title, const char* text);

// Says one line on how the sitting went that the player must see (a demo's summary or where it went out of step, a
// bad demo file): printf's `format`, a line feed added, to `stream`, at once; on the page it is also written under
// the game, where nobody reads the console. Called by the demos and by main.
void tell(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Says that the demo `file` cannot be played or recorded and why (`problem`, a line of the demo's reader), before the
// sitting starts. The desktop writes "program: file: problem" on standard error. The page writes that in the console,
// and on the page the problem under the name the player chose the demo by (not the path it has inside the page),
// with the way on to the game. Called by main.
void refuseDemo(const char* program, const char* file, const char* problem);

// True when SDL, left to pick its video driver, found no display and settled on one that shows nothing, where the
// game would run unseen; `why` then names the cause. A driver the player named is never questioned. Called by
// start-up once SDL's video is up.
bool noDisplay(char* why, size_t capacity);
// Whether SDL, left to pick its video driver, finds a display to show the game on: $DISPLAY or $WAYLAND_DISPLAY
// names one and a connection to it opens (and is closed again at once). Called before start-up by the preparation
// of --timedemo, which runs headless without one.
bool displayOpens();
// Start-up, once the window is open: a broken display connection says so on standard error and leaves through
// the exit registry with status 1, instead of Xlib's default exit, whose SDL shutdown never returns.
void watchDisplay();
// True once the display connection broke: SDL's shutdown would wait on it forever, so the exit path skips it.
bool displayLost();
// The end of every way out, once the exit steps ran: the process ends with `status` (at once, without the
// libraries' own teardown, when the display was lost). Called by the exit registry.
[[noreturn]] void endProcess(int status);
// Bounds what is left of the exit path: should SDL's shutdown hang on a display that went away, or take over a
// second on a busy machine, the process ends a second later with `status`, the way out's own (everything the
// player made is saved by then). Called before shutting SDL down.
void boundExit(int status);

// The system sound player: plays a wave file asynchronously beside the game's own effects, at full loudness.
// A new sound replaces the one still playing. Each file is read once, at its first play, and held (one over
// 16 MiB, or no regular file, plays nothing and is named once on standard error). Called by playSystemSound.
void playWaveFile(const char* path);
// The system's short notification beep. Called by clickSound.
void beep();
// Releases what the sound player holds; called before the mixer closes.
void shutdownSound();

}  // namespace platform
