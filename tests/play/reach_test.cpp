// The player's reach walk: it follows portals, notices what cannot be reached, and a start it cannot leave.
#include <gtest/gtest.h>

#include "common/records.h"
#include "maze/maze.h"
#include "play/reach.h"
#include "support/lookups.h"
#include "support/maze_text.h"

namespace {

void parse(const MazeText& text) {
  clearMaze(0);
  const std::string all = text.joined();
  parseMazeText(all.c_str());
}

// Two rooms with no way between them but a pair of portals; the dots are in the room without the player.
MazeText twoRooms() {
  MazeText text = MazeText::filled('*');
  for (int r = 17; r <= 19; ++r) {
    text.put(r, 0, std::string(15, ' '));
    text.put(r, 22, std::string(15, ' '));
  }
  text.put(18, 0, "E       P");
  text.put(18, 24, ". . . .   .");
  text.at(18, 36) = 'W';
  return text;
}

}  // namespace

TEST(PlayerReach, GoesThroughPortalsToRoomsWithNoOtherWayIn) {
  parse(twoRooms());
  ASSERT_EQ(gameState.dotCount, 5u);
  walkPlayerReach(player.startX, player.startY);
  EXPECT_EQ(unreachableItemCount(), 0);
  EXPECT_TRUE(playerReach.eaten[48][36]);
  EXPECT_TRUE(playerReach.eaten[68][36]);  // next to the landing spot: eaten once the latch has let go
  EXPECT_TRUE(playerReach.jumpedFrom[0]);
  EXPECT_TRUE(playerReach.jumpedFrom[1]);
  EXPECT_FALSE(playerReach.startStuck);
}

TEST(PlayerReach, APortalWithoutPartnerLeadsNowhere) {
  MazeText text = twoRooms();
  text.at(18, 0) = ' ';
  parse(text);
  walkPlayerReach(player.startX, player.startY);
  EXPECT_EQ(unreachableItemCount(), 5);
  EXPECT_FALSE(playerReach.jumpedFrom[0]);
  EXPECT_FALSE(playerReach.jumpedFrom[1]);
}

TEST(PlayerReach, FindsADotSetIntoAWall) {
  // Row 8 of the first maze is a wall between two corridors; a dot in its middle can be seen, not eaten.
  MazeText text = MazeText::builtin(0);
  ASSERT_EQ(text.at(8, 16), '*');
  text.at(8, 16) = '.';
  parse(text);
  walkPlayerReach(player.startX, player.startY);
  EXPECT_EQ(unreachableItemCount(), 1);
  EXPECT_FALSE(playerReach.eaten[32][16]);
  EXPECT_TRUE(playerReach.eaten[4][4]);
}

TEST(PlayerReach, AStartNextToAWallGoesNowhere) {
  MazeText text = MazeText::builtin(0);
  text.at(34, 18) = ' ';
  text.at(33, 18) = 'P';  // the wall of row 32 lies within one cell
  parse(text);
  walkPlayerReach(player.startX, player.startY);
  EXPECT_TRUE(playerReach.startStuck);
  EXPECT_EQ(unreachableItemCount(), static_cast<int>(gameState.dotCount) + 4);
}
