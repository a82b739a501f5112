// Asset folders, the image registry, the key colour and raw pixel reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/registry.h"
#include "common/paths.h"
#include "common/system.h"
#include "platform/platform.h"
#include "support/game_folder.h"

namespace {

struct PathCase {
  std::string programFile;
  bool ok;
  const char* folder;
  const char* images;
};

TEST(AssetPaths, FoldersComeFromTheProgramsOwnFile) {
  const PathCase cases[] = {
      {"/opt/games/nibbex/nibbex", true, "/opt/games/nibbex", "/opt/games/nibbex/images"},
      {"/nibbex", true, "", "/images"},          // a program in the root folder
      {"nibbex", true, "", "/images"},           // no separator at all
      {"/", true, "", "/images"},                // a name of one character
      {"/" + std::string(258, 'a'), true, "", "/images"},
      {"/" + std::string(259, 'a'), false, "", nullptr},  // too long to hold: no folder, nothing derived
  };
  for (const PathCase& c : cases) {
    platform::overrideProgramFile(c.programFile.c_str());
    char folder[kPathCapacity] = "junk";
    EXPECT_EQ(programFolder(folder, sizeof folder), c.ok) << c.programFile;
    EXPECT_STREQ(folder, c.folder) << c.programFile;
    char images[kPathCapacity] = "untouched";
    EXPECT_EQ(folderPath(images, sizeof images, kImagesFolder), c.images != nullptr) << c.programFile;
    EXPECT_STREQ(images, c.images != nullptr ? c.images : "untouched") << c.programFile;
  }
  platform::overrideProgramFile(nullptr);
}

TEST(AssetPaths, BuffersThatAreTooSmallAreNotWritten) {
  platform::overrideProgramFile("/games/nibbex");
  char small[12] = "untouched";
  EXPECT_FALSE(folderPath(small, sizeof small, kImagesFolder));  // "/games/images" needs 14 bytes
  EXPECT_STREQ(small, "untouched");
  char exact[14];
  EXPECT_TRUE(folderPath(exact, sizeof exact, kImagesFolder));
  EXPECT_STREQ(exact, "/games/images");
  EXPECT_TRUE(dataFolderPath(exact, sizeof exact));
  EXPECT_STREQ(exact, "/games/data");
  char joined[14] = "untouched";
  EXPECT_FALSE(joinPath(joined, sizeof joined, "/games/data", "map21"));  // needs 18
  EXPECT_STREQ(joined, "untouched");
  platform::overrideProgramFile(nullptr);
}

// A private images folder with pictures made on the spot.
class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    openHeadlessScreen();
    char pattern[] = "/tmp/nibbex-pictures-XXXXXX";
    root = mkdtemp(pattern);
    ASSERT_EQ(system(("mkdir '" + root + "/images'").c_str()), 0);
    platform::overrideProgramFile((root + "/nibbex").c_str());
  }
  void TearDown() override {
    freeRegistries();
    platform::overrideProgramFile(nullptr);
    closeHeadlessScreen();
    ASSERT_EQ(system(("rm -rf '" + root + "'").c_str()), 0);
  }
  // A 24-bit picture of two pixels: white, then the key colour (255, 255, 254).
  void saveTwoPixels(const char* name) {
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0xff, 0xff00, 0xff0000, 0);
    auto* p = static_cast<Uint8*>(picture->pixels);
    const Uint8 bytes[6] = {255, 255, 255, 255, 255, 254};
    std::memcpy(p, bytes, 6);
    ASSERT_EQ(SDL_SaveBMP(picture, (root + "/images/" + name).c_str()), 0);
    SDL_FreeSurface(picture);
  }
  std::string root;
};

TEST_F(Pictures, TheRegistryHandsOut63HandlesInOrderThenRefuses) {
  saveTwoPixels("two.bmp");
  for (int i = 0; i < 63; ++i) ASSERT_EQ(registerImage("two.bmp", false, false), i);
  EXPECT_EQ(registerImage("two.bmp", false, false), kNoHandle);
  EXPECT_EQ(imageCount(), 63);
  EXPECT_NE(surfaceOf(62), nullptr);
}

TEST_F(Pictures, OnlyTheKeyColourIsTransparentWhiteStaysOpaque) {
  saveTwoPixels("two.bmp");
  for (const bool alpha : {false, true}) {
    SDL_Surface* picture = loadImage("two.bmp", true, alpha);
    SDL_FillRect(screen, nullptr, 0);
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
    SDL_FreeSurface(picture);
    Uint8 r, g, b;
    SDL_GetRGB(readPixel(screen, 0, 0), screen->format, &r, &g, &b);
    EXPECT_TRUE(r > 240 && g > 240 && b > 240) << "white is drawn, alpha " << alpha;
    SDL_GetRGB(readPixel(screen, 1, 0), screen->format, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0) << "the key colour is not drawn, alpha " << alpha;
  }
}

TEST_F(Pictures, ReadPixelOfA24BitSurfaceIsLittleEndian) {
  SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 24, 0xff, 0xff00, 0xff0000, 0);
  auto* p = static_cast<Uint8*>(surface->pixels);
  p[0] = 1, p[1] = 2, p[2] = 3;
  EXPECT_EQ(readPixel(surface, 0, 0), 1u + 2u * 256 + 3u * 65536);
  SDL_FreeSurface(surface);
}

TEST_F(Pictures, BlankSurfacesComeInTheDisplayFormat) {
  SDL_Surface* blank = createBlankSurface(19, 19);
  EXPECT_EQ(blank->w, 19);
  EXPECT_EQ(blank->format->BitsPerPixel, screen->format->BitsPerPixel);
  SDL_FreeSurface(blank);
}

}  // namespace
