// The player's step rule, movement and eating.
#pragma once
#include <cstdint>

#include "common/types.h"

// Whether one step that way is open: on the grid and no wall within one text cell of the target. Called by the loop.
bool canMove(uint8_t direction);
// One step with everything it causes: eating, fruit, portals, the frightened timer, the cleared maze.
// Called by the play loop after canMove allowed the same direction.
void movePlayer(uint8_t direction);
// The player's 19 x 19 sprite rectangle on the screen. Used for drawing, contact and the death animation.
Rect playerRect();
// The cell's 3 x 3 core touches the 16 x 16 wall-test box of the player standing at (px, py).
bool cellBlocksPlayerAt(int cx, int cy, int px, int py);
// The cell's core touches the 15 x 15 eating box of the player where it stands.
bool cellTouchesPlayer(int cx, int cy);
// The cells whose cores can touch the player's boxes when it stands at (px, py): from 3 before to 2 after
// on each axis, kept on the grid. Scanning them gives what a scan of the whole grid gives.
struct CellWindow {
  int x0, x1, y0, y1;
};
CellWindow cellsNearPlayer(int px, int py);
// Whether the player where it stands touches either portal; the latch of a portal jump lasts while it does.
bool playerTouchesAPortal();
// The cell a step acts on: of the non-empty cells touching the player, the one with the largest x and then
// the largest y; returns its code and puts it in (*hx, *hy), or CELL_EMPTY (0) when none touches.
uint8_t hitCell(int* hx, int* hy);
