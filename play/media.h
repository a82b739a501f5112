// The play field's pictures and sounds, loaded once at start-up.
#pragma once
#include "common/types.h"

extern SurfaceHandle backgroundImage;
extern SurfaceHandle eatGhostImage;
extern SurfaceHandle deathImage;
extern SoundHandle eatSound;
extern SoundHandle energizerSound;
extern SoundHandle deathSound;
extern SoundHandle levelUpSound;

// Start-up step: the six play pictures and four sounds, and the first values of the records.
void loadPlayAssets();
