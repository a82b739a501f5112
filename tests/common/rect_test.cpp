// The rectangle rules every hit area, wall and contact test relies on.
#include <gtest/gtest.h>

#include "common/types.h"

TEST(Rect, PointInRectExcludesEveryEdge) {
  const Rect r{10, 295, 50, 20};
  EXPECT_FALSE(pointInRect(10, 300, r));
  EXPECT_FALSE(pointInRect(60, 300, r));
  EXPECT_FALSE(pointInRect(30, 295, r));
  EXPECT_FALSE(pointInRect(30, 315, r));
  EXPECT_TRUE(pointInRect(11, 296, r));
  EXPECT_TRUE(pointInRect(59, 314, r));
}

TEST(Rect, TouchNeedsACornerInsideTheOther) {
  struct Case {
    Rect a, b;
    bool touch;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 10, 5, 5}, true},                                        // corner on the closed edge
      {{0, 0, 10, 10}, {11, 0, 5, 5}, false}, {{5, 5, 10, 10}, {0, 0, 5, 5}, true},  // a's corner on b's closed edge
      {{0, 4, 20, 2}, {8, 0, 2, 20}, false},  // a cross: no corner inside the other
      {{0, 0, 10, 10}, {3, 3, 2, 2}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rectsTouch(c.a, c.b), c.touch) << c.b.x << "," << c.b.y;
    EXPECT_EQ(rectsTouch(c.b, c.a), c.touch);
  }
}

TEST(Rect, AdjustByMinusThreeMovesLeftAndTopInByOne) {
  Rect r{3 * 20 + 4, 3 * 40 + 32, 19, 19};
  adjustRect(r, -3, -3);
  EXPECT_EQ(r.x, 3 * 20 + 5);
  EXPECT_EQ(r.y, 3 * 40 + 33);
  EXPECT_EQ(r.w, 18);
  EXPECT_EQ(r.h, 18);
  Rect grow{10, 10, 4, 4};
  adjustRect(grow, 5, 4);
  EXPECT_EQ(grow.x, 8);
  EXPECT_EQ(grow.w, 6);
  EXPECT_EQ(grow.y, 8);
  EXPECT_EQ(grow.h, 6);
}
