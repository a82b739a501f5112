// The one way the game copies text into its fixed-size fields.
#include <cstring>

#include "common/types.h"

void copyCut(char* field, size_t capacity, const char* text) {
  if (capacity == 0) return;
  const size_t length = strnlen(text, capacity - 1);
  std::memcpy(field, text, length);
  field[length] = '\0';
}
