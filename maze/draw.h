// Drawing the maze from its grid, every frame, and the fruit icon of the status line.
#pragma once
#include "common/types.h"

// Start-up: registers "brickpoint.png" and "energizer.png", converted with alpha.
void loadMazeImages();
// Draws walls, dots, energizers, the fruit while shown, and the level's fruit icon. Called by drawPlayField.
void drawMaze();
// The current level's fruit in "fruits.png": ((levelIndex % 10) x 19, 0, 19, 19).
Rect fruitSourceRect();
