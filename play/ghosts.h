// The ghosts' depth-first path search and their movement.
#pragma once
#include <cstdint>

#include "common/types.h"
#include "maze/maze.h"

// One mark per fine cell: 0 unvisited, -1 dead end, n >= 1 depth on the path being built.
using PathGrid = int16_t[kMazeWidth][kMazeHeight];
extern PathGrid pathGrids[4];

// Targets one roaming decision may draw before the ghost gives up and stands still until its next decision.
// A maze in which no drawable target can be reached would otherwise keep the game drawing forever.
constexpr int kMaxTargetDraws = 4096;

// Puts a ghost on its home with a fresh one-cell path. Called by startLevel for ghosts 0..3.
void resetGhost(int ghost);
// One frame of movement for all four ghosts. Called by the play loop while not paused.
void stepGhosts();
// Fills the ghost's path grid with a path from (fromX, fromY) to (toX, toY); true when one was found.
// A target next to a wall counts as found at once, with the start as the whole path.
bool searchPath(int ghost, int16_t fromX, int16_t fromY, int16_t toX, int16_t toY);
// The depth-first search from (x, y) at that depth towards the target searchPath set; true when reached.
bool visitCell(int16_t x, int16_t y, int16_t depth);
// A wall within two fine cells of (x, y): a ghost may not stand there.
bool isBlocked(int16_t x, int16_t y);
// Orders the four neighbour distances nearest first, carrying the direction labels along (ties are not stable).
void sortDirections(uint16_t distances[4], uint8_t labels[4]);
void clearPathGrid(int ghost);
// One step to the neighbour whose mark follows the mark of the ghost's cell; false when there is none.
bool followPath(int ghost);
// One movement decision of a ghost that is not walking home: along its path, or towards a fresh random target.
bool roamGhost(int ghost);
// The player ate the ghost: search the way home and walk it as Returning. Called by the play field.
void sendGhostHome(int ghost);
// The ghost's 19 x 19 sprite rectangle on the screen, for drawing and contact.
Rect ghostRect(int ghost);
