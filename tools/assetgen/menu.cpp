// Menu pictures: the background with its page frame, the button strips, the four pages, the volume knob
// and the name-entry keyboard. Places and sizes come from the menu's own headers, so the pictures follow the
// game's layout; positions noted in screen pixels are those where the game draws text or buttons over them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "art.h"
#include "glyphs.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/keyboard.h"
#include "menu/options.h"

namespace {

// Page pictures cover the page area, drawn at (kPageX, kPageY).
constexpr int kPageW = kPageWidth, kPageH = kPageHeight;

// The label of each button, by its index in the menu's button table.
constexpr const char* kButtonLabels[kMenuButtonCount] = {"PLAY", "OPTIONS", "RECORDS", "ABOUT",
                                                         "EXIT", "VOLUME",  "DONE",    "OFF"};
// The calm flashing button's second look, in the row below its own: the state it shows when on.
constexpr const char* kCalmOnLabel = "ON";

// The volume knob's picture; the game draws it at y kKnobY.
constexpr int kKnobW = 44, kKnobH = 18;

// The page frame every page starts from: a deep panel with a lit rim and a title strip.
Canvas makePage(const char* title) {
  Canvas c = makeCanvas(kPageW, kPageH, pal::panelDark);
  for (int y = 0; y < kPageH; ++y)
    for (int x = 0; x < kPageW; ++x) put(c, x, y, mix(rgb(0x1c2046), rgb(0x121430), y / static_cast<double>(kPageH)));
  frameRect(c, 0, 0, kPageW, kPageH, pal::panelLight);
  frameRect(c, 1, 1, kPageW - 2, kPageH - 2, pal::ink);
  if (title != nullptr) {
    fillRect(c, 2, 2, kPageW - 4, 24, pal::panel);
    fillRect(c, 2, 26, kPageW - 4, 1, pal::bevel);
    drawBigTextCentred(c, kPageW / 2, 4, title, 2, pal::gold, pal::goldDeep, rgb(0x3a2000), pal::ink, 1);
  }
  return c;
}

// Converts a screen position into the page's own coordinates.
constexpr int pageX(int screenX) { return screenX - kPageX; }
constexpr int pageY(int screenY) { return screenY - kPageY; }

}  // namespace

Canvas makeMenuButtons(bool down) {
  // Each button at x 0 of its row of the strips, in the size the game cuts; rows no button uses stay see-through.
  int stripW = 0, rows = kCalmOnStripRow + 1;
  for (const MenuButton& b : kMenuButtonLayout) {
    stripW = std::max(stripW, static_cast<int>(b.rect.w));
    rows = std::max(rows, b.stripRow + 1);
  }
  Canvas c = makeCanvas(stripW, rows * kButtonStripRowHeight, kKey);
  for (int i = 0; i <= kMenuButtonCount; ++i) {
    // One look more than there are buttons: the calm flashing button's ON.
    const bool calmOn = i == kMenuButtonCount;
    const MenuButton& b = kMenuButtonLayout[calmOn ? BUTTON_CALM : i];
    const char* label = calmOn ? kCalmOnLabel : kButtonLabels[i];
    const int row = calmOn ? kCalmOnStripRow : b.stripRow;
    const int y = row * kButtonStripRowHeight, w = b.rect.w, h = b.rect.h;
    if (down) {  // lit: bright teal-lime with dark lettering
      fillRoundRect(c, 0, y, w, h, 5, pal::ink);
      gradientRoundRect(c, 1, y + 1, w - 2, h - 2, 4, rgb(0xd8ff8a), rgb(0x2fc49a));
      for (int x = 4; x < w - 4; ++x) put(c, x, y + 2, rgb(0xf4ffd0));
      drawTextCentred(c, w / 2, y + (h - kTextHeight) / 2, label, rgb(0x0a2a30), rgb(0x10383a), rgb(0x9ae8b0));
    } else {
      fillRoundRect(c, 0, y, w, h, 5, pal::ink);
      gradientRoundRect(c, 1, y + 1, w - 2, h - 2, 4, rgb(0x4a52a0), pal::panel);
      for (int x = 4; x < w - 4; ++x) put(c, x, y + 2, rgb(0x8a94e8));
      for (int x = 4; x < w - 4; ++x) put(c, x, y + h - 3, pal::panelDark);
      drawTextCentred(c, w / 2, y + (h - kTextHeight) / 2, label, pal::textTop, pal::textBottom, pal::ink);
    }
  }
  return c;
}

Canvas makeMenuBackground() {
  Canvas c = makeCanvas(240, 320, pal::night);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x) put(c, x, y, mix(rgb(0x0a0b1e), rgb(0x1c1a48), y / 320.0));
  // Title in the upper left; the play button sits to its right, the options button below it.
  drawStars(c, 0, 0, 240, 320, 420, 11, {bigTextBox(8, 6, "Nibbex", 3, 2)});
  drawBigText(c, 8, 6, "Nibbex", 3, rgb(0xd8ff8a), rgb(0x2fc49a), rgb(0x0a2a30), rgb(0x05101c), 2);
  // A lit frame around the page area (the pages cover its inside).
  frameRoundRect(c, kPageX - 3, kPageY - 3, kPageW + 6, kPageH + 6, 4, pal::panelLight);
  frameRoundRect(c, kPageX - 2, kPageY - 2, kPageW + 4, kPageH + 4, 3, pal::bevel);
  frameRect(c, kPageX - 1, kPageY - 1, kPageW + 2, kPageH + 2, pal::ink);
  // Lower edge: a trail of crumbs eaten by the hero, with a wisp in pursuit.
  for (int k = 0; k < 5; ++k) {
    fillRect(c, 134 + k * 9, 268, 3, 3, rgb(0xffc27a));
    put(c, 135 + k * 9, 269, rgb(0xfff4dc));
  }
  stampHero(c, 184, 260, 1, 1.0, 1);
  stampWisp(c, 210, 288, 1, 0, 1);
  stampWisp(c, 62, 290, 2, 1, 1);
  stampWisp(c, 90, 292, 0, 3, 1);
  return c;
}

Canvas makeAboutPage() {
  Canvas c = makePage(nullptr);
  // Upper part: title and the cast. The game writes the version at (96, 140) and four credit lines from
  // (21, 160), so everything below screen y 135 stays plain.
  drawStars(c, 3, 3, kPageW - 6, pageY(132) - 3, 90, 23, {bigTextBoxCentred(kPageW / 2, 8, "Nibbex", 4, 2)});
  drawBigTextCentred(c, kPageW / 2, 8, "Nibbex", 4, rgb(0xd8ff8a), rgb(0x2fc49a), rgb(0x0a2a30), rgb(0x05101c), 2);
  stampHero(c, 28, 50, 1, 1.0, 1);
  for (int g = 0; g < 4; ++g) stampWisp(c, 80 + g * 30, 50, g, g, 1);
  for (int k = 0; k < 2; ++k) fillRect(c, 54 + k * 9, 59, 2, 2, rgb(0xffc27a));
  fillRect(c, 3, pageY(134), kPageW - 6, 1, pal::panelLight);
  fillRect(c, 3, pageY(135), kPageW - 6, 1, pal::ink);
  // A small orb beside the version line.
  drawOrb(c, pageX(78), pageY(139));
  return c;
}

Canvas makeRecordsPage() {
  Canvas c = makePage("HALL OF FAME");
  // Column headers over the name, the level and the right-aligned score, where the game writes the entries.
  const int headY = pageY(83);
  drawText(c, pageX(kRecordsNameX), headY, "NAME", pal::label, pal::labelDeep, pal::ink);
  drawText(c, pageX(kRecordsLevelX), headY, "LEVEL", pal::label, pal::labelDeep, pal::ink);
  const int scoreRight = kPageW - kRecordsScoreInset;
  drawText(c, scoreRight - textWidth("SCORE"), headY, "SCORE", pal::label, pal::labelDeep, pal::ink);
  fillRect(c, 6, pageY(96), kPageW - 12, 1, pal::panelLight);
  // One line per entry (screen y 100, 120, ... 220), on alternating stripes, each with its rank badge.
  const Rgb medals[3] = {pal::gold, rgb(0xc8d0e8), rgb(0xd88a4a)};
  for (int i = 0; i < kHallOfFameSize; ++i) {
    const int y = pageY(kRecordsFirstLineY + kRecordsLineStep * i);
    fillRoundRect(c, 4, y - 3, kPageW - 8, 17, 3, i % 2 == 0 ? rgb(0x23285a) : rgb(0x1a1e48));
    const char rank[2] = {static_cast<char>('1' + i), '\0'};
    if (i < 3) {  // medals for the first three, their face wide enough for the whole digit to sit on it
      fillEllipse(c, pageX(15), y + 5.0, 7.2, 7.2, pal::ink);
      fillEllipse(c, pageX(15), y + 5.0, 6.4, 6.4, mix(medals[i], pal::ink, 0.35));
      fillEllipse(c, pageX(15), y + 5.0, 5.6, 5.6, medals[i]);
      drawText(c, pageX(15) - textWidth(rank) / 2, y - 1, rank, rgb(0x2a1a08), rgb(0x2a1a08), medals[i]);
    } else {
      drawText(c, pageX(15) - textWidth(rank) / 2, y, rank, pal::labelDeep, pal::labelDeep, pal::ink);
    }
  }
  return c;
}

Canvas makeOptionsPage() {
  Canvas c = makePage("SOUND");
  // The volume button is drawn over (85, 85, 76, 22); the slider takes kSliderArea and its knob is drawn at
  // y kKnobY. A tap sets the volume by its distance from kSliderZeroX (x 32), 0 there and below, up to 122 at
  // the slider's last pixel (x 213): the track runs over exactly that span, rim included, so its two ends are
  // the quietest and the loudest a tap can set. It runs through the knob's middle.
  drawText(c, pageX(30), pageY(111), "Effects volume", pal::label, pal::labelDeep, pal::ink);
  constexpr int kTrackLeft = kSliderZeroX, kTrackRight = kSliderLastX, kTrackMiddle = kKnobY + kKnobH / 2;
  const int trackX = pageX(kTrackLeft), trackW = kTrackRight - kTrackLeft + 1, trackY = pageY(kTrackMiddle) - 4;
  // A sunken groove with a gradient from quiet to loud, and tick marks under it.
  fillRoundRect(c, trackX, trackY, trackW, 9, 4, pal::ink);
  const int grooveX = trackX + 2, grooveW = trackW - 4;
  for (int i = 0; i < grooveW; ++i) {
    const double t = i / static_cast<double>(grooveW - 1);
    fillRect(c, grooveX + i, trackY + 2, 1, 5, mix(rgb(0x1e6a5a), rgb(0xa6ee5a), t));
    put(c, grooveX + i, trackY + 2, mix(rgb(0x3a9a7a), rgb(0xe0ffb0), t));
  }
  for (int k = 0; k <= 10; ++k) {
    const int tx = trackX + k * (trackW - 1) / 10;
    fillRect(c, tx, trackY + 10, 1, k % 5 == 0 ? 4 : 2, pal::bevel);
  }
  // Quiet and loud marks: a small speaker with no waves and one with three.
  auto speaker = [&](int x, int y, int waves) {
    fillRect(c, x, y + 3, 3, 4, pal::textBottom);
    for (int k = 0; k < 4; ++k) fillRect(c, x + 3 + k, y + 3 - k, 1, 4 + 2 * k, pal::textBottom);
    for (int w = 1; w <= waves; ++w)
      for (int j = -w; j <= w; ++j) put(c, x + 8 + w * 2 + (j == -w || j == w ? -1 : 0), y + 5 + j, pal::label);
  };
  speaker(pageX(24), pageY(164), 0);
  drawText(c, pageX(38), pageY(163), "quiet", pal::label, pal::labelDeep, pal::ink);
  drawText(c, pageX(186) - textWidth("loud"), pageY(163), "loud", pal::label, pal::labelDeep, pal::ink);
  speaker(pageX(190), pageY(164), 3);
  // How to use it: the game writes the second line under this one (kVolumeHowToY), for keys or for a touch screen.
  drawTextCentred(c, kPageW / 2, pageY(kVolumeHowToY - 16), "Tap the bar to set the volume,", pal::textTop,
                  pal::textBottom, pal::ink);
  // Calm flashing: its name and key, left of its button, which shows ON or OFF; the hero keeps the corner.
  const Rect calm = kMenuButtonLayout[BUTTON_CALM].rect;
  drawText(c, pageX(18), pageY(calm.y + (calm.h - kTextHeight) / 2), "Calm flashing (7)", pal::label, pal::labelDeep,
           pal::ink);
  stampHero(c, pageX(calm.x + calm.w + 12), pageY(calm.y), 0, 1.0, 1);
  return c;
}

Canvas makeVolumeKnob() {
  // A gold bar with a note on it, wide because the knob moves more slowly than the stylus: the knob goes
  // 160 pixels over the volume range where a tap goes 192, so it falls behind the stylus toward the loud
  // end. Seen from its left edge, a tap anywhere on the track lands 6 to 38 pixels in, always on the bar.
  constexpr int kW = kKnobW, kH = kKnobH;
  Canvas c = makeCanvas(kW, kH, kKey);
  paintRegion(c, 0, 0, kW, kH, kW / 2.0, kH / 2.0, [&](double px, double py, Rgb& out) {
    const double half = kW / 2.0 - 1.2, round = kH / 2.0 - 1.0;
    const double dx = std::fmax(0.0, std::fabs(px) - (half - round));
    if (dx * dx + py * py > round * round) return false;
    const Rgb tones[] = {rgb(0xd07010), rgb(0xf5a01e), rgb(0xffcf4a), rgb(0xfff0a0)};
    out = ramp(tones, 4, 0.6 - 0.5 * py / round - 0.1 * px / half);
    return true;
  });
  outline(c, 0, 0, kW, kH, rgb(0x4a2000));
  // Grip lines at both ends and the note in the middle.
  const Rgb note = rgb(0x2a1400), grip = rgb(0xb86010);
  for (int offset : {-16, -13, 12, 15}) fillRect(c, kW / 2 + offset, 6, 1, 6, grip);
  const int nx = kW / 2 - 2;
  fillEllipse(c, nx + 0.0, 12.0, 2.2, 1.7, note);
  fillRect(c, nx + 1, 4, 1, 8, note);
  put(c, nx + 2, 5, note);
  put(c, nx + 3, 6, note);
  put(c, nx + 3, 7, note);
  put(c, nx + 4, 8, note);
  return c;
}

Canvas makeLeavePanel() {
  // The question EXIT asks while a game is in progress: the game writes its two lines over this panel, so the
  // inside stays plain and dark; a gold rim sets it apart from the page beneath.
  const int w = kExitPanelWidth, h = kExitPanelHeight;
  Canvas c = makeCanvas(w, h, pal::ink);
  fillRoundRect(c, 0, 0, w, h, 5, pal::goldDeep);
  fillRoundRect(c, 1, 1, w - 2, h - 2, 4, pal::gold);
  fillRoundRect(c, 3, 3, w - 6, h - 6, 3, pal::ink);
  for (int y = 4; y < h - 4; ++y)
    fillRect(c, 4, y, w - 8, 1, mix(rgb(0x20163a), rgb(0x120c24), (y - 4) / static_cast<double>(h - 8)));
  return c;
}

Canvas makeRegisterPage() {
  Canvas c = makePage("NEW RECORD!");
  // Prompts are centred at y kPromptLine1Y and kPromptLine2Y; the typed name goes into the field below, 5 pixels
  // inside its top.
  const int fieldX = pageX(52), fieldY = pageY(kTypedTextY) - 5, fieldW = 136, fieldH = 20;
  fillRoundRect(c, fieldX - 1, fieldY - 1, fieldW + 2, fieldH + 2, 4, pal::panelLight);
  fillRoundRect(c, fieldX, fieldY, fieldW, fieldH, 3, rgb(0x080916));
  fillRect(c, fieldX + 3, fieldY + 1, fieldW - 6, 1, pal::ink);
  // The keyboard lies at (kKeyboardX, kKeyboardY); the done button gets a small caption on its line.
  const Rect done = kMenuButtonLayout[BUTTON_DONE].rect;
  char limit[32];
  std::snprintf(limit, sizeof limit, "up to %d characters", kMaxNameLength);
  drawText(c, pageX(36), pageY(done.y + 2), limit, pal::labelDeep, pal::labelDeep, pal::ink);
  drawText(c, pageX(done.x) - 2 - textWidth(">"), pageY(done.y + 2), ">", pal::gold, pal::goldDeep, pal::ink);
  stampHero(c, pageX(14), pageY(136), 1, 1.0, 1);
  stampWisp(c, pageX(206), pageY(136), 3, 0, 1);
  return c;
}

Canvas makeKeyboard(bool down) {
  // The key of cell (c, r) of the game's keyboard layout occupies the cell-sized square inset into the picture
  // at (kKeyCellSize c + kKeyInset, kKeyCellSize r + kKeyInset); the panel behind ends just after the last
  // column that holds a key.
  int keyColumns = 0;
  for (const auto& keys : kKeyboardLayout)
    for (int col = 0; col < kKeyboardColumns; ++col)
      if (keys[col] != kNoKey) keyColumns = std::max(keyColumns, col + 1);
  constexpr int kCell = kKeyCellSize;
  const int panelW = 2 * kKeyInset + keyColumns * kCell, panelH = kKeyboardArea.h;
  Canvas c = makeCanvas(kKeyboardArea.w, kKeyboardArea.h, kKey);
  fillRoundRect(c, 0, 0, panelW, panelH, 4, pal::ink);
  fillRoundRect(c, 1, 1, panelW - 2, panelH - 2, 3, rgb(0x161938));
  for (int row = 0; row < kKeyRows; ++row)
    for (int col = 0; col < kKeyboardColumns; ++col) {
      const uint8_t code = kKeyboardLayout[row][col];
      if (code == kNoKey) continue;
      const int x = kCell * col + kKeyInset, y = kCell * row + kKeyInset;
      Rgb inkTop = pal::textTop, inkBottom = pal::textBottom, shadow = pal::ink;
      if (down) {
        fillRoundRect(c, x, y, kCell, kCell, 3, rgb(0x0a2a30));
        gradientRoundRect(c, x + 1, y + 1, kCell - 2, kCell - 2, 3, rgb(0xe0ff9a), rgb(0x2fc49a));
        inkTop = inkBottom = rgb(0x0a2a30);
        shadow = rgb(0xb8f0c0);
      } else {
        fillRoundRect(c, x, y, kCell, kCell, 3, pal::ink);
        gradientRoundRect(c, x + 1, y + 1, kCell - 2, kCell - 3, 3, rgb(0x4a52a0), pal::panel);
        for (int i = x + 3; i < x + kCell - 3; ++i) put(c, i, y + 2, rgb(0x7a84d8));
      }
      if (code == KEY_BACKSPACE) {  // a left arrow with a tail
        const Rgb arrow = down ? rgb(0x0a2a30) : pal::textTop;
        for (int k = 0; k < 4; ++k) fillRect(c, x + 4 + k, y + 8 - k, 1, 1 + 2 * k, arrow);
        fillRect(c, x + 7, y + 7, 5, 3, arrow);
      } else {
        const char label = static_cast<char>(code), text[2] = {label, '\0'};
        drawText(c, x + kCell / 2 - (glyphWidth(label) + 1) / 2, y + 2, text, inkTop, inkBottom, shadow);
      }
    }
  return c;
}
