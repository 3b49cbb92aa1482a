/*
 * Builds paths as a flat list of points and answers geometric questions about them: bounds and hit
 * tests. Whole figures and arcs are built through MoveTo, LineTo, CurveTo and ClosePath, which
 * append points and keep fCurrent, fFigureStart and fFigureOpen in step. Cubics are the only
 * curves stored; quadratics and arcs are converted on entry. Intersections are complete paths kept
 * beside the points, so bounds, hit tests and transforms recurse into them instead of clipping the
 * geometry.
 */
#include "graphics/path_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Cosine and sine of an angle in degrees, exact at multiples of 90 so that arc
// ends land on whole coordinates.
void CosSinDeg(double Deg, double& c, double& s) {
  const double q = Deg / 90.0;
  if (q == std::floor(q)) {
    // fmod keeps the sign of q, so the added 4 folds negative angles into 0..3: -90 degrees gives
    // q = -1, k = 3 and the pair (0, -1).
    const int k = ((static_cast<int>(std::fmod(q, 4.0)) % 4) + 4) % 4;
    static const double cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    c = cs[k][0];
    s = cs[k][1];
    return;
  }
  c = std::cos(Deg * kPi / 180.0);
  s = std::sin(Deg * kPi / 180.0);
}

// Tolerant comparison, so that rounding in computed arc ends does not produce tiny joining lines
// in AddLine and AddArc.
bool SamePoint(const TPointF& A, const TPointF& B) {
  return std::fabs(A.X - B.X) < 1e-4f && std::fabs(A.Y - B.Y) < 1e-4f;
}

TPointF Bezier(const TPointF& P0, const TPointF& P1, const TPointF& P2, const TPointF& P3,
               double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return TPointF{float(a * P0.X + b * P1.X + c * P2.X + d * P3.X),
                 float(a * P0.Y + b * P1.Y + c * P2.Y + d * P3.Y)};
}

// Parameters in (0, 1) where one coordinate of a cubic has a local extreme.
void CubicExtrema(double p0, double p1, double p2, double p3, std::vector<double>& ts) {
  // Coefficients of a*t^2 + b*t + c, one third of the cubic's derivative. For the values 0, 1, 1,
  // 0 they are 0, -2 and 1, which leaves the linear case and its root t = 0.5.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  auto add = [&ts](double t) {
    // The ends t = 0 and t = 1 are left out because FigureBounds adds the end points itself.
    if (t > 0 && t < 1) ts.push_back(t);
  };
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) add(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double r = std::sqrt(disc);
  add((-b + r) / (2 * a));
  add((-b - r) / (2 * a));
}

struct TBoundsAcc {
  // Starts as an inside-out box, so the first point added sets all four sides.
  float l = std::numeric_limits<float>::max(), t = l, r = -l, b = -l;
  bool any = false;
  void Add(const TPointF& P) {
    l = std::min(l, P.X);
    t = std::min(t, P.Y);
    r = std::max(r, P.X);
    b = std::max(b, P.Y);
    any = true;
  }
};

}  // namespace

void TPathData::MoveTo(const TPointF& P) {
  Append(ppMoveTo, P);
  fCurrent = fFigureStart = P;
  fFigureOpen = true;
}

void TPathData::EnsureFigure() {
  // After ClosePath fCurrent is the closed figure's start; after StartFigure it is still the last
  // point drawn.
  if (!fFigureOpen) MoveTo(fCurrent);
}

void TPathData::LineTo(const TPointF& P) {
  // Without this an empty path would start its first line at fCurrent's default instead of at P.
  if (fPoints.empty()) fCurrent = P;
  EnsureFigure();
  Append(ppLineTo, P);
  fCurrent = P;
}

void TPathData::CurveTo(const TPointF& C1, const TPointF& C2, const TPointF& P) {
  if (fPoints.empty()) fCurrent = C1;
  EnsureFigure();
  Append(ppCurveTo, C1);
  Append(ppCurveTo, C2);
  Append(ppCurveTo, P);
  fCurrent = P;
}

void TPathData::QuadCurveTo(const TPointF& C, const TPointF& P) {
  if (fPoints.empty()) fCurrent = C;
  EnsureFigure();
  const TPointF S = fCurrent;
  // Raises the quadratic to an equal cubic by moving two thirds of the way from each end towards
  // C. From (0, 0) with C (3, 3) to P (6, 0), the control points are (2, 2) and (4, 2).
  const TPointF C1{S.X + 2.0f / 3.0f * (C.X - S.X), S.Y + 2.0f / 3.0f * (C.Y - S.Y)};
  const TPointF C2{P.X + 2.0f / 3.0f * (C.X - P.X), P.Y + 2.0f / 3.0f * (C.Y - P.Y)};
  CurveTo(C1, C2, P);
}

void TPathData::ClosePath() {
  // A second close in a row adds nothing.
  if (!fFigureOpen) return;
  Append(ppClose, fFigureStart);
  fCurrent = fFigureStart;
  fFigureOpen = false;
}

void TPathData::AddEllipse(const TRectF& R) {
  // Keeps AddArc from joining the ellipse to an unfinished figure with a straight line.
  StartFigure();
  AddArc(R, 0, 360);
  ClosePath();
}

void TPathData::AddRectangle(const TRectF& R) {
  // Written as a negated test so that NaN sizes are rejected too.
  if (!(R.Width() > 0 && R.Height() > 0)) return;
  StartFigure();
  MoveTo(TPointF{R.Left, R.Top});
  LineTo(TPointF{R.Right, R.Top});
  LineTo(TPointF{R.Right, R.Bottom});
  LineTo(TPointF{R.Left, R.Bottom});
  ClosePath();
}

void TPathData::AddRectangle(const TRectF& R, float XRadius, float YRadius) {
  if (!(R.Width() > 0 && R.Height() > 0)) return;
  // Each radius is limited on its own: a 100 x 40 rectangle with radii of 30 gets rx = 30 and ry =
  // 20, so its left and right sides are all curve.
  const float rx = std::min(XRadius, R.Width() / 2), ry = std::min(YRadius, R.Height() / 2);
  if (!(rx > 0 && ry > 0)) {
    AddRectangle(R);
    return;
  }
  StartFigure();
  // The corners run clockwise from the top left. AddArc draws the straight sides while joining one
  // arc to the next, and ClosePath supplies the left side.
  AddArc(R.Left, R.Top, 2 * rx, 2 * ry, 180, 90);
  AddArc(R.Right - 2 * rx, R.Top, 2 * rx, 2 * ry, 270, 90);
  AddArc(R.Right - 2 * rx, R.Bottom - 2 * ry, 2 * rx, 2 * ry, 0, 90);
  AddArc(R.Left, R.Bottom - 2 * ry, 2 * rx, 2 * ry, 90, 90);
  ClosePath();
}

void TPathData::AddLine(float x1, float y1, float x2, float y2) {
  const TPointF P1{x1, y1};
  if (!fFigureOpen)
    MoveTo(P1);
  else if (!SamePoint(fCurrent, P1))
    LineTo(P1);
  LineTo(TPointF{x2, y2});
}

void TPathData::AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle) {
  const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  double c, s;
  CosSinDeg(StartAngle, c, s);
  const TPointF Start{float(cx + rx * c), float(cy + ry * s)};
  if (!fFigureOpen)
    MoveTo(Start);
  else if (!SamePoint(fCurrent, Start))
    LineTo(Start);
  // A zero sweep still leaves the figure at the arc's start point.
  if (SweepAngle == 0) return;
  // Cubic segments of at most 90 degrees each.
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(SweepAngle) / 90.0 - 1e-9)));
  const double step = double(SweepAngle) / n;
  // Length of the control arms relative to the radius, about 0.5523 for a 90 degree step. It takes
  // the sign of the sweep, so negative sweeps work with the same formulas.
  const double k = 4.0 / 3.0 * std::tan(step * kPi / 180.0 / 4.0);
  double a1 = StartAngle;
  double c1 = c, s1 = s;
  for (int i = 0; i < n; ++i) {
    const double a2 = a1 + step;
    double c2, s2;
    CosSinDeg(a2, c2, s2);
    const TPointF P1{float(cx + rx * (c1 - k * s1)), float(cy + ry * (s1 + k * c1))};
    const TPointF P2{float(cx + rx * (c2 + k * s2)), float(cy + ry * (s2 - k * c2))};
    const TPointF P3{float(cx + rx * c2), float(cy + ry * s2)};
    CurveTo(P1, P2, P3);
    a1 = a2;
    // Reusing the end's cosine and sine makes neighbouring segments meet in exactly the same
    // point.
    c1 = c2;
    s1 = s2;
  }
}

void TPathData::AddArc(const TRectF& R, float StartAngle, float SweepAngle) {
  AddArc(R.Left, R.Top, R.Width(), R.Height(), StartAngle, SweepAngle);
}

void TPathData::StartFigure() {
  fFigureOpen = false;
}

void TPathData::CloseFigure() {
  ClosePath();
}

void TPathData::SetFillMode(int32_t Mode) {
  fFillMode = Mode == 0 ? fmAlternate : fmWinding;
}

void TPathData::Intersect(const TRectF& R) {
  TPathData P;
  P.fFillMode = fmWinding;
  if (R.Width() > 0 && R.Height() > 0) P.AddRectangle(R);
  // An empty rectangle leaves an empty operand: the intersection is empty too.
  fIntersections.push_back(std::move(P));
}

void TPathData::Intersect(const TPathData& Path) {
  // Stores a copy, so later changes to Path do not affect this one.
  fIntersections.push_back(Path);
}

void TPathData::Reset() {
  fPoints.clear();
  fIntersections.clear();
  fCurrent = fFigureStart = TPointF{};
  fFigureOpen = false;
}

TRectF TPathData::FigureBounds() const {
  TBoundsAcc acc;
  TPointF last;
  std::vector<double> ts;
  for (size_t i = 0; i < fPoints.size(); ++i) {
    const TPathPoint& p = fPoints[i];
    // A cubic is consumed as three points, with last as its start. Control points never enter the
    // box directly, as they may lie outside the curve.
    if (p.Kind == ppCurveTo && i + 2 < fPoints.size()) {
      const TPointF &P1 = fPoints[i].Point, &P2 = fPoints[i + 1].Point, &P3 = fPoints[i + 2].Point;
      ts.clear();
      CubicExtrema(last.X, P1.X, P2.X, P3.X, ts);
      CubicExtrema(last.Y, P1.Y, P2.Y, P3.Y, ts);
      for (double t : ts) acc.Add(Bezier(last, P1, P2, P3, t));
      acc.Add(P3);
      last = P3;
      i += 2;
      continue;
    }
    acc.Add(p.Point);
    last = p.Point;
  }
  if (!acc.any) return TRectF{};
  return TRectF{acc.l, acc.t, acc.r, acc.b};
}

TRectF TPathData::GetBounds() const {
  TRectF R = FigureBounds();
  if (fPoints.empty()) return R;
  for (const TPathData& I : fIntersections) {
    R = RIntersect(R, I.GetBounds());
    // Only disjoint bounds end here; boxes that merely touch keep a zero width or height.
    if (R.Right < R.Left || R.Bottom < R.Top) return TRectF{};
  }
  return R;
}

void TPathData::Translate(float dx, float dy) {
  ApplyMatrix(TMatrix::CreateTranslation(dx, dy));
}

void TPathData::Scale(float sx, float sy) {
  ApplyMatrix(TMatrix::CreateScaling(sx, sy));
}

void TPathData::ApplyMatrix(const TMatrix& M) {
  for (TPathPoint& p : fPoints) p.Point = M.Transform(p.Point);
  // The building state moves along with the points, so segments added after a transform continue
  // from the transformed end.
  fCurrent = M.Transform(fCurrent);
  fFigureStart = M.Transform(fFigureStart);
  for (TPathData& I : fIntersections) I.ApplyMatrix(M);
}

void TPathData::Flatten(std::vector<std::vector<TPointF>>& Polygons) const {
  // Chords per cubic. Contains works on these polygons, so its answer very close to a curve is
  // approximate.
  constexpr int kSteps = 16;
  TPointF last;
  for (size_t i = 0; i < fPoints.size(); ++i) {
    const TPathPoint& p = fPoints[i];
    switch (p.Kind) {
      case ppMoveTo:
        Polygons.push_back({p.Point});
        break;
      case ppLineTo:
        if (Polygons.empty()) Polygons.push_back({last});
        Polygons.back().push_back(p.Point);
        break;
      case ppCurveTo:
        if (i + 2 < fPoints.size()) {
          if (Polygons.empty()) Polygons.push_back({last});
          for (int k = 1; k <= kSteps; ++k)
            Polygons.back().push_back(Bezier(last, p.Point, fPoints[i + 1].Point,
                                             fPoints[i + 2].Point, double(k) / kSteps));
          i += 2;
          last = fPoints[i].Point;
          continue;
        }
        break;
      // No point is needed, since Contains joins each polygon's last point to its first.
      case ppClose:
        break;
    }
    last = p.Point;
  }
}

bool TPathData::Contains(const TPointF& P) const {
  std::vector<std::vector<TPointF>> polys;
  Flatten(polys);
  int winding = 0, crossings = 0;
  for (const auto& poly : polys) {
    const size_t n = poly.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      const TPointF& a = poly[i];
      const TPointF& b = poly[(i + 1) % n];  // figures count as closed
      // Counts edges crossing the horizontal line through P. The one-sided comparison counts a
      // vertex passed through on that line once and skips horizontal edges, so the division below
      // never meets a zero.
      if ((a.Y <= P.Y) != (b.Y <= P.Y)) {
        const double x = a.X + (double(P.Y) - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y);
        // Only crossings to the right of P count. Inside two nested squares drawn in the same
        // direction there are two crossings and a winding of 2 or -2: outside by fmAlternate,
        // inside by fmWinding.
        if (x > P.X) {
          ++crossings;
          winding += b.Y > a.Y ? 1 : -1;
        }
      }
    }
  }
  const bool inside = fFillMode == fmAlternate ? (crossings % 2) == 1 : winding != 0;
  if (!inside) return false;
  // Each operand applies its own fill rule and its own intersections; an empty operand contains no
  // point and so rules out everything.
  for (const TPathData& I : fIntersections)
    if (!I.Contains(P)) return false;
  return true;
}
