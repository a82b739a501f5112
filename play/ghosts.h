// The ghosts' depth-first path search and their movement.
#pragma once
#include <cstdint>

#include "app/types.h"
#include "maze/maze.h"

// One mark per fine cell: 0 unvisited, -1 dead end, n >= 1 depth on the path being built.
using PathGrid = int16_t[kMazeWidth][kMazeHeight];
extern PathGrid pathGrids[4];

// Puts a ghost on its home with a fresh one-cell path. Called by startLevel for ghosts 0..3.
void resetGhost(int ghost);
// One frame of movement for all four ghosts. Called by the play loop while not paused.
void stepGhosts();
bool searchPath(int ghost, int16_t fromX, int16_t fromY, int16_t toX, int16_t toY);
bool isBlocked(int16_t x, int16_t y);
void sortDirections(uint16_t distances[4], uint8_t labels[4]);
void clearPathGrid(int ghost);
bool followPath(int ghost);
bool roamGhost(int ghost);
// The player ate the ghost: search the way home and walk it as Returning. Called by the play field.
void sendGhostHome(int ghost);
Rect ghostRect(int ghost);
