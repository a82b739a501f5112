// The hall of fame: seven best scores with name and level, kept in the preferences.
#pragma once
#include <cstdint>

void loadHallOfFame();
void saveHallOfFame();
bool hofQualifies(uint32_t score);
void hofInsert(const char* name, uint8_t level, uint32_t score);
