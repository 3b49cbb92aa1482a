/*
 * Turns viewBox units into surface pixels and back for a drawing, and feeds SVG attributes into
 * the element's style. Layout sets two ratios on the `svg` element; content elements reach them
 * through their container, so FindContainer must have run before the scaling helpers give scaled
 * results. Painting goes from viewBox units to the surface, while hit tests take the opposite way
 * through Unscale. Without an enclosing `svg` the ratios are 1 and the viewBox offset is 0.
 */
#include "svg/svg_element.h"

#include <algorithm>
#include <cmath>

#include "engine/dom/document.h"
#include "engine/layout/flow.h"
#include "graphics/pages.h"
#include "graphics/surface.h"
#include "svg/svg_path_parser.h"
#include "svg/svg_style.h"

// ---- svg ----

void TSVGElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  if (param == u"viewbox") {
    // Fractions are dropped: "0 0 100.5 50.7" is 0 0 100 50. Numbers that are
    // missing read 0.
    double v[4] = {0, 0, 0, 0};
    // Values start at 0 and reading stops at the first text that is not a number, so a short list
    // leaves a zero size.
    ReadSVGNumbers(Value, v, 4);
    for (int i = 0; i < 4; ++i) ViewBox[i] = static_cast<int32_t>(v[i]);
  }
  TElement::ParseAttribute(param, Value);
}

void TSVGElement::Calc(TFlow* Flow) {
  TElement::Calc(Flow);
  // The generic layout has to come first because an automatic width is taken from InnerRect.
  // Resetting to 1 drops ratios of an earlier layout, and the condition below ensures both
  // divisors are positive. With viewBox 0 0 100 50 and width 200, VXRatio is 2; an automatic
  // height gives VYRatio 2 as well, a height of 50 gives 1.
  VXRatio = VYRatio = 1.0;
  if (HasViewBox() && !DrawingDisabled() && fStyle) {
    // A drawing without its own width fills the width it was given; without
    // a height it keeps the viewBox's proportions.
    const int32_t W = fStyle->Width.GetAuto() ? InnerRect.Width() : fStyle->Width.GetPixels();
    VXRatio = static_cast<double>(W) / ViewBox[2];
    VYRatio = fStyle->Height.GetAuto()
                  ? VXRatio
                  : static_cast<double>(fStyle->Height.GetPixels()) / ViewBox[3];
  }
  if (SelfFlow) {
    for (TLineInfo& L : SelfFlow->fLines) {
      L.Width = 0;
      L.LeftOffset = 0;
      L.RightOffset = 0;
    }
    SelfFlow->R = TRect{0, 0, 0, 0};
  }
}

void TSVGElement::DrawBlock(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  // A drawing taller than a page is printed from the page's top all the
  // same: moving it on would never end.
  if (Surf && Surf->Paged() && Surf->Pages->CurrentPage &&
      GetSurfaceTop() + OuterRect.Bottom > Surf->Pages->CurrentPage->Height &&
      GetSurfaceTop() + OuterRect.Top > 0) {
    // Nothing is painted on this page, and the cleared flag records that. On a page 1000 high, a
    // box from 900 to 1100 is put off, but one from 0 to 1100 is drawn.
    Flags.Exclude(efCompletelyDrawn);
    return;
  }
  TElement::DrawBlock(Canvas, Flow, ZIndex);
}

void TSVGElement::DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  if (DrawingDisabled()) return;
  THtDocument* Doc = GetDocument();
  TGPGraphics* G = Doc && Doc->Surface ? Doc->Surface->G : nullptr;
  if (!G) {
    TElement::DrawInnerElements(Canvas, Flow, ZIndex);
    return;
  }
  // As in browsers, nothing of the drawing shows outside its box.
  const TRect C = ROffset(InnerRect, GetSurfaceLeft(), GetSurfaceTop());
  // The clip must be restored on both ways out, or later elements would be cut to this box.
  const TCanvasSaveState Saved = G->SetClip(MakeRect(C));
  try {
    TElement::DrawInnerElements(Canvas, Flow, ZIndex);
  } catch (...) {
    G->ResetClip(Saved);
    throw;
  }
  G->ResetClip(Saved);
}

// ---- content elements ----

TSVGBaseElement::TSVGBaseElement() : TElement(false) {
  CreateStyle();
}

TElementStyleClass TSVGBaseElement::GetStyleClass() {
  return &HtCreateStyle<TSVGElementStyle>;
}

TSVGElementStyle* TSVGBaseElement::SVGStyle() const {
  // Null when there is no style or it is of another class, so callers must check.
  return dynamic_cast<TSVGElementStyle*>(fStyle);
}

void TSVGBaseElement::FindContainer() {
  TElement* Found = nullptr;
  for (TElement* a = GetParentElement(); a && !Found; a = a->GetParentElement())
    if (dynamic_cast<TSVGElement*>(a)) Found = a;
  if (!Found) {
    THtDocument* Doc = GetDocument();
    Found = Doc ? static_cast<TElement*>(Doc) : nullptr;
  }
  if (!Found) {
    // Outside a document the root of the tree stands in, as for HTML elements.
    TElement::FindContainer();
    return;
  }
  // SetContainer runs only on a real change, so repeated calls are cheap.
  if (Found != Container) {
    Container = Found;
    SetContainer();
  }
}

TSVGElement* TSVGBaseElement::Root() const {
  return dynamic_cast<TSVGElement*>(Container);
}

double TSVGBaseElement::VX() const {
  const TSVGElement* R = Root();
  return R ? R->VXRatio : 1.0;
}

double TSVGBaseElement::VY() const {
  const TSVGElement* R = Root();
  return R ? R->VYRatio : 1.0;
}

int32_t TSVGBaseElement::XX(int32_t x) {
  const TSVGElement* R = Root();
  const int32_t S = GetSurfaceLeft();
  // Only the distance from the surface origin is scaled, never the origin itself. With origin 10,
  // min-x 5 and ratio 2, x = 30 gives 10 + (30 - 10 - 5) * 2 = 40.
  return S + RoundToInt((x - S - (R ? R->ViewBox[0] : 0)) * VX());
}

int32_t TSVGBaseElement::YY(int32_t y) {
  const TSVGElement* R = Root();
  const int32_t T = GetSurfaceTop();
  return T + RoundToInt((y - T - (R ? R->ViewBox[1] : 0)) * VY());
}

int32_t TSVGBaseElement::WW(int32_t w) const {
  return RoundToInt(w * VX());
}

int32_t TSVGBaseElement::HH(int32_t h) const {
  return RoundToInt(h * VY());
}

TPoint TSVGBaseElement::Unscale(int32_t X, int32_t Y) {
  const TSVGElement* R = Root();
  const int32_t L = GetRealLeft(), T = GetRealTop();
  const double vx = VX(), vy = VY();
  // A drawing of zero width has ratio 0; the point is returned unchanged instead of dividing by
  // it.
  if (vx == 0 || vy == 0) return TPoint{X, Y};
  return TPoint{L + RoundToInt((X - L) / vx) + (R ? R->ViewBox[0] : 0),
                T + RoundToInt((Y - T) / vy) + (R ? R->ViewBox[1] : 0)};
}

bool TSVGBaseElement::Paints(int32_t ZIndex) const {
  if (!fStyle || fStyle->fDisplay == dsNone || fStyle->ZIndex != ZIndex) return false;
  const TSVGElement* R = Root();
  return !R || !R->DrawingDisabled();
}

bool TSVGBaseElement::HitTest(int32_t X, int32_t Y) {
  const TPoint P = Unscale(X, Y);
  return TElement::HitTest(P.X, P.Y);
}

// "red;stroke:blue" yields "red"; a value without such a character is returned whole.
std::u16string SVGAttributeValue(const std::u16string& Value) {
  const size_t End = Value.find_first_of(u";{}");
  return End == std::u16string::npos ? Value : Value.substr(0, End);
}

std::u16string SVGTransformText(const std::u16string& Value) {
  std::u16string Out;
  bool InArgs = false, Pending = false;  // inside "( )"; a separator is due
  for (char16_t c : Value) {
    const bool Sep = c == u' ' || c == u',' || c == u'\t' || c == u'\n' || c == u'\r';
    if (c == u'(') {
      InArgs = true;
      Pending = false;
      Out += c;
    } else if (c == u')') {
      InArgs = false;
      Pending = false;
      Out += c;
    } else if (InArgs && Sep) {
      // A separator is only remembered here and written before the next argument character, so
      // runs collapse and those next to a parenthesis vanish: "translate( 3 , 4 )" becomes
      // "translate(3, 4)".
      Pending = Out.empty() || Out.back() != u'(';
    } else {
      if (Pending) Out += u", ";
      Pending = false;
      Out += c;
    }
  }
  return Out;
}

void TSVGBaseElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  static const char16_t* const Declared[] = {
      u"fill",      u"stroke",  u"stroke-width",    u"fill-opacity",     u"stroke-opacity",
      u"transform", u"opacity", u"stroke-linejoin", u"stroke-dasharray", u"stroke-linecap"};
  for (const char16_t* Name : Declared)
    if (param == Name) {
      const std::u16string V = SVGAttributeValue(Value);
      // Declarations are appended, each closed by a semicolon so the next one starts cleanly:
      // fill="red" adds "fill:red;".
      WritableRare().SelfStyle +=
          param + u":" + (param == u"transform" ? SVGTransformText(V) : V) + u";";
      return;
    }
  if (!fStyle) return;
  if (param == u"x")
    fStyle->Left.Parse(Value);
  else if (param == u"y")
    fStyle->Top.Parse(Value);
}
