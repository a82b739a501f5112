// Rectangle rules shared by taps, eating, walls and contact.
#include "common/types.h"

bool pointInRect(int px, int py, const Rect& r) { return r.x < px && px < r.x + r.w && r.y < py && py < r.y + r.h; }

static bool cornerInside(const Rect& box, const Rect& other) {
  return box.x <= other.x && other.x <= box.x + box.w && box.y <= other.y && other.y <= box.y + box.h;
}

bool rectsTouch(const Rect& a, const Rect& b) { return cornerInside(a, b) || cornerInside(b, a); }

void adjustRect(Rect& r, int dw, int dh) {
  int halfW = dw / 2;  // C++ division rounds toward zero, as the rule asks
  int halfH = dh / 2;
  r.w = static_cast<uint16_t>(r.w + halfW);
  r.x = static_cast<int16_t>(r.x - halfW);
  r.h = static_cast<uint16_t>(r.h + halfH);
  r.y = static_cast<int16_t>(r.y - halfH);
}
