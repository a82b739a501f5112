// The colour science the wisps are told apart by: CIEDE2000 against published test pairs, sRGB to CIELAB against
// known values, and the dichromacy matrices keeping white and grey as they are.
#include "assets/colourvision.h"

#include <gtest/gtest.h>

namespace {

// Pairs of Sharma, Wu and Dalal's published test data (2005), with their CIEDE2000 differences to 4 decimals: the
// blue region where the hue rotation term counts, colours near grey whose mean hue goes round the long way or
// the short way, large differences, and near black.
TEST(ColourVision, Ciede2000GivesThePublishedDifferencesOfTheTestPairs) {
  struct Pair {
    int number;
    Lab one, two;
    double difference;
  };
  const Pair pairs[] = {
      {1, {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {3, {50.0, 2.8361, -74.0200}, {50.0, 0.0, -82.7485}, 3.4412},
      {7, {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {10, {50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0010}, 7.1792},
      {11, {50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195},
      {13, {50.0, -0.0010, 2.4900}, {50.0, 0.0009, -2.4900}, 4.8045},
      {15, {50.0, -0.0010, 2.4900}, {50.0, 0.0011, -2.4900}, 4.7461},
      {17, {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {19, {50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {29, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {31, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
      {34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.number);
    EXPECT_NEAR(ciede2000(pair.one, pair.two), pair.difference, 5e-5);
    EXPECT_NEAR(ciede2000(pair.two, pair.one), pair.difference, 5e-5);
  }
  EXPECT_EQ(ciede2000({50, 2.5, 0}, {50, 2.5, 0}), 0.0);
}

TEST(ColourVision, SrgbColoursHaveTheirKnownCielabValues) {
  struct Known {
    uint8_t r, g, b;
    Lab lab;
  };
  const Known colours[] = {{255, 255, 255, {100.0, 0.0, 0.0}},         {0, 0, 0, {0.0, 0.0, 0.0}},
                           {128, 128, 128, {53.585, 0.0, 0.0}},        {255, 0, 0, {53.2408, 80.0925, 67.2032}},
                           {0, 0, 255, {32.2970, 79.1875, -107.8602}}, {255, 255, 0, {97.1393, -21.5537, 94.4780}}};
  for (const Known& known : colours) {
    SCOPED_TRACE(testing::Message() << int(known.r) << "," << int(known.g) << "," << int(known.b));
    const Lab lab = labOf(linearRgb(known.r, known.g, known.b));
    EXPECT_NEAR(lab.l, known.lab.l, 0.01);
    EXPECT_NEAR(lab.a, known.lab.a, 0.01);
    EXPECT_NEAR(lab.b, known.lab.b, 0.01);
  }
}

// Each row of the published matrices sums to 1, so a grey keeps its light in every way of seeing; a digit copied
// wrong breaks that. And each dichromacy loses the colour differences it is known for.
TEST(ColourVision, EveryWayOfSeeingKeepsGreysAndEachDichromacyConfusesItsColours) {
  for (int vision = 0; vision < VISION_COUNT; ++vision) {
    SCOPED_TRACE(kVisionNames[vision]);
    for (double light : {0.0, 0.2, 1.0}) {
      const LinearRgb grey = seenAs({light, light, light}, static_cast<Vision>(vision));
      EXPECT_NEAR(grey.r, light, 2e-6);
      EXPECT_NEAR(grey.g, light, 2e-6);
      EXPECT_NEAR(grey.b, light, 2e-6);
    }
  }
  // A red against an olive green, and a sky blue against a grass green: far apart to normal eyes; the first pair
  // close for the eyes without red or without green cones, the second for the eyes without blue cones.
  const LinearRgb red = linearRgb(0xd0, 0x40, 0x30), olive = linearRgb(0x60, 0x70, 0x00);
  const LinearRgb sky = linearRgb(0x40, 0xa0, 0xe0), grass = linearRgb(0x50, 0xb0, 0x90);
  struct Case {
    Vision vision;
    bool redOliveClose, skyGrassClose;
  };
  const Case cases[] = {{VISION_NORMAL, false, false},
                        {VISION_PROTANOPIA, true, false},
                        {VISION_DEUTERANOPIA, true, false},
                        {VISION_TRITANOPIA, false, true}};
  auto expectCloseness = [](double distance, bool close) {
    if (close) {
      EXPECT_LT(distance, 10);
    } else {
      EXPECT_GT(distance, 25);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kVisionNames[c.vision]);
    expectCloseness(distanceSeenAs(red, olive, c.vision), c.redOliveClose);
    expectCloseness(distanceSeenAs(sky, grass, c.vision), c.skyGrassClose);
  }
}

}  // namespace
