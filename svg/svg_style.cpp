/*
 * Reads SVG paint properties into style fields and turns those fields into brushes and pens. A
 * declaration first goes through the base class, then is parsed again from its own tokens into the
 * matching field. When drawing, the colour and opacities are combined into one alpha, and a paint
 * that would be invisible is reported as false. StrokeWidth points back at its style, so
 * construction, pointer repair and assignment must all aim it at this object.
 */
#include "svg/svg_style.h"

#include <algorithm>
#include <cmath>

#include "css/css_token_sequence.h"
#include "utils/str_utils.h"

namespace {

constexpr float Tolerance = 0.00001f;

bool Near(double a, double b) {
  // The difference is absolute: 0.5 and 0.500001 count as equal, 0.5 and 0.5001 do not.
  return std::fabs(a - b) < Tolerance;
}

// The number of the first token; a percentage counts as a fraction.
bool ReadOpacity(TCSSTokenSequence& TS, float& Value) {
  if (!TS.T) return false;
  const TCSSToken& T = *TS.T;
  // A number with a unit is read by its number alone. Nothing is limited here, so 150% is stored
  // as 1.5 and SVGPaintColor clamps the product later.
  if (T.CType == ctNumber || T.CType == ctDimension) {
    Value = T.AsFloat;
    return true;
  }
  if (T.CType == ctPercentage) {
    Value = T.AsFloat / 100;
    return true;
  }
  return false;
}

// stroke-dasharray: "none" is solid; a pattern whose first dash is no longer
// than the stroke is wide reads as dots, anything longer as dashes.
TStrokeDash DecodeDash(TCSSTokenSequence& TS, float StrokeWidth) {
  if (!TS.T || TS.T->CType == ctIdent) return sdSolid;
  const float First = TS.T->AsFloat;
  if (First <= 0) return sdSolid;
  // With a stroke 3 wide, a first dash of 3 gives dots and 4 gives dashes. Below a width of 1 the
  // limit stays 1.
  return First <= std::max(StrokeWidth, 1.0f) ? sdDot : sdDash;
}

}  // namespace

uint32_t SVGPaintColor(uint32_t Color, double Opacity) {
  if (Color == NoColor) return NoColor;
  // Black needs its full alpha here, or the multiplication below would leave it invisible: at
  // opacity 0.2 it becomes 255 x 0.2 = 51, so 0x33000000.
  if (Color == 0) Color = 0xFF000000;
  const double o = std::clamp(Opacity, 0.0, 1.0);
  const uint32_t A = static_cast<uint32_t>(RoundToInt((Color >> 24) * o));
  return (A << 24) | (Color & 0xFFFFFFu);
}

bool TSVGElementStyle::FillBrush(TBrush& B) const {
  const uint32_t C = SVGPaintColor(Fill, static_cast<double>(FillOpacity) * fOpacity);
  // The alpha is tested after rounding, so an opacity of 0.001 (0.255 of 255) also paints nothing.
  // B is then left untouched.
  if (C == NoColor || (C >> 24) == 0) return false;
  B = TBrush(C);
  return true;
}

bool TSVGElementStyle::StrokePen(double Scale, TStrokeBrush& P) {
  const uint32_t C = SVGPaintColor(Stroke, static_cast<double>(StrokeOpacity) * fOpacity);
  if (C == NoColor || (C >> 24) == 0) return false;
  const float W = StrokeWidth.fValue > 0 ? StrokeWidth.FPixels() : 1.0f;
  P = TStrokeBrush(C, static_cast<float>(W * Scale));
  P.Join = LineJoin;
  P.Cap = LineCap;
  P.Dash = Dash;
  return true;
}

TSVGElementStyle::TSVGElementStyle() {
  StrokeWidth.Style = this;
  StrokeWidth.Reset();
}

void TSVGElementStyle::DoApplyValue(TCSSValue& V, TCSSTokenSequence& TS) {
  TElementStyle::DoApplyValue(V, TS);
  if (V.Value.empty()) return;
  // The HTML decoders may have moved the cursor: start again at the first token.
  TCSSTokenSequence Own(V.Value);
  const std::u16string Name = AsciiLower(V.Prop.Name);
  if (Name == u"fill") {
    Own.ReadColor(Fill);
  } else if (Name == u"stroke") {
    Own.ReadColor(Stroke);
  } else if (Name == u"stroke-width") {
    StrokeWidth.Decode(Own);
  } else if (Name == u"fill-opacity") {
    ReadOpacity(Own, FillOpacity);
  } else if (Name == u"stroke-opacity") {
    ReadOpacity(Own, StrokeOpacity);
  } else if (Name == u"stroke-linejoin") {
    const std::u16string& v = Own.T->Name;
    LineJoin = v == u"round" ? sjRound : v == u"bevel" ? sjBevel : sjMiter;
  } else if (Name == u"stroke-linecap") {
    // The platform has no square cap: it is drawn flat.
    LineCap = Own.T->Name == u"round" ? scRound : scFlat;
  } else if (Name == u"stroke-dasharray") {
    Dash = DecodeDash(Own, StrokeWidth.FPixels());
  }
}

void TSVGElementStyle::SetPointers() {
  TElementStyle::SetPointers();
  StrokeWidth.Style = this;
}

bool TSVGElementStyle::Same(TElementStyle* S, bool Layout) {
  if (!TElementStyle::Same(S, Layout)) return false;
  auto* O = dynamic_cast<TSVGElementStyle*>(S);
  // Layout matters only to the base comparison; the paint fields are compared either way.
  if (!O) return false;
  return Fill == O->Fill && Stroke == O->Stroke && Near(FillOpacity, O->FillOpacity) &&
         Near(StrokeWidth.fValue, O->StrokeWidth.fValue) &&
         Near(StrokeOpacity, O->StrokeOpacity) && LineJoin == O->LineJoin &&
         LineCap == O->LineCap && Dash == O->Dash;
}

void TSVGElementStyle::Assign(TElementStyle* s) {
  TElementStyle::Assign(s);
  auto* O = dynamic_cast<TSVGElementStyle*>(s);
  // A source without SVG fields leaves the paint fields here as they were.
  if (!O || O == this) return;
  Fill = O->Fill;
  Stroke = O->Stroke;
  StrokeWidth = O->StrokeWidth;
  StrokeWidth.Style = this;
  StrokeWidth.Reset();
  StrokeOpacity = O->StrokeOpacity;
  FillOpacity = O->FillOpacity;
  LineJoin = O->LineJoin;
  LineCap = O->LineCap;
  Dash = O->Dash;
}

void TSVGElementStyle::inherit(TElementStyle* s) {
  TElementStyle::inherit(s);
  // Set after the base call, so that whatever it did to WhiteSpace does not last.
  WhiteSpace = wsNowrap;
  if (auto* O = dynamic_cast<TSVGElementStyle*>(s)) {
    FillOpacity = O->FillOpacity;
    StrokeOpacity = O->StrokeOpacity;
  }
}
