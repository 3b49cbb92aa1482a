// TTransform: a CSS transform value as up to four function items. HTML elements
// apply only the translation; SVG groups also use the scale and matrix items.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/style/measure.h"
#include "graphics/geometry.h"
#include "utils/object.h"

class TCSSTokenSequence;
class TElementStyle;

enum TTransformType : uint8_t { ttNone, ttTranslate, ttRotate, ttSkew, ttScale, ttMatrix };

struct TTransformItem {
  TTransformType TransformType = ttNone;
  std::vector<TMeasure> Values;  // the function's arguments in order
};

class TTransform : public TObject {
 public:
  explicit TTransform(TElementStyle* AStyle = nullptr) : Style(AStyle) {}

  TTransformItem Translate;
  TTransformItem Rotate;
  TTransformItem Scale;
  TTransformItem Matrix;
  TElementStyle* Style = nullptr;  // owning style, context of the arguments

  // Reads function items (translate(a, b) rotate(c) ...) until a name that is not
  // a transform type. A function given twice appends to the same item.
  void Decode(TCSSTokenSequence& TS);
  // Document coordinate moved by the translation (first / second argument).
  float X(float ax, float ay);
  float Y(float ax, float ay);
  TRect R(const TRect& AR);
  TRectF R(const TRectF& AR);
  // Same kinds of translate, rotate and scale (arguments are not compared).
  bool Same(const TTransform* T) const;
  // Copies the four items; the arguments take this transform's style as context.
  void Assign(const TTransform& T);
  // Makes AStyle the context of every argument.
  void SetStyle(TElementStyle* AStyle);

 private:
  int32_t TranslatePixels(size_t i);
};
