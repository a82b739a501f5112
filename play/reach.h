// Where the player can get to on the maze now in the grid: a tool for the maze checker and the tests,
// never used during play.
#pragma once
#include <cstdint>

#include "maze/maze.h"

struct PlayerReach {
  bool eaten[kMazeWidth][kMazeHeight];  // dot and energizer cells that some reachable step eats
  bool fruitReached;                    // the fruit spot can be eaten while it is shown
  bool jumpedFrom[2];                   // a jump through the first / the second portal happens (the tests read it)
  bool startStuck;                      // a wall touches the start, so the player never moves
};
extern PlayerReach playerReach;

// Walks every position the player can reach from (startX, startY): steps where canMove allows them, portal
// jumps where movePlayer makes them (with its portal latch), and notes what gets eaten on the way.
// Moves player.x/y about during the walk and puts them back. Called by the maze checker and the tests.
void walkPlayerReach(int16_t startX, int16_t startY);
