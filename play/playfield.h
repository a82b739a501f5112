// The play screen: status line, maze, ghosts, contact, messages, death and game over.
#pragma once

// One frame into the screen with the contact test; flips only when contact is found. Called by runFrame.
void drawPlayField();
// The play field with the get-ready message, then a wait for a tap.
void redrawAndWait();
void loseLife();
