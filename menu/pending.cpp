// Placeholders until the menu subsystem lands; replaced file by file.
#include "assets/font.h"
#include "assets/registry.h"
#include "menu/hof.h"
#include "menu/menu.h"

void loadMenuAssets() {
  gameFont = loadFont("font01.png");
  registerImage("menu-buttons-up.png", false, false);
  registerImage("menu-buttons-down.png", false, false);
}
void loadHallOfFame() {}
void saveHallOfFame() {}
bool hofQualifies(uint32_t) { return false; }
void hofInsert(const char*, uint8_t, uint32_t) {}
int openMenu(const char*, const char*, char*, uint8_t) { return 0; }
