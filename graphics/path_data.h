// Geometric paths: figures of straight and cubic Bezier segments, a fill rule,
// and the intersections that limit the path's area.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/geometry.h"
#include "graphics/matrix.h"

enum TPathPointKind : uint8_t { ppMoveTo, ppLineTo, ppCurveTo, ppClose };

// One stored point. A cubic segment is three consecutive ppCurveTo points (two
// control points, then the end point); ppClose repeats the figure's first point.
struct TPathPoint {
  TPathPointKind Kind = ppMoveTo;
  TPointF Point;
  friend bool operator==(const TPathPoint&, const TPathPoint&) = default;
};

// fmAlternate is the even-odd rule, fmWinding the non-zero rule.
enum TFillMode : uint8_t { fmAlternate, fmWinding };

class TPathData {
 public:
  TPathData() = default;

  // ---- Building, segment by segment ----
  // A LineTo or CurveTo without an open figure first starts one at the current
  // point (the start of the last closed figure, or the point itself on an empty path).
  void MoveTo(const TPointF& P);
  void LineTo(const TPointF& P);
  void CurveTo(const TPointF& C1, const TPointF& C2, const TPointF& P);
  void QuadCurveTo(const TPointF& C, const TPointF& P);
  void ClosePath();

  // ---- Whole figures (each a closed figure of its own) ----
  // Ellipse inscribed in R, starting at the middle of the right edge, clockwise.
  void AddEllipse(const TRectF& R);
  // R as a closed rectangle, added only when its width and height are both positive.
  void AddRectangle(const TRectF& R);
  // R with every corner rounded by XRadius / YRadius (limited to half the side);
  // a radius of 0 gives the plain rectangle. Only when R has positive size.
  void AddRectangle(const TRectF& R, float XRadius, float YRadius);

  // ---- Figure helpers ----
  // The segment (x1, y1)-(x2, y2) added to the current figure; when the figure
  // already has a last point it is first joined to (x1, y1) by a straight segment.
  void AddLine(float x1, float y1, float x2, float y2);
  // The arc of the ellipse inscribed in (x, y, x + w, y + h) from StartAngle over
  // SweepAngle degrees, clockwise from the positive x axis (y pointing down). The
  // figure's last point, if any, is joined to the arc's start by a straight segment.
  void AddArc(float x, float y, float w, float h, float StartAngle, float SweepAngle);
  void AddArc(const TRectF& R, float StartAngle, float SweepAngle);
  // Ends the current figure without closing it; the next segment starts a new one.
  void StartFigure();
  // Closes the current figure with a straight segment back to its first point.
  void CloseFigure();
  // 0 selects the even-odd rule, 1 the non-zero rule.
  void SetFillMode(int32_t Mode);
  // Limits the path's area to its intersection with R / with Path's area.
  void Intersect(const TRectF& R);
  void Intersect(const TPathData& Path);
  // Removes every figure and intersection; the fill rule stays.
  void Reset();
  void Clear() { Reset(); }
  std::unique_ptr<TPathData> Clone() const { return std::make_unique<TPathData>(*this); }

  // ---- Queries and transforms ----
  bool IsEmpty() const { return fPoints.empty(); }
  int32_t Count() const { return static_cast<int32_t>(fPoints.size()); }
  const std::vector<TPathPoint>& Points() const { return fPoints; }
  // The areas this path is limited to (each intersected in turn).
  const std::vector<TPathData>& Intersections() const { return fIntersections; }
  TFillMode FillMode() const { return fFillMode; }
  TPointF LastPoint() const { return fCurrent; }
  // Exact bounds of the figures (curve extremes, not control points), limited by
  // the bounds of the intersections; an empty path gives (0, 0, 0, 0).
  TRectF GetBounds() const;
  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  void ApplyMatrix(const TMatrix& M);
  // Whether P lies in the filled area (fill rule and intersections applied; open
  // figures count as closed).
  bool Contains(const TPointF& P) const;

 private:
  TRectF FigureBounds() const;
  void Flatten(std::vector<std::vector<TPointF>>& Polygons) const;
  void Append(TPathPointKind Kind, const TPointF& P) { fPoints.push_back(TPathPoint{Kind, P}); }
  void EnsureFigure();

  std::vector<TPathPoint> fPoints;
  std::vector<TPathData> fIntersections;
  TFillMode fFillMode = fmAlternate;
  TPointF fCurrent;      // last point of the path
  TPointF fFigureStart;  // first point of the current figure
  bool fFigureOpen = false;
};
