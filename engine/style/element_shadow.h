// TElementShadow: a box-shadow or text-shadow value (offsets, blur, colour and
// opacity). A style creates its shadows on first use and owns them.
#pragma once

#include <cstdint>

#include "engine/style/measure.h"
#include "utils/object.h"

class TCSSTokenSequence;
class TElementStyle;

class TElementShadow : public TObject {
 public:
  // A zero-filled shadow whose lengths resolve in AStyle's context.
  explicit TElementShadow(TElementStyle* AStyle = nullptr);

  TMeasure HOffset;
  TMeasure VOffset;
  TMeasure Blur;
  uint32_t Color = 0;
  float Opacity = 0;  // box-shadow parsing sets 1; text-shadow parsing leaves it

  // Makes AStyle the context of the three lengths.
  void SetStyle(TElementStyle* AStyle);
  // box-shadow: h-offset [v-offset [blur [colour]]]; Opacity := 1. No spread/inset.
  void Parse(TCSSTokenSequence& TS);
  // text-shadow: [colour] h-offset [v-offset [blur]]; a trailing colour is not read.
  void ParseTextShadow(TCSSTokenSequence& TS);
  // The state of a fresh record: no offsets, no blur, opacity 0.
  bool NoShadow() const;
  // True when ES.Color is 0; otherwise equal colours, raw length values and opacity.
  bool Same(const TElementShadow* ES) const;
  // A pixel snapshot of ES: its lengths resolved in ES's context and stored as px;
  // this shadow keeps its own style context.
  void Assign(TElementShadow* ES);
};
