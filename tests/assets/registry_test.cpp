// Asset folders, the image registry, the key colour and raw pixel reads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "assets/registry.h"
#include "common/paths.h"
#include "common/system.h"
#include "platform/platform.h"
#include "support/game_folder.h"
#include "support/scratch.h"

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
      {"/nibbex", true, "", "/images"},  // a program in the root folder
      {"nibbex", true, "", "/images"},   // no separator at all
      {"/", true, "", "/images"},        // a name of one character
      // Up to the system's limit of 4095 characters; past it no folder, and nothing derived.
      {"/" + std::string(4094, 'a'), true, "", "/images"},
      {"/" + std::string(4095, 'a'), false, "", nullptr},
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

// Folders 1000 and 4000 characters deep hold whole paths; a path one character past the limit is refused, with
// ENAMETOOLONG to tell why.
TEST(AssetPaths, PathsReachTheSystemsLimitAndNoFurther) {
  for (const size_t length : {1000u, 4000u}) {
    const std::string folder = "/" + std::string(length - 1, 'f');
    platform::overrideProgramFile((folder + "/nibbex").c_str());
    char images[kPathCapacity], path[kPathCapacity];
    ASSERT_TRUE(folderPath(images, sizeof images, kImagesFolder)) << length;
    EXPECT_EQ(images, folder + "/images");
    ASSERT_TRUE(joinPath(path, sizeof path, images, "menu-buttons-down.png")) << length;
    EXPECT_EQ(path, folder + "/images/menu-buttons-down.png");
  }
  const std::string atLimit = "/" + std::string(kPathCapacity - 1 - std::strlen("/data/map21") - 1, 'f');
  platform::overrideProgramFile((atLimit + "/nibbex").c_str());
  char data[kPathCapacity], path[kPathCapacity] = "untouched";
  ASSERT_TRUE(folderPath(data, sizeof data, kDataFolder));
  EXPECT_TRUE(joinPath(path, sizeof path, data, "map21"));
  EXPECT_EQ(std::strlen(path), kPathCapacity - 1);
  std::strcpy(path, "untouched");
  errno = 0;
  EXPECT_FALSE(joinPath(path, sizeof path, data, "map210"));
  EXPECT_EQ(errno, ENAMETOOLONG);
  EXPECT_STREQ(path, "untouched");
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
  EXPECT_TRUE(folderPath(exact, sizeof exact, kDataFolder));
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
    root = makeScratchFolder("nibbex-pictures");
    ASSERT_EQ(system(("mkdir '" + root + "/images'").c_str()), 0);
    platform::overrideProgramFile((root + "/nibbex").c_str());
  }
  void TearDown() override {
    freeRegistries();
    platform::overrideProgramFile(nullptr);
    closeHeadlessScreen();
    ASSERT_TRUE(removeScratchFolder(root));
  }
  // A 24-bit picture of two pixels: white, then the key colour (255, 255, 254), in `folder` (images/ of root).
  void saveTwoPixels(const char* name, std::string folder = "") {
    if (folder.empty()) folder = root + "/images";
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0xff, 0xff00, 0xff0000, 0);
    auto* p = static_cast<Uint8*>(picture->pixels);
    const Uint8 bytes[6] = {255, 255, 255, 255, 255, 254};
    std::memcpy(p, bytes, 6);
    ASSERT_EQ(SDL_SaveBMP(picture, (folder + "/" + name).c_str()), 0);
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

// The window icon's loader: the picture keyed like every other, and none, never a fatal error, when there is no
// such file or its path cannot be built (the window manager then shows its own icon).
TEST_F(Pictures, AnOptionalPictureIsKeyedWhenThereAndNoneOtherwise) {
  saveTwoPixels("icon.bmp");
  SDL_Surface* picture = loadOptionalImage("icon.bmp");
  ASSERT_NE(picture, nullptr);
  SDL_FillRect(screen, nullptr, 0);
  SDL_BlitSurface(picture, nullptr, screen, nullptr);
  SDL_FreeSurface(picture);
  Uint8 r, g, b;
  SDL_GetRGB(readPixel(screen, 0, 0), screen->format, &r, &g, &b);
  EXPECT_TRUE(r > 240 && g > 240 && b > 240) << "white is drawn";
  SDL_GetRGB(readPixel(screen, 1, 0), screen->format, &r, &g, &b);
  EXPECT_EQ(r + g + b, 0) << "the key colour is not drawn";

  EXPECT_EQ(loadOptionalImage("missing.png"), nullptr);
  platform::overrideProgramFile(("/" + std::string(kPathCapacity - 1, 'n')).c_str());
  EXPECT_EQ(loadOptionalImage("icon.bmp"), nullptr);
}

// A game installed 4000 characters deep loads its pictures; one whose picture's path would pass the system's
// limit stops with a message that names the whole path and says why, and so does one whose own file name does.
TEST_F(Pictures, AGameFolderUpToTheSystemsLimitWorksAndOnePastItIsRefusedWithItsReason) {
  std::string deep = root;
  while (deep.size() < 4000) deep += "/" + std::string(std::min<size_t>(200, 4000 - deep.size() - 1), 'd');
  ASSERT_EQ(deep.size(), 4000u);
  ASSERT_EQ(system(("mkdir -p '" + deep + "/images'").c_str()), 0);
  saveTwoPixels("two.bmp", deep + "/images");
  platform::overrideProgramFile((deep + "/nibbex").c_str());
  SDL_Surface* picture = loadImage("two.bmp", true, false);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->w, 2);
  SDL_FreeSurface(picture);

  const std::string tooDeep = "/" + std::string(kPathCapacity - 1 - std::strlen("/images/two.bmp"), 't');
  platform::overrideProgramFile((tooDeep + "/nibbex").c_str());
  // The message is the first line; a leak checker may add its own lines after it in a sanitizer build.
  EXPECT_EXIT(loadImage("two.bmp", true, false), ::testing::ExitedWithCode(1),
              "^Error: Error loading " + tooDeep +
                  "/images/two.bmp: the game's folder path is too long, the system "
                  "allows paths of at most 4095 characters\n");
  platform::overrideProgramFile(("/" + std::string(kPathCapacity - 1, 'n')).c_str());
  EXPECT_EXIT(registerSound("eat.wav"), ::testing::ExitedWithCode(1),
              "^Error: The game's folder path is too long: the system allows paths of at most 4095 characters\n");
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
