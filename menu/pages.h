// Drawing of the menu screen: background, buttons and the content of each page.
#pragma once
#include <cstdint>

// Background, buttons 0 to 4, the page's content, then a flip. Called by openMenu for every event.
void drawMenuPage(uint8_t page);
// Button i from the up or down strip at its place; nothing for i > 6.
void drawButton(uint8_t i);
// The about picture and its five lines (home and about pages).
void drawAboutPage();
// Options page: picture, volume knob, volume button.
void drawOptionsPage();
// Records page: picture and the seven entries in three columns.
void drawRecordsPage();
// Name entry page: picture, keyboard, prompts and typed text, highlighted key, done button.
void drawKeyboardPage();
