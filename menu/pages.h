// Drawing of the menu screen: background, buttons and the content of each page.
#pragma once
#include <cstdint>

// Background, buttons 0 to 4, the page's content, then a flip. Called by openMenu for every event.
void drawMenuPage(uint8_t page);
// Button i from the up or down strip at its place; nothing for i past the last button.
void drawButton(uint8_t i);
// Button i as drawButton does, cut from strip row `stripRow` of its strips: a button that shows its state has a row
// for each. Called by the options page for its calm flashing button.
void drawButtonFromRow(uint8_t i, uint8_t stripRow);
// The about picture and its five lines (home and about pages).
void drawAboutPage();
// Options page: picture, volume knob, volume button, calm flashing button.
void drawOptionsPage();
// Records page: picture and the seven entries in three columns.
void drawRecordsPage();
// Name entry page: picture, keyboard, prompts and typed text, highlighted key, done button.
void drawKeyboardPage();
