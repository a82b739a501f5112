// The play field's pictures and sounds, loaded once at start-up.
#pragma once
#include "common/types.h"

extern SurfaceHandle backgroundImage;
extern SurfaceHandle eatGhostImage;
extern SurfaceHandle deathImage;
extern SoundHandle eatSound;
extern SoundHandle deathSound;
extern SoundHandle levelUpSound;

// Start-up step: the six play pictures and three sounds, and the first values of the records. The energizer's
// and the fruit's sound goes through the system player, which reads its wave at every play.
void loadPlayAssets();
