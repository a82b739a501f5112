// Writes the numbers the web page's script shares with the game (numbers.js), from the game's own headers.
//   nibbex_webnumbers OUTPUT
#include <cstdio>

#include "common/types.h"
#include "platform/events.h"
#include "platform/gamepad.h"
#include "platform/keys.h"

namespace {

// The keys the page's script sends by name, under the names it uses.
struct NamedKey {
  // Printed without quotes as a property name in exports.KEY, so it must be a plain JavaScript
  // identifier.
  const char* name;
  int key;
};
constexpr NamedKey kNamedKeys[] = {
    {"BACKSPACE", KEY_BACKSPACE},
    {"RETURN", KEY_RETURN},
    {"PAUSE", KEY_PAUSE},
    {"ESCAPE", KEY_ESCAPE},
    {"UP", KEY_UP},
    {"DOWN", KEY_DOWN},
    {"RIGHT", KEY_RIGHT},
    {"LEFT", KEY_LEFT},
    {"F1", KEY_F1},
    {"F2", KEY_F2},
    {"F3", KEY_F3},
    {"F4", KEY_F4},
    {"MENU", KEY_MENU},
};

// The event kinds, in the order of platform::EventKind.
using platform::EventKind;
struct NamedKind {
  const char* name;
  EventKind kind;
};
// The order matters here: kindsInOrder() compares each row's place with the value of its kind, so
// a new row goes where its enumerator stands.
constexpr NamedKind kEventKinds[] = {
    {"KEY_PRESS", EventKind::KEY_PRESS},
    {"KEY_RELEASE", EventKind::KEY_RELEASE},
    {"TAP", EventKind::TAP},
    {"TAP_UP", EventKind::TAP_UP},
    {"QUIT", EventKind::QUIT},
    {"LEAVE_WINDOW", EventKind::LEAVE_WINDOW},
    {"REDRAW", EventKind::REDRAW},
    {"DRAG", EventKind::DRAG},
};
// Walks the table with a counter from 0: KEY_PRESS must be 0, KEY_RELEASE 1, and so on. A swapped,
// repeated or skipped kind breaks the match at its row.
constexpr bool kindsInOrder() {
  int i = 0;
  for (const NamedKind& k : kEventKinds)
    if (static_cast<int>(k.kind) != i++) return false;
  // Catches rows missing from the end: with DRAG at 7, the counter must have reached 8.
  return i == static_cast<int>(EventKind::DRAG) + 1;
}
static_assert(kindsInOrder(), "the page's event kinds are the game's, in its order");

// Prints the script piece by piece without testing each call, and returns false if any of them set
// the stream's error flag.
bool write(FILE* out) {
  std::fprintf(out,
               "// The numbers the page's script shares with the game, written from its headers by "
               "tools/webnumbers at build\n// time: change them there, never here.\n'use strict';\n"
               "(function (exports) {\n");
  std::fprintf(out, "  exports.SCREEN_WIDTH = %d;\n  exports.SCREEN_HEIGHT = %d;\n", kScreenWidth, kScreenHeight);
  std::fprintf(out, "  // The game's key symbols (platform/keys.h).\n  exports.KEY = {");
  // The comma after the last entry is harmless, since JavaScript allows one there.
  for (const NamedKey& k : kNamedKeys) std::fprintf(out, " %s: %d,", k.name, k.key);
  std::fprintf(out, " };\n  // The game's event kinds (platform/events.h).\n  exports.EVENT = {");
  for (const NamedKind& k : kEventKinds) std::fprintf(out, " %s: %d,", k.name, static_cast<int>(k.kind));
  std::fprintf(out,
               " };\n  // W A S D by their place on the keyboard (KeyboardEvent.code), as the arrows they steer.\n"
               "  exports.STEERING_PLACES = {");
  for (const SteeringLetter& row : kSteeringLetters) std::fprintf(out, " %s: %d,", row.code, row.arrow);
  std::fprintf(out,
               " };\n  // The pad in the browser's standard layout (platform/gamepad.h): each button's key, held "
               "or pressed,\n  // and the left stick's axes and how far it is pushed before it steers.\n"
               "  exports.PAD = {\n    buttons: [");
  for (const platform::PadControl& c : platform::kPadControls)
    std::fprintf(out, "\n      { button: %d, key: %d, held: %s },", c.standardButton, c.key, c.held ? "true" : "false");
  // The threshold goes out as a quotient for the script to work out, because dividing the two
  // integers here would drop the fraction.
  std::fprintf(out, "\n    ],\n    stickX: %d,\n    stickY: %d,\n    stickThreshold: %d / %d,\n  };\n",
               platform::kStickAxisX, platform::kStickAxisY, platform::kStickThreshold, platform::kStickTravel);
  // Calls the function opened at the top with the object to fill: module.exports under a CommonJS
  // loader, otherwise a new window.nibbexNumbers.
  std::fprintf(out, "})(typeof module !== 'undefined' ? module.exports : (window.nibbexNumbers = {}));\n");
  // The error flag stays set once a write fails, so one test at the end covers every call above.
  return std::ferror(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  FILE* out = std::fopen(argv[1], "w");
  // The order counts: write() needs an open stream, and fclose() flushes what is still buffered,
  // so a full disk may show only there.
  if (out == nullptr || !write(out) || std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
