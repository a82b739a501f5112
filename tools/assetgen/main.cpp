// The asset generator: draws every picture and synthesizes every sound of the game into <game>/images and
// <game>/sounds. Run by the build (target game_assets) with the game folder as its only argument, and with
// --desktop-icons and a folder for the icons an installed game brings to the desktop, or --web-icons and a folder for
// the web page's.
#include <cstdio>
#include <string>

#include "art.h"
#include "desktop_icons.h"
#include "files.h"
#include "glyphs.h"
#include "sounds.h"

namespace {

// A picture to write, and what it must pass to be written (nullptr: nothing beyond its texts' contrast).
struct PictureJob {
  const char* name;
  Canvas (*make)();
  bool (*check)(const Canvas&) = nullptr;
};

Canvas buttonsUp() { return makeMenuButtons(false); }
Canvas buttonsDown() { return makeMenuButtons(true); }
Canvas keyboardUp() { return makeKeyboard(false); }
Canvas keyboardDown() { return makeKeyboard(true); }

constexpr PictureJob kPictures[] = {
    {"splash.png", makeSplash},
    {"background.png", makeBackground},
    {"player.png", makePlayer},
    {"ghosts.png", makeGhosts, wispsTellApart},
    {"eat-ghost.png", makeEatGhost},
    {"player-dies.png", makePlayerDies},
    {"fruits.png", makeFruits},
    {"brickpoint.png", makeBrickpoint},
    {"energizer.png", makeEnergizer},
    {"game-messages.png", makeGameMessages},
    {"font01.png", makeFontStrip},
    {"menu-buttons-up.png", buttonsUp},
    {"menu-buttons-down.png", buttonsDown},
    {"options-nibbex.png", makeMenuBackground},
    {"menu-about.png", makeAboutPage},
    {"menu-records.png", makeRecordsPage},
    {"menu-screen.png", makeOptionsPage},
    {"menu-note.png", makeVolumeKnob},
    {"menu-register.png", makeRegisterPage},
    {"menu-leave.png", makeLeavePanel},
    {"keyboard-up.png", keyboardUp},
    {"keyboard-down.png", keyboardDown},
    {"icon.png", makeIcon},
};

struct SoundJob {
  const char* name;
  std::vector<int16_t> (*make)();
};

constexpr SoundJob kSounds[] = {
    {"eat.wav", makeEatSound},
    {"energizer.wav", makeEnergizerSound},
    {"player-caught.wav", makeCaughtSound},
    {"levelup.wav", makeLevelUpSound},
};

}  // namespace

int main(int argc, char** argv) {
  // The desktop's icons, for an installed game: a run of their own, into a folder of their own.
  if (argc == 3 && std::string(argv[1]) == "--desktop-icons") return writeDesktopIcons(argv[2]) ? 0 : 1;
  if (argc == 3 && std::string(argv[1]) == "--web-icons") return writeWebIcons(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAME_FOLDER | --desktop-icons ICON_FOLDER | --web-icons ICON_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string game = argv[1];
  bool ok = true;
  for (const PictureJob& job : kPictures) {
    const int unreadableBefore = unreadableTextCount();
    const Canvas picture = job.make();
    ok = writePng(game + "/images/" + job.name, picture) && ok;
    if (unreadableTextCount() > unreadableBefore) {
      std::fprintf(stderr, "%s: text too faint to read\n", job.name);
      ok = false;
    }
    if (job.check != nullptr && !job.check(picture)) {
      std::fprintf(stderr, "%s: wisps some eyes cannot tell apart\n", job.name);
      ok = false;
    }
  }
  for (const SoundJob& job : kSounds) ok = writeWav(game + "/sounds/" + job.name, job.make()) && ok;
  return ok ? 0 : 1;
}
