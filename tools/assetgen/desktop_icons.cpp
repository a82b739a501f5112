// The desktop's icons of the game (the icon theme's usual sizes), written as <folder>/<n>x<n>/apps/nibbex.png, and
// the web page's, for its manifest and a phone's home screen.
#include "desktop_icons.h"

#include <cstdio>
#include <filesystem>

#include "art.h"
#include "files.h"

namespace {

// Each icon is drawn this many times larger and averaged down, so that its round edges come out smooth; the key
// colour's share of a pixel becomes its transparency.
constexpr int kOversample = 4;

std::vector<uint8_t> averagedDown(const Canvas& big, int size) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int drawn = 0, r = 0, g = 0, b = 0;
      for (int j = 0; j < kOversample; ++j)
        for (int i = 0; i < kOversample; ++i) {
          const Rgb p = at(big, x * kOversample + i, y * kOversample + j);
          if (p == kKey) continue;
          ++drawn;
          r += p.r;
          g += p.g;
          b += p.b;
        }
      if (drawn == 0) continue;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      out[0] = static_cast<uint8_t>((r + drawn / 2) / drawn);
      out[1] = static_cast<uint8_t>((g + drawn / 2) / drawn);
      out[2] = static_cast<uint8_t>((b + drawn / 2) / drawn);
      out[3] = static_cast<uint8_t>((255 * drawn + kOversample * kOversample / 2) / (kOversample * kOversample));
    }
  return rgba;
}

}  // namespace

bool writeDesktopIcons(const std::string& folder) {
  bool ok = true;
  for (const int size : kDesktopIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::error_code error;
    std::filesystem::create_directories(folder + "/" + name + "/apps", error);
    if (error) {
      std::fprintf(stderr, "assetgen: cannot make %s/%s/apps: %s\n", folder.c_str(), name.c_str(),
                   error.message().c_str());
      ok = false;
      continue;
    }
    const Canvas big = makeIconAt(size * kOversample);
    ok = writePngRgba(folder + "/" + name + "/apps/nibbex.png", size, size, averagedDown(big, size)) && ok;
  }
  return ok;
}

bool writeWebIcons(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  bool ok = true;
  for (const WebIcon& icon : kWebIcons) {
    const int big = icon.size * kOversample;
    const Canvas drawn = icon.fullBleed ? makeFullBleedIconAt(big, icon.heroShare) : makeIconAt(big);
    ok = writePngRgba(folder + "/" + icon.name, icon.size, icon.size, averagedDown(drawn, icon.size)) && ok;
  }
  return ok;
}
