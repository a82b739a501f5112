// Drawing the maze on the real 16-bit screen: where each kind of cell lands, the fruit, and the status icon.
// Every check compares screen pixels with the same picture part drawn on a blank surface, so the tests hold
// whatever the pictures look like.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "assets/registry.h"
#include "common/records.h"
#include "common/system.h"
#include "maze/draw.h"
#include "maze/maze.h"
#include "support/game_folder.h"
#include "support/pixels.h"

namespace {

constexpr Rect kWallTile{9, 0, 9, 9};
constexpr Rect kDotTile{0, 0, 9, 9};
constexpr Rect kEnergizerTile{0, 0, 13, 13};

Rect fruitTile(int levelIndex) { return Rect{static_cast<int16_t>((levelIndex % 10) * 19), 0, 19, 19}; }

class MazeDrawing : public ::testing::Test {
 protected:
  ScratchGame game;
  Uint32 background = 0;

  void SetUp() override {
    openHeadlessScreen();
    ASSERT_EQ(screen->format->BitsPerPixel, 16);
    loadMazeImages();
    gameState.fruitImage = registerImage("fruits.png", true, true);
    background = SDL_MapRGB(screen->format, 23, 41, 97);
    gameState.fruitShown = 0;
  }
  void TearDown() override {
    freeRegistries();
    closeHeadlessScreen();
  }

  void drawFresh() {
    SDL_FillRect(screen, nullptr, background);
    drawMaze();
  }

  // The picture part as drawMaze would put it on the background, at (0, 0) of a surface of its own; with a
  // count, that many copies, each (stepX, stepY) further on and drawn over the one before.
  SDL_Surface* reference(const char* image, const Rect& part, int count = 1, int stepX = 0, int stepY = 0) {
    SDL_Surface* picture = loadImage(image, true, true);
    SDL_Surface* drawn = createBlankSurface(part.w + stepX * (count - 1), part.h + stepY * (count - 1));
    SDL_FillRect(drawn, nullptr, background);
    for (int i = 0; i < count; ++i) {
      SDL_Rect src{part.x, part.y, part.w, part.h};
      SDL_Rect at{static_cast<Sint16>(i * stepX), static_cast<Sint16>(i * stepY), 0, 0};
      SDL_BlitSurface(picture, &src, drawn, &at);
    }
    SDL_FreeSurface(picture);
    return drawn;
  }

  // Picture parts drawn one over the other in the given order, on the background of a w x h surface.
  struct Layer {
    const char* image;
    Rect part;
    int x, y;
  };
  SDL_Surface* composed(std::initializer_list<Layer> layers, int w, int h) {
    SDL_Surface* drawn = createBlankSurface(w, h);
    SDL_FillRect(drawn, nullptr, background);
    for (const Layer& layer : layers) {
      SDL_Surface* picture = loadImage(layer.image, true, true);
      SDL_Rect src{layer.part.x, layer.part.y, layer.part.w, layer.part.h};
      SDL_Rect at{static_cast<Sint16>(layer.x), static_cast<Sint16>(layer.y), 0, 0};
      SDL_BlitSurface(picture, &src, drawn, &at);
      SDL_FreeSurface(picture);
    }
    return drawn;
  }

  // Pixels of the screen's w x h box at (x, y) that differ from the reference's box at (fromX, fromY); with a
  // null reference, those that differ from the plain background.
  int differences(int x, int y, int w, int h, SDL_Surface* expected, int fromX = 0, int fromY = 0) {
    return expected != nullptr ? differingPixels(screen, x, y, expected, fromX, fromY, w, h)
                               : pixelsOtherThan(screen, background, x, y, w, h);
  }

  // A reference that shows nothing would make every comparison pointless.
  void expectVisible(SDL_Surface* drawn, int w, int h) {
    ASSERT_GT(pixelsOtherThan(drawn, background, 0, 0, w, h), 0) << "the picture part is blank";
  }
};

}  // namespace

TEST_F(MazeDrawing, CellsOfTheFirstMazeLandAtTheirTiles) {
  loadMaze(0);
  drawFresh();
  SDL_Surface* wall = reference("brickpoint.png", kWallTile);
  SDL_Surface* dot = reference("brickpoint.png", kDotTile);
  SDL_Surface* energizer = reference("energizer.png", kEnergizerTile);
  expectVisible(wall, 9, 9);
  expectVisible(dot, 9, 9);
  expectVisible(energizer, 13, 13);

  // Top-left wall at the maze origin (9, 37); its right and lower thirds lie under the next wall tiles,
  // which are drawn after it.
  EXPECT_EQ(differences(9, 37, 6, 6, wall), 0);
  EXPECT_EQ(differences(8, 37, 1, 9, nullptr), 0);  // nothing left of the origin
  EXPECT_EQ(differences(9, 36, 9, 1, nullptr), 0);  // nor above it
  // The last wall cell, (72, 80), at (225, 277): its left and upper thirds share pixels with the tiles of
  // (70, 80) and (72, 78), which show through where the brick picture is transparent; the rest is its own.
  EXPECT_EQ(differences(228, 280, 6, 6, wall, 3, 3), 0);
  EXPECT_EQ(differences(234, 277, 1, 9, nullptr), 0);  // nothing right of it
  EXPECT_EQ(differences(225, 286, 9, 1, nullptr), 0);  // nor below
  // The first dot, cell (4, 4), and the energizer of cell (4, 8), centred on its tile at (21, 61).
  EXPECT_EQ(differences(21, 49, 9, 9, dot), 0);
  EXPECT_EQ(differences(19, 59, 13, 13, energizer), 0);
  // A portal cell shows the background.
  EXPECT_EQ(differences(9, 145, 9, 9, nullptr), 0);

  // Along the top wall the tiles stand 6 pixels apart, each over the last 3 pixels of the one before it;
  // down the left wall likewise.
  SDL_Surface* topRow = reference("brickpoint.png", kWallTile, 3, 6, 0);
  SDL_Surface* leftColumn = reference("brickpoint.png", kWallTile, 3, 0, 6);
  EXPECT_EQ(differences(9, 37, 18, 6, topRow), 0);
  EXPECT_EQ(differences(9, 37, 6, 18, leftColumn), 0);
  SDL_FreeSurface(topRow);
  SDL_FreeSurface(leftColumn);

  // Eaten items leave the background, from the next frame on.
  mazeGrid[4][4] = CELL_EMPTY;
  mazeGrid[4][8] = CELL_EMPTY;
  drawFresh();
  EXPECT_EQ(differences(21, 49, 9, 9, nullptr), 0);
  EXPECT_EQ(differences(19, 59, 13, 13, nullptr), 0);
  SDL_FreeSurface(wall);
  SDL_FreeSurface(dot);
  SDL_FreeSurface(energizer);
}

TEST_F(MazeDrawing, LaterCellsCoverEarlierOnesWhereTilesOverlap) {
  // An energizer with a wall one text cell to its right, and another with a wall one text cell below it:
  // the 13 x 13 energizer reaches 5 pixels into the wall's tile, and the wall, later in the drawing order
  // (x outermost, then y), lies on top. Wall tiles among themselves join seamlessly, so the order shows
  // only against a different picture.
  clearMaze(0);
  mazeGrid[10][10] = CELL_ENERGIZER;
  mazeGrid[12][10] = CELL_WALL;
  mazeGrid[30][10] = CELL_ENERGIZER;
  mazeGrid[30][12] = CELL_WALL;
  SDL_Surface* across =
      composed({{"energizer.png", kEnergizerTile, 0, 0}, {"brickpoint.png", kWallTile, 8, 2}}, 17, 13);
  SDL_Surface* acrossWrong =
      composed({{"brickpoint.png", kWallTile, 8, 2}, {"energizer.png", kEnergizerTile, 0, 0}}, 17, 13);
  SDL_Surface* down = composed({{"energizer.png", kEnergizerTile, 0, 0}, {"brickpoint.png", kWallTile, 2, 8}}, 13, 17);
  // The two orders must look different for the check to mean anything.
  SDL_FillRect(screen, nullptr, background);
  SDL_BlitSurface(acrossWrong, nullptr, screen, nullptr);
  ASSERT_GT(differences(0, 0, 17, 13, across), 0);
  drawFresh();
  EXPECT_EQ(differences(3 * 10 + 7, 3 * 10 + 35, 17, 13, across), 0);
  EXPECT_EQ(differences(3 * 30 + 7, 3 * 10 + 35, 13, 17, down), 0);
  SDL_FreeSurface(across);
  SDL_FreeSurface(acrossWrong);
  SDL_FreeSurface(down);
}

TEST_F(MazeDrawing, TheFruitShowsOnlyWhileItIsOnShow) {
  loadMaze(0);  // fruit spot (16, 36): a sprite there stands at (52, 140)
  SDL_Surface* fruit = reference("fruits.png", fruitTile(0));
  expectVisible(fruit, 19, 19);
  // The wall tiles of the rows above and below reach into the sprite's two top and two bottom rows, so the
  // check keeps to the 15 rows between them.
  drawFresh();
  EXPECT_EQ(differences(52, 142, 19, 15, nullptr), 0);
  gameState.fruitShown = 1;
  drawFresh();
  EXPECT_EQ(differences(52, 142, 19, 15, fruit, 0, 2), 0);
  mazeGrid[16][36] = CELL_EMPTY;  // eaten
  drawFresh();
  EXPECT_EQ(differences(52, 142, 19, 15, nullptr), 0);
  SDL_FreeSurface(fruit);
}

TEST_F(MazeDrawing, TheStatusLineShowsTheFruitOfTheLevel) {
  // Level 7 has no fruit spot and still shows its icon; level 20 plays a built-in maze (there is no
  // map21 here) and shows the first fruit.
  for (int level : {0, 3, 13, 7, 20}) {
    SCOPED_TRACE("level index " + std::to_string(level));
    loadMaze(static_cast<uint8_t>(level));
    ASSERT_EQ(gameState.levelIndex, level);
    const Rect part = fruitTile(level);
    EXPECT_EQ(fruitSourceRect().x, part.x);
    SDL_Surface* fruit = reference("fruits.png", part);
    expectVisible(fruit, 19, 19);
    drawFresh();
    EXPECT_EQ(differences(70, 294, 19, 19, fruit), 0);
    SDL_FreeSurface(fruit);
  }
}
