// The player's step rule, movement and eating.
#pragma once
#include <cstdint>

#include "app/types.h"

bool canMove(uint8_t direction);
void movePlayer(uint8_t direction);
Rect playerRect();
bool cellBlocksPlayerAt(int cx, int cy, int px, int py);
bool cellTouchesPlayer(int cx, int cy);
