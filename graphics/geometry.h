// Points and rectangles of the drawing interface, and the rectangle arithmetic
// the painting code relies on.
#pragma once

#include <cmath>
#include <cstdint>

// Rounds to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4): every real
// to whole-pixel conversion of the engine goes through here. Style sheets can
// name any number (1e308px), so values past the integer range saturate and NaN
// gives 0 instead of an undefined conversion.
inline int32_t RoundToInt(double x) {
  if (std::isnan(x)) return 0;
  x = std::nearbyint(x);
  if (x <= -2147483648.0) return INT32_MIN;
  if (x >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(x);
}

struct TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Integer rectangle (Left, Top, Right, Bottom); Right and Bottom are outside.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// Float rectangle (Left, Top, Right, Bottom).
struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  float Width() const { return Right - Left; }
  float Height() const { return Bottom - Top; }
  // Left and top under the names the painting code uses for them.
  float X() const { return Left; }
  float Y() const { return Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  void Offset(float dx, float dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

// Float rectangle by corner and size. In a clip rectangle a negative width
// means "no clip".
struct TSRect {
  float Left = 0;
  float Top = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const TSRect&, const TSRect&) = default;
};

// (x, y, x + w, y + h) as a float rectangle.
TRectF MakeRect(float x, float y, float w, float h);
TRectF MakeRect(const TRect& R);
// (x1, y1, x2 - x1, y2 - y1).
TSRect CreateSRect(float x1, float y1, float x2, float y2);
TSRect SRect(float x1, float y1, float x2, float y2);
TRectF SRectToRectF(const TSRect& R);

// Moves R so that its top-left is (x, y), keeping its size.
void RSetLocation(TRect& R, int32_t x, int32_t y);
void RSetLocation(TRectF& R, float x, float y);
// Grows R by dx on the left and right and by dy on the top and bottom.
void RInflate(TRect& R, int32_t dx, int32_t dy);
// R moved by (dx, dy).
TRect ROffset(TRect R, int32_t dx, int32_t dy);
void RInflate(TRectF& R, float dx, float dy);
// (max of lefts, max of tops, min of rights, min of bottoms): may come out empty
// or inverted (Right < Left) when A and B do not overlap; callers test it.
TRect RIntersect(const TRect& A, const TRect& B);
TRectF RIntersect(const TRectF& A, const TRectF& B);
// P inside R: the left and top edges are inside, the right and bottom outside.
bool RContains(const TRect& R, const TPoint& P);
bool RContains(const TRectF& R, const TPointF& P);
// All four edges equal.
bool RSame(const TRect& A, const TRect& B);
bool RSame(const TRectF& A, const TRectF& B);
