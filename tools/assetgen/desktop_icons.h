// The game's icon at the desktop icon theme's sizes, drawn by the generator like every other picture.
#pragma once
#include <string>

// The sizes of the hicolor theme's apps folders the game installs an icon into.
constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// Writes the icon at every size as <folder>/<n>x<n>/apps/nibbex.png, making the folders; false when one failed.
// Called by the generator's --desktop-icons run.
bool writeDesktopIcons(const std::string& folder);
