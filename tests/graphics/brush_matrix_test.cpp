/*
 * Checks the stroke brush, fill brush and matrix types against numbers worked out by hand. The
 * tests cover which integer codes the stroke setters accept, where a gradient axis lies inside its
 * rectangle, and in which order a matrix product acts on a point. Each test builds its own
 * objects, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/brush.h"
#include "graphics/matrix.h"

TEST(StrokeBrush, SettersChangeOnlyKnownValues) {
  TStrokeBrush P(0xFF112233, 2.5f);
  EXPECT_EQ(P.GetWidth(), 2.5f);
  EXPECT_EQ(P.Dash, sdSolid);
  struct {
    int32_t In;
    TStrokeDash Out;
  } dashes[] = {{2, sdDash}, {5, sdDash}, {1, sdDot}, {-1, sdDot}, {0, sdSolid}};
  // One pen runs through all rows, so 0 comes last: solid must be set again over a dot, not left
  // from construction.
  for (auto& c : dashes) {
    P.SetDashStyle(c.In);
    EXPECT_EQ(P.Dash, c.Out) << c.In;
  }
  P.SetLineJoin(1);
  EXPECT_EQ(P.Join, sjMiter);
  P.SetLineJoin(0);
  EXPECT_EQ(P.Join, sjRound);
  // Starting from a round cap shows both that code 3 changes nothing and that code 0 does.
  P.Cap = scRound;
  P.SetLineCap(3);
  EXPECT_EQ(P.Cap, scRound);
  P.SetLineCap(0);
  EXPECT_EQ(P.Cap, scFlat);
}

TEST(Brush, GradientRunsAlongTheMiddleOfTheRectangle) {
  const TRectF R{10, 20, 110, 60};
  TBrush V(R, 1, 0xFF000000, 0xFFFFFFFF);
  EXPECT_EQ(V.Kind, bkGradient);
  // A direction of 1 runs top to bottom at x = (10 + 110) / 2 = 60.
  EXPECT_EQ(V.Gradient.StartPosition, (TPointF{60, 20}));
  EXPECT_EQ(V.Gradient.StopPosition, (TPointF{60, 60}));
  ASSERT_EQ(V.Gradient.Points.size(), 2u);
  EXPECT_EQ(V.Gradient.Points[1].Color, 0xFFFFFFFFu);
  TBrush H(R, 0, 0xFF000000, 0xFFFFFFFF);
  EXPECT_EQ(H.Gradient.StartPosition, (TPointF{10, 40}));
  EXPECT_EQ(H.Gradient.StopPosition, (TPointF{110, 40}));
  TBrush S(0xFF00FF00);
  S.SetColor(0xFF0000FF);
  EXPECT_EQ(S.Kind, bkSolid);
  EXPECT_EQ(S.Color, 0xFF0000FFu);
}

TEST(Matrix, RowVectorConventionAndOrder) {
  const TMatrix T = TMatrix::CreateTranslation(10, 20);
  const TMatrix S = TMatrix::CreateScaling(2, 3);
  // T * S: translate first, then scale.
  EXPECT_EQ((T * S).Transform(TPointF{1, 1}), (TPointF{22, 63}));
  // Scaling first gives (2, 3), then the shift gives (12, 23).
  EXPECT_EQ((S * T).Transform(TPointF{1, 1}), (TPointF{12, 23}));
  const TPointF r = TMatrix::CreateRotation(float(M_PI / 2)).Transform(TPointF{1, 0});
  EXPECT_NEAR(r.X, 0, 1e-6);
  EXPECT_NEAR(r.Y, 1, 1e-6);  // clockwise on a y-down canvas
  const TMatrix M = S * T;
  const TPointF back = M.Inverse().Transform(M.Transform(TPointF{7, -3}));
  EXPECT_NEAR(back.X, 7, 1e-5);
  EXPECT_NEAR(back.Y, -3, 1e-5);
  EXPECT_TRUE(TMatrix::Identity().IsIdentity());
}

TEST(Matrix, SetElementsFillsTheFirstTwoRows) {
  TMatrix M;
  M.m31 = 5;
  M.SetElements(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(M.m11, 1);
  EXPECT_EQ(M.m12, 2);
  EXPECT_EQ(M.m13, 3);
  EXPECT_EQ(M.m21, 4);
  EXPECT_EQ(M.m22, 5);
  EXPECT_EQ(M.m23, 6);
  EXPECT_EQ(M.m31, 5);  // third row untouched
  EXPECT_EQ(M.m33, 1);
}
