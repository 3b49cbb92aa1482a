// Fill brushes and stroke brushes (pens). Plain values: copying one copies its
// colour, gradient and dash; a bitmap brush shares its bitmap.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/geometry.h"

class TBitmap;

enum TBrushKind : uint8_t { bkNone, bkSolid, bkGradient, bkBitmap };

struct TGradientPoint {
  uint32_t Color = 0;
  float Offset = 0;  // 0..1 along the gradient line
  friend bool operator==(const TGradientPoint&, const TGradientPoint&) = default;
};

// Linear gradient between two points given in canvas coordinates.
struct TGradient {
  TPointF StartPosition;
  TPointF StopPosition;
  std::vector<TGradientPoint> Points;
  friend bool operator==(const TGradient&, const TGradient&) = default;
};

class TBrush {
 public:
  TBrush() = default;
  // Solid brush of that colour.
  explicit TBrush(uint32_t AColor);
  // Linear gradient over R from Color1 to Color2: top to bottom (from the middle of
  // R's top edge to the middle of its bottom edge) when Mode is 1, left to right
  // (middles of the left and right edges) when Mode is 0.
  TBrush(const TRectF& R, int32_t Mode, uint32_t Color1, uint32_t Color2);
  // Bitmap brush: the bitmap is tiled from the top-left corner of the bounds of
  // whatever the brush fills.
  static TBrush CreateBitmapBrush(std::shared_ptr<TBitmap> ABitmap);

  void SetColor(uint32_t Value) { Color = Value; }

  TBrushKind Kind = bkSolid;
  uint32_t Color = 0xFF000000;
  TGradient Gradient;
  std::shared_ptr<TBitmap> Bitmap;
};

enum TStrokeDash : uint8_t { sdSolid, sdDash, sdDot, sdDashDot, sdDashDotDot };
enum TStrokeJoin : uint8_t { sjMiter, sjRound, sjBevel };
enum TStrokeCap : uint8_t { scFlat, scRound };

// A stroke brush: colour, thickness, dash, join and cap.
class TStrokeBrush {
 public:
  TStrokeBrush() = default;
  // Solid stroke of that colour and thickness.
  TStrokeBrush(uint32_t AColor, float AWidth);

  void SetColor(uint32_t Value) { Color = Value; }
  void SetWidth(float Value) { Thickness = Value; }
  float GetWidth() const { return Thickness; }
  // 0 solid, 1 dotted, 2 dashed; any other value leaves the dash as it is.
  void SetDashStyle(int32_t Type);
  // 0 selects round joins; other values leave the join as it is.
  void SetLineJoin(int32_t Flag);
  // 0 selects flat caps; other values leave the cap as it is.
  void SetLineCap(int32_t Flag);
  // Strokes are always centred on the outline; kept for callers that ask.
  void SetAlignment(int32_t) {}

  TBrushKind Kind = bkSolid;
  uint32_t Color = 0xFF000000;
  float Thickness = 1;
  TStrokeDash Dash = sdSolid;
  TStrokeJoin Join = sjMiter;
  TStrokeCap Cap = scFlat;
  TGradient Gradient;  // used when Kind is bkGradient
};
