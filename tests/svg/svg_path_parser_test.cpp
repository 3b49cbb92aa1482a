// Path data: every command, absolute and relative, implicit repeats, the
// smooth forms, arcs, and malformed data that keeps what came before the error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/path_data.h"
#include "svg/svg_path_parser.h"
#include "utils/str_utils.h"

namespace {

// The points as "M0,0 L10,0 C..." with coordinates rounded to 0.01; each
// cubic lists its two control points and its end point.
std::string Text(const TPathData& P) {
  std::string s;
  auto num = [](float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", std::round(v * 100) / 100 + 0.0);
    return std::string(b);
  };
  for (const TPathPoint& p : P.Points()) {
    if (!s.empty()) s += ' ';
    s += p.Kind == ppMoveTo ? "M" : p.Kind == ppLineTo ? "L" : p.Kind == ppClose ? "Z" : "C";
    if (p.Kind != ppClose) s += num(p.Point.X) + "," + num(p.Point.Y);
  }
  return s;
}

struct TCase {
  const char* D;
  bool Ok;
  const char* Points;
};

TEST(SVGPathParser, CommandsAndErrors) {
  const TCase Cases[] = {
      {"", true, ""},
      {"M10 20 L30 40", true, "M10,20 L30,40"},
      // Relative forms, and pairs after a moveto are linetos.
      {"m10 20 l5 5 h10 v-5 H0 V0", true, "M10,20 L15,25 L25,25 L25,20 L0,20 L0,0"},
      {"M0 0 10 0 10 10", true, "M0,0 L10,0 L10,10"},
      {"m5 5 10 0", true, "M5,5 L15,5"},
      // Implicit repeats of a lineto, commas and packed numbers.
      {"M0,0L1,1,2,2 3-3", true, "M0,0 L1,1 L2,2 L3,-3"},
      {"M.5.5-1.5e1,2E-1", true, "M0.5,0.5 L-15,0.2"},
      // Cubic and its smooth form reflecting the last control point.
      {"M0 0C0 10 10 10 10 0S20 -10 20 0", true,
       "M0,0 C0,10 C10,10 C10,0 C10,-10 C20,-10 C20,0"},
      {"M0 0c0 10 10 10 10 0s10 -10 10 0", true,
       "M0,0 C0,10 C10,10 C10,0 C10,-10 C20,-10 C20,0"},
      // S without a cubic before it uses the current point.
      {"M0 0S10 10 20 0", true, "M0,0 C0,0 C10,10 C20,0"},
      // Quadratics become cubics with control points two thirds of the way.
      {"M0 0Q15 30 30 0T60 0", true, "M0,0 C10,20 C20,20 C30,0 C40,-20 C50,-20 C60,0"},
      {"M0 0q15 30 30 0t30 0", true, "M0,0 C10,20 C20,20 C30,0 C40,-20 C50,-20 C60,0"},
      // After closepath relative commands start at the figure's start.
      {"M10 10h10v10zl5 0", true, "M10,10 L20,10 L20,20 Z M10,10 L15,10"},
      // Arcs: zero radius is a straight line; the same end point draws nothing.
      {"M0 0A0 5 0 0 1 10 0", true, "M0,0 L10,0"},
      {"M0 0A5 5 0 0 1 0 0", true, "M0,0"},
      // Malformed: what was read before the error stays.
      {"M10 10L20", false, "M10,10"},
      {"M10 10L20 20X30 30", false, "M10,10 L20,20"},
      {"M0 0LNaN 5", false, "M0,0"},
      {"M0 0L1e40 5", false, "M0,0"},
      {"M0 0L20000000 0", false, "M0,0"},
      {"L10 10", false, ""},
      {"M0 0 L10 10 +", false, "M0,0 L10,10"},
      {"M0 0A5 5 0 2 1 10 0", false, "M0,0"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.D);
    TPathData P;
    EXPECT_EQ(ParseSVGPath(Utf8ToUtf16(C.D), P), C.Ok);
    EXPECT_EQ(Text(P), C.Points);
  }
}

TEST(SVGPathParser, ArcsEndWhereTheyAreToldAndBulgeTheRightWay) {
  // Half circles of radius 10 from (0, 0) to (20, 0): the sweep flag picks
  // the side, the last point is exactly the given end.
  TPathData Up, Down;
  ASSERT_TRUE(ParseSVGPath(u"M0 0A10 10 0 0 1 20 0", Up));
  ASSERT_TRUE(ParseSVGPath(u"M0 0a10 10 0 0 0 20 0", Down));
  EXPECT_EQ(Up.Points().back().Point, (TPointF{20, 0}));
  EXPECT_EQ(Down.Points().back().Point, (TPointF{20, 0}));
  const TRectF U = Up.GetBounds(), D = Down.GetBounds();
  EXPECT_NEAR(U.Top, -10, 0.05);  // sweep 1 turns clockwise on a y-down canvas: above
  EXPECT_NEAR(U.Bottom, 0, 0.05);
  EXPECT_NEAR(D.Bottom, 10, 0.05);
  EXPECT_NEAR(D.Top, 0, 0.05);

  // Radii too small to reach are scaled up: still a half circle of radius 10.
  TPathData Small;
  ASSERT_TRUE(ParseSVGPath(u"M0 0A1 1 0 0 1 20 0", Small));
  EXPECT_NEAR(Small.GetBounds().Top, -10, 0.05);

  // The large-arc flag takes the long way round a circle of radius 10.
  TPathData Large;
  ASSERT_TRUE(ParseSVGPath(u"M0 0A10 10 0 1 1 10 10", Large));
  const TRectF L = Large.GetBounds();
  EXPECT_NEAR(L.Right - L.Left, 20, 0.1);
  EXPECT_NEAR(L.Bottom - L.Top, 20, 0.1);

  // Packed flags: "011" is large 0, sweep 1, then x = 1.
  TPathData Packed;
  EXPECT_TRUE(ParseSVGPath(u"M0 0a10 10 0 0110 0", Packed));
  EXPECT_EQ(Packed.Points().back().Point, (TPointF{10, 0}));
}

TEST(SVGPathParser, StopsAfterTheSegmentLimit) {
  std::u16string D = u"M0 0";
  D.reserve(D.size() + 3 * (MaxPathSegments + 10));
  for (int32_t i = 0; i < MaxPathSegments + 10; ++i) D += u"h1 ";
  TPathData P;
  EXPECT_FALSE(ParseSVGPath(D, P));
  // The moveto counts as the first segment.
  EXPECT_EQ(P.Count(), MaxPathSegments);
}

}  // namespace
