// The play asset handles and the start-up step that loads them.
#include "play/media.h"

#include "assets/registry.h"
#include "common/records.h"

SurfaceHandle backgroundImage;
SurfaceHandle eatGhostImage;
SurfaceHandle deathImage;
SoundHandle eatSound;
SoundHandle deathSound;
SoundHandle levelUpSound;

void loadPlayAssets() {
  player.image = registerImage("player.png", true, true);
  backgroundImage = registerImage("background.png", true, false);
  // One sheet serves every ghost: drawGhost takes the column from the ghost's index and the row
  // from its animRow.
  const SurfaceHandle ghostImage = registerImage("ghosts.png", true, true);
  for (GhostRecord& ghost : ghosts) ghost.image = ghostImage;
  eatGhostImage = registerImage("eat-ghost.png", true, true);
  deathImage = registerImage("player-dies.png", true, true);
  // A start on a later level gets no fresh score or lives from resetForLevel, so both are set
  // here.
  gameState.score = 0;
  gameState.lives = 3;
  gameState.fruitImage = registerImage("fruits.png", true, true);
  // From 0, the first drawGhost already rolls an animRow, since 0 % 15 is 0.
  gameState.frameCounter = 0;
  eatSound = registerSound("eat.wav");
  deathSound = registerSound("player-caught.wav");
  levelUpSound = registerSound("levelup.wav");
  gameState.paused = 0;
}
