#include "graphics/path_data.h"

#include <gtest/gtest.h>

namespace {
int CountKind(const TPathData& P, TPathPointKind K) {
  int n = 0;
  for (const TPathPoint& p : P.Points()) n += p.Kind == K;
  return n;
}
}  // namespace

TEST(PathData, AddRectangleNeedsPositiveSize) {
  TPathData P;
  P.AddRectangle(TRectF{0, 0, 0, 10});
  P.AddRectangle(TRectF{0, 0, 10, -1});
  EXPECT_TRUE(P.IsEmpty());
  P.AddRectangle(TRectF{0, 0, 10, 5});
  EXPECT_EQ(P.Count(), 5);  // move, three lines, close
  EXPECT_EQ(P.GetBounds(), (TRectF{0, 0, 10, 5}));
}

TEST(PathData, ArcThenLineIsOneConnectedFigure) {
  TPathData P;
  P.AddArc(0, 0, 20, 20, 180, 90);
  P.AddLine(10, 0, 90, 0);
  const auto& pts = P.Points();
  ASSERT_EQ(P.Count(), 5);
  EXPECT_EQ(CountKind(P, ppMoveTo), 1);
  EXPECT_EQ(pts[0].Point, (TPointF{0, 10}));  // quarter circle of radius 10 ...
  EXPECT_EQ(pts[3].Kind, ppCurveTo);
  EXPECT_EQ(pts[3].Point, (TPointF{10, 0}));  // ... ending at the top
  EXPECT_EQ(pts[4].Kind, ppLineTo);
  EXPECT_EQ(pts[4].Point, (TPointF{90, 0}));
  // The arc bulges towards the corner, never past the square's edges.
  const TRectF B = P.GetBounds();
  EXPECT_FLOAT_EQ(B.Left, 0);
  EXPECT_FLOAT_EQ(B.Top, 0);
  EXPECT_FLOAT_EQ(B.Right, 90);
  EXPECT_FLOAT_EQ(B.Bottom, 10);
}

TEST(PathData, LinesJoinOpenFiguresOnly) {
  TPathData P;
  P.AddLine(0, 0, 10, 0);
  P.AddLine(20, 0, 30, 0);  // joined: (10,0) -> (20,0)
  EXPECT_EQ(CountKind(P, ppMoveTo), 1);
  EXPECT_EQ(CountKind(P, ppLineTo), 3);
  P.StartFigure();  // left open, next segment starts a new figure
  P.AddLine(0, 10, 10, 10);
  EXPECT_EQ(CountKind(P, ppMoveTo), 2);
  EXPECT_EQ(CountKind(P, ppClose), 0);
  P.CloseFigure();
  EXPECT_EQ(P.Points().back().Kind, ppClose);
  EXPECT_EQ(P.Points().back().Point, (TPointF{0, 10}));
  P.AddArc(0, 20, 10, 10, 0, 90);  // after a close: a fresh figure, no join
  EXPECT_EQ(CountKind(P, ppMoveTo), 3);
}

TEST(PathData, EllipseBoundsAreTheBoxNotTheControlPoints) {
  TPathData P;
  P.AddEllipse(TRectF{0, 0, 10, 20});
  const TRectF B = P.GetBounds();
  EXPECT_NEAR(B.Left, 0, 1e-4);
  EXPECT_NEAR(B.Top, 0, 1e-4);
  EXPECT_NEAR(B.Right, 10, 1e-4);
  EXPECT_NEAR(B.Bottom, 20, 1e-4);
  EXPECT_TRUE(P.Contains(TPointF{5, 10}));
  EXPECT_FALSE(P.Contains(TPointF{0.5f, 0.5f}));  // inside the box, outside the ellipse
}

TEST(PathData, FillRuleDecidesTheHoleOfARing) {
  TPathData P;
  P.AddEllipse(TRectF{0, 0, 100, 100});
  P.AddEllipse(TRectF{25, 25, 75, 75});       // same direction as the outer ring
  EXPECT_FALSE(P.Contains(TPointF{50, 50}));  // even-odd: hole
  EXPECT_TRUE(P.Contains(TPointF{10, 50}));
  P.SetFillMode(1);
  EXPECT_EQ(P.FillMode(), fmWinding);
  EXPECT_TRUE(P.Contains(TPointF{50, 50}));  // non-zero: filled
}

TEST(PathData, IntersectLimitsAreaAndBounds) {
  TPathData P;
  P.AddRectangle(TRectF{0, 0, 100, 100}, 10, 10);
  P.Intersect(TRectF{0, 0, 30, 40});
  EXPECT_EQ(P.GetBounds(), (TRectF{0, 0, 30, 40}));
  EXPECT_TRUE(P.Contains(TPointF{20, 20}));
  EXPECT_FALSE(P.Contains(TPointF{50, 50}));
  EXPECT_FALSE(P.Contains(TPointF{1, 1}));  // cut off by the rounded corner

  TPathData Band;
  Band.AddRectangle(TRectF{0, 0, 100, 10});
  TPathData Tri;
  Tri.MoveTo(TPointF{0, 0});
  Tri.LineTo(TPointF{100, 0});
  Tri.LineTo(TPointF{90, 10});
  Tri.LineTo(TPointF{10, 10});
  Tri.ClosePath();
  Band.Intersect(Tri);
  EXPECT_TRUE(Band.Contains(TPointF{50, 5}));
  EXPECT_FALSE(Band.Contains(TPointF{2, 8}));  // outside the trapezoid's slanted end

  TPathData Empty;
  Empty.AddRectangle(TRectF{0, 0, 10, 10});
  Empty.Intersect(TRectF{20, 20, 20, 30});  // zero width: nothing left
  EXPECT_FALSE(Empty.Contains(TPointF{5, 5}));
}

TEST(PathData, CloneIsIndependentAndTransformsMoveEverything) {
  TPathData P;
  P.AddRectangle(TRectF{0, 0, 10, 10});
  P.Intersect(TRectF{0, 0, 5, 10});
  auto C = P.Clone();
  P.Translate(100, 0);
  EXPECT_EQ(C->GetBounds(), (TRectF{0, 0, 5, 10}));
  EXPECT_EQ(P.GetBounds(), (TRectF{100, 0, 105, 10}));
  C->Scale(2, 3);
  EXPECT_EQ(C->GetBounds(), (TRectF{0, 0, 10, 30}));
  C->Reset();
  EXPECT_TRUE(C->IsEmpty());
  EXPECT_TRUE(C->Intersections().empty());
}

TEST(PathData, QuadraticCurveBecomesCubic) {
  TPathData P;
  P.MoveTo(TPointF{0, 0});
  P.QuadCurveTo(TPointF{10, 20}, TPointF{20, 0});
  EXPECT_EQ(P.Count(), 4);
  EXPECT_NEAR(P.GetBounds().Bottom, 10, 1e-4);  // a quadratic peaks at half its control
}
