// TSVGElementStyle: the computed style of SVG content elements. It adds the
// paint properties (fill and stroke with their opacities, the stroke width)
// to the HTML style; the geometry lives in the inherited lengths (x or cx in
// Left, y or cy in Top, width or r in Width, height in Height).
#pragma once

#include <cstdint>

#include "engine/style/element_style.h"
#include "graphics/brush.h"

class TSVGElementStyle : public TElementStyle {
 public:
  TSVGElementStyle();

  // 0 = not given (shapes then paint black); NoColor = "none".
  uint32_t Fill = 0;
  uint32_t Stroke = 0;
  TMeasure StrokeWidth;  // 0 = not given (1 pixel)
  float StrokeOpacity = 1.0f;
  float FillOpacity = 1.0f;
  // Stroke details beyond the width: joins, caps and dashes. Dash patterns are
  // drawn with the platform's dash or dot pattern closest to the first dash.
  TStrokeJoin LineJoin = sjMiter;
  TStrokeCap LineCap = scFlat;
  TStrokeDash Dash = sdSolid;

  // The fill and stroke as they paint: "none" or a zero opacity gives false;
  // a colour not given paints black; the alpha is multiplied by the fill or
  // stroke opacity and the element opacity. Scale is the drawing's scale,
  // which the stroke width follows.
  bool FillBrush(TBrush& B) const;
  bool StrokePen(double Scale, TStrokeBrush& P);

  // The HTML property table, then fill, stroke, stroke-width, fill-opacity and
  // stroke-opacity.
  void DoApplyValue(TCSSValue& V, TCSSTokenSequence& TS) override;
  void SetPointers() override;
  bool Same(TElementStyle* S, bool Layout) override;
  void Assign(TElementStyle* s) override;
  // Text never wraps inside a drawing. Only the opacities pass from an SVG
  // parent: fill, stroke and stroke width are not inherited.
  void inherit(TElementStyle* s) override;
};

// A paint colour with an opacity folded in: NoColor stays NoColor, 0 (not
// given) is black, and the alpha byte is multiplied by Opacity (within 0..1).
uint32_t SVGPaintColor(uint32_t Color, double Opacity);
