/*
 * Builds, moves, grows, intersects and compares rectangles by plain arithmetic on their edges.
 * Nothing here reorders inverted edges, so an inverted input gives an inverted or negative-sized
 * result.
 */
#include "graphics/geometry.h"

#include <algorithm>

TRectF MakeRect(float x, float y, float w, float h) {
  return TRectF{x, y, x + w, y + h};
}

TRectF MakeRect(const TRect& R) {
  return TRectF{static_cast<float>(R.Left), static_cast<float>(R.Top), static_cast<float>(R.Right),
                static_cast<float>(R.Bottom)};
}

// Corners (10, 20) and (30, 50) give width 20 and height 30. If x2 is less than x1 the width is
// negative, which a clip rectangle reads as "no clip".
TSRect CreateSRect(float x1, float y1, float x2, float y2) {
  return TSRect{x1, y1, x2 - x1, y2 - y1};
}

TSRect SRect(float x1, float y1, float x2, float y2) {
  return CreateSRect(x1, y1, x2, y2);
}

TRectF SRectToRectF(const TSRect& R) {
  return MakeRect(R.Left, R.Top, R.width, R.height);
}

// The new rectangle is complete before the assignment, so Width and Height still see the old
// edges.
void RSetLocation(TRect& R, int32_t x, int32_t y) {
  R = TRect{x, y, x + R.Width(), y + R.Height()};
}

void RSetLocation(TRectF& R, float x, float y) {
  R = TRectF{x, y, x + R.Width(), y + R.Height()};
}

// Negative amounts shrink R, and can invert it when they exceed half its size.
void RInflate(TRect& R, int32_t dx, int32_t dy) {
  R = TRect{R.Left - dx, R.Top - dy, R.Right + dx, R.Bottom + dy};
}

TRect ROffset(TRect R, int32_t dx, int32_t dy) {
  return TRect{R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy};
}

void RInflate(TRectF& R, float dx, float dy) {
  R = TRectF{R.Left - dx, R.Top - dy, R.Right + dx, R.Bottom + dy};
}

// (0, 0, 10, 10) and (20, 0, 30, 10) give (20, 0, 10, 10), whose Right is less than its Left.
TRect RIntersect(const TRect& A, const TRect& B) {
  return TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
               std::min(A.Bottom, B.Bottom)};
}

TRectF RIntersect(const TRectF& A, const TRectF& B) {
  return TRectF{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom)};
}

// With half-open edges, a point on the border shared by two adjacent rectangles belongs to just
// one of them.
bool RContains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool RContains(const TRectF& R, const TPointF& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

bool RSame(const TRect& A, const TRect& B) {
  return A == B;
}

// Exact comparison without tolerance: edges that differ by a rounding error count as different.
bool RSame(const TRectF& A, const TRectF& B) {
  return A == B;
}
