// The game's icon at the desktop icon theme's sizes and at the web page's, drawn by the generator like every other
// picture.
#pragma once
#include <string>

// The sizes of the hicolor theme's apps folders the game installs an icon into.
constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// Writes the icon at every size as <folder>/<n>x<n>/apps/nibbex.png, making the folders; false when one failed.
// Called by the generator's --desktop-icons run.
bool writeDesktopIcons(const std::string& folder);

// The web page's icons, each a file of <folder> named as the page's manifest and index.html name it.
struct WebIcon {
  const char* name;
  int size;
  bool fullBleed;    // no see-through corners: a phone cuts its own shape (maskable) or rounds it (the touch icon)
  double heroShare;  // the hero's radius, a share of the side (full-bleed ones only)
};
// A maskable icon keeps its art inside the circle of 40% of its side around the centre: the hero's 30% leaves room.
constexpr WebIcon kWebIcons[] = {
    {"icon-192.png", 192, false, 0},
    {"icon-512.png", 512, false, 0},
    {"icon-maskable-512.png", 512, true, 0.30},
    {"apple-touch-icon.png", 180, true, 11.5 / 32},
};

// Writes every icon of kWebIcons into folder, making it; false when one failed. Called by the generator's
// --web-icons run, which the build makes beside the game's pictures for the web page.
bool writeWebIcons(const std::string& folder);
