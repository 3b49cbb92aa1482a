/*
 * Checks the number, rectangle and colour helpers with fixed inputs and exact results. Shared
 * themes are behaviour at the edges: halves when rounding, values beyond the integer range,
 * rectangles without area, and points lying on a border.
 */
#include "graphics/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/color.h"

TEST(Geometry, RoundToIntTiesToEven) {
  EXPECT_EQ(RoundToInt(2.5), 2);
  EXPECT_EQ(RoundToInt(3.5), 4);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(RoundToInt(2.6), 3);
}

TEST(Geometry, RoundToIntSaturatesNumbersPastTheIntegerRange) {
  // Style sheets can name any number; the conversion must stay defined.
  EXPECT_EQ(RoundToInt(1e308), INT32_MAX);
  EXPECT_EQ(RoundToInt(-1e308), INT32_MIN);
  EXPECT_EQ(RoundToInt(2147483648.0), INT32_MAX);
  // This one is in range after rounding, whereas 2147483648.0 above is one too large and must be
  // clamped.
  EXPECT_EQ(RoundToInt(2147483647.4), INT32_MAX);
  EXPECT_EQ(RoundToInt(-2147483648.0), INT32_MIN);
  EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), INT32_MAX);
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(Geometry, RectangleConstructors) {
  EXPECT_EQ(MakeRect(10, 20, 30, 40), (TRectF{10, 20, 40, 60}));
  EXPECT_EQ(MakeRect(TRect{1, 2, 3, 4}), (TRectF{1, 2, 3, 4}));
  // The four numbers are edges here, unlike MakeRect, which takes a size: 30 - 10 = 20 and 60 - 20
  // = 40.
  EXPECT_EQ(CreateSRect(10, 20, 30, 60), (TSRect{10, 20, 20, 40}));
  // Reversed edges are kept as a negative size, not clamped to zero: 4 - 5 = -1.
  EXPECT_EQ(SRect(5, 5, 4, 4), (TSRect{5, 5, -1, -1}));
  TRectF R{3, 4, 10, 12};
  EXPECT_EQ(R.X(), 3);
  EXPECT_EQ(R.Y(), 4);
}

TEST(Geometry, SetLocationAndInflate) {
  TRect R{10, 10, 30, 50};
  RSetLocation(R, -5, 7);
  EXPECT_EQ(R, (TRect{-5, 7, 15, 47}));
  // Both sides move, so the width grows by 4 and the height by 6.
  RInflate(R, 2, 3);
  EXPECT_EQ(R, (TRect{-7, 4, 17, 50}));
  TRectF F{0, 0, 2, 2};
  RInflate(F, -0.5f, 1);
  EXPECT_EQ(F, (TRectF{0.5f, -1, 1.5f, 3}));
}

TEST(Geometry, IntersectionOfDisjointRectanglesIsInverted) {
  EXPECT_EQ(RIntersect(TRect{0, 0, 10, 10}, TRect{5, 2, 20, 8}), (TRect{5, 2, 10, 8}));
  const TRect D = RIntersect(TRect{0, 0, 10, 10}, TRect{20, 0, 30, 10});
  // The larger left edge is 20 and the smaller right edge is 10, so callers must test IsEmpty
  // before using the result.
  EXPECT_LT(D.Right, D.Left);
  EXPECT_TRUE(D.IsEmpty());
}

TEST(Geometry, ContainsIncludesLeftTopOnly) {
  const TRect R{0, 0, 10, 10};
  EXPECT_TRUE(RContains(R, TPoint{0, 0}));
  EXPECT_TRUE(RContains(R, TPoint{9, 9}));
  EXPECT_FALSE(RContains(R, TPoint{10, 5}));
  EXPECT_FALSE(RContains(R, TPoint{5, 10}));
  EXPECT_FALSE(RContains(R, TPoint{-1, 5}));
  EXPECT_TRUE(RSame(R, TRect{0, 0, 10, 10}));
  EXPECT_FALSE(RSame(R, TRect{0, 0, 10, 11}));
}

TEST(Color, OpacityAndComponents) {
  EXPECT_EQ(RealColor(0xFF00000E), 0xFF00000Eu);
  EXPECT_EQ(ColorWithOpacity(0x10203040, 0.5f), 0x80203040u);  // 127.5 -> 128
  EXPECT_EQ(ColorWithOpacity(0xFF203040, 3.0f), 0xFF203040u);  // clamped, no spill
  // This scales the existing alpha, 0x80 to 0x40, while ColorWithOpacity replaces it.
  EXPECT_EQ(ColorMulOpacity(0x80112233, 0.5f), 0x40112233u);
  const auto c = CGColor(0xFF336699);
  EXPECT_FLOAT_EQ(c[0], 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(c[1], 0x66 / 255.0f);
  EXPECT_FLOAT_EQ(c[2], 0x99 / 255.0f);
  EXPECT_FLOAT_EQ(c[3], 1.0f);
}
