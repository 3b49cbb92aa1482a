/*
 * Paints rectangles, circles and paths on the document's surface and answers hit tests for them.
 * Rectangles and circles pass through StartShape for the generic painting, the drawn flags and the
 * brush and pen, then map their geometry from viewBox units to the surface and paint if in view. A
 * path keeps its parsed form and paints from a scaled, moved copy; PlacePath updates that copy and
 * its bounds and has to run before either is read. Hit tests on rectangles and circles take the
 * point back to viewBox units, while a path is tested in surface coordinates.
 */
#include "svg/svg_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/dom/document.h"
#include "graphics/gp_graphics.h"
#include "graphics/surface.h"
#include "svg/svg_path_parser.h"
#include "svg/svg_style.h"
#include "utils/str_utils.h"

namespace {

TSurface* SurfaceOf(TElement* E) {
  THtDocument* Doc = E->GetDocument();
  return Doc ? Doc->Surface.get() : nullptr;
}

// A decimal attribute; text that is not a number gives 0.
float ReadFloat(const std::u16string& Value) {
  double v = 0;
  // Infinity and NaN also give 0, so neither can reach the radius arithmetic.
  return TryStrToFloat(Trim(Value), v) && std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

// The stroke follows the drawing's scale; with unequal ratios, their mean.
double StrokeScale(const TSVGBaseElement& E) {
  // The mean is geometric: ratios 4 and 1 give sqrt(4) = 2.
  return std::sqrt(std::fabs(E.VX() * E.VY()));
}

// Turns edges into origin and size: edges 10, 20, 30, 50 grown by 2 give left 8, top 18, width 24,
// height 34.
TSRect Grown(const TRectF& R, float By) {
  return TSRect{R.Left - By, R.Top - By, R.Right - R.Left + 2 * By, R.Bottom - R.Top + 2 * By};
}

// What a shape paints with, found by the common start of its painting.
struct TShapePaint {
  TGPGraphics* G = nullptr;
  TSurface* Surf = nullptr;
  TBrush Brush;
  TStrokeBrush Pen;
  bool Fills = false;
  bool Strokes = false;
};

// The generic element painting and the drawn flags, then the fill and the
// stroke; false when the shape has nothing to paint in this layer.
bool StartShape(TSVGBaseElement& E, TCanvas* Canvas, TFlow* Flow, int32_t ZIndex,
                TShapePaint& P) {
  // The qualified call bypasses virtual dispatch; a plain E.Draw would re-enter the shape's own
  // Draw, which calls StartShape again without end.
  E.TElement::Draw(Canvas, Flow, ZIndex);
  // Set before the early return, so a shape with nothing to paint still counts as drawn.
  E.Flags.Include(efDrawed);
  E.Flags.Include(efCompletelyDrawn);
  TSVGElementStyle* S = E.SVGStyle();
  P.Surf = SurfaceOf(&E);
  if (!S || !P.Surf || !P.Surf->G || !E.Paints(ZIndex)) return false;
  P.G = P.Surf->G;
  // Both results are stored before they are combined; a short-circuited test would leave Pen unset
  // for a shape that also fills.
  P.Fills = S->FillBrush(P.Brush);
  P.Strokes = S->StrokePen(StrokeScale(E), P.Pen);
  return P.Fills || P.Strokes;
}

}  // namespace

// ---- rect ----

void TSVGRectElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TSVGBaseElement::ParseAttribute(param, Value);
  if (param == u"rx")
    rx = ReadFloat(Value);
  else if (param == u"ry")
    ry = ReadFloat(Value);
}

void TSVGRectElement::Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TShapePaint P;
  if (!StartShape(*this, Canvas, Flow, ZIndex, P)) return;
  TSVGElementStyle* S = SVGStyle();
  // The offset is added before the mapping because XX scales about the surface origin; added
  // afterwards it would stay unscaled.
  const int32_t X = XX(GetSurfaceLeft() + S->Left.GetPixels());
  const int32_t Y = YY(GetSurfaceTop() + S->Top.GetPixels());
  const int32_t W = WW(S->Width.GetPixels()), H = HH(S->Height.GetPixels());
  if (W <= 0 || H <= 0) return;  // a rectangle of no size is not drawn
  const TRectF R = MakeRect(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(W),
                            static_cast<float>(H));
  // The stroke straddles the edge, so half its thickness lies outside: a pen of 6 widens the
  // tested area by 3 on each side.
  if (!P.Surf->InView(Grown(R, P.Strokes ? P.Pen.Thickness / 2 : 0))) return;

  // One radius given serves both, as in browsers; both scale with the drawing.
  const float RX = static_cast<float>((rx > 0 ? rx : ry) * VX());
  // With rx 4, ry 0 and ratios 2 and 3 the radii become 8 and 12. A negative radius counts as not
  // given.
  const float RY = static_cast<float>((ry > 0 ? ry : rx) * VY());
  if (RX > 0 || RY > 0) {
    TPathData Round;
    Round.AddRectangle(R, RX, RY);
    if (P.Fills) P.G->FillPath(P.Brush, Round);
    if (P.Strokes) P.G->DrawPath(P.Pen, Round);
  } else {
    if (P.Fills) P.G->FillRectangle(P.Brush, R);
    if (P.Strokes) P.G->DrawRectangle(P.Pen, R);
  }
}

bool TSVGRectElement::HitTest(int32_t X, int32_t Y) {
  TSVGElementStyle* S = SVGStyle();
  if (!S || S->fDisplay == dsNone) return false;
  const TPoint P = Unscale(X, Y);
  const int32_t L = GetRealLeft() + S->Left.GetPixels(), T = GetRealTop() + S->Top.GetPixels();
  // Left and top edges are inside, right and bottom are not: left 10 and width 5 hit 10 to 14. A
  // zero or negative size hits nothing.
  return P.X >= L && P.X < L + S->Width.GetPixels() && P.Y >= T &&
         P.Y < T + S->Height.GetPixels();
}

// ---- circle ----

void TSVGCircleElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TSVGBaseElement::ParseAttribute(param, Value);
  // The geometry lives in the style: Left and Top hold the centre and Width holds the radius, not
  // the diameter. The other methods of the circle rely on this.
  if (!fStyle) return;
  if (param == u"cx")
    fStyle->Left.Parse(Value);
  else if (param == u"cy")
    fStyle->Top.Parse(Value);
  else if (param == u"r")
    fStyle->Width.Parse(Value);
}

// Centre 50, 40 with radius 10 gives the box 40, 30, 60, 50 and a size of 20; a negative radius
// gives an empty box at the centre.
void TSVGCircleElement::PlaceBox() {
  if (!fStyle) return;
  const int32_t cx = fStyle->Left.GetPixels(), cy = fStyle->Top.GetPixels();
  const int32_t r = std::max(fStyle->Width.GetPixels(), 0);
  OuterRect = TRect{cx - r, cy - r, cx + r, cy + r};
  CalcWidth = CalcHeight = 2 * r;
  CalcRects();
}

void TSVGCircleElement::Calc(TFlow* Flow) {
  // The generic layout runs first so that PlaceBox has the last word on the box.
  TSVGBaseElement::Calc(Flow);
  PlaceBox();
}

void TSVGCircleElement::CalcBlock(TFlow* Flow) {
  TSVGBaseElement::CalcBlock(Flow);
  PlaceBox();
}

void TSVGCircleElement::Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TShapePaint P;
  if (!StartShape(*this, Canvas, Flow, ZIndex, P)) return;
  TSVGElementStyle* S = SVGStyle();
  const int32_t r = S->Width.GetPixels();
  if (r <= 0) return;
  // Scaled like every other shape of the drawing: about its centre, so a
  // circle stays where the viewBox puts its centre.
  const int32_t cx = XX(GetSurfaceLeft() + S->Left.GetPixels());
  const int32_t cy = YY(GetSurfaceTop() + S->Top.GetPixels());
  // Each axis has its own ratio, so radius 10 with ratios 2 and 1 paints an ellipse 40 wide and 20
  // high.
  const float w = static_cast<float>(2 * r * VX()), h = static_cast<float>(2 * r * VY());
  const TRectF R = MakeRect(cx - w / 2, cy - h / 2, w, h);
  if (!P.Surf->InView(Grown(R, P.Strokes ? P.Pen.Thickness / 2 : 0))) return;
  if (P.Strokes) P.G->DrawEllipse(P.Pen, R.Left, R.Top, w, h);
  if (P.Fills) P.G->FillEllipse(P.Brush, R.Left, R.Top, w, h);
}

bool TSVGCircleElement::HitTest(int32_t X, int32_t Y) {
  if (!fStyle || fStyle->fDisplay == dsNone) return false;
  const TPoint P = Unscale(X, Y);
  const double dx = P.X - (GetRealLeft() + fStyle->Left.GetPixels());
  const double dy = P.Y - (GetRealTop() + fStyle->Top.GetPixels());
  const double r = fStyle->Width.GetPixels();
  // The rim counts as inside: offset 3, 4 with radius 5 gives 25 <= 25. The sign test matters
  // because squaring would make a negative radius look valid.
  return r > 0 && dx * dx + dy * dy <= r * r;
}

// ---- path ----

void TSVGPathElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TSVGBaseElement::ParseAttribute(param, Value);
  if (param == u"d") ParsePath(Value);
}

void TSVGPathElement::ParsePath(const std::u16string& APath) {
  // Dropping the working copy is what makes PlacePath rebuild it from the new data.
  Path.reset();
  BasePath = std::make_unique<TPathData>();
  BasePath->SetFillMode(1);  // SVG fills by the non-zero rule
  ParseSVGPath(APath, *BasePath);
  // Data that yields no segment, such as text not starting with a moveto, leaves BasePath null,
  // which PlacePath reports as no path.
  if (BasePath->IsEmpty()) BasePath.reset();
  Translated = false;
}

bool TSVGPathElement::PlacePath() {
  if (!BasePath) return false;
  const double vx = VX(), vy = VY();
  if (!Path || vx != fScaledX || vy != fScaledY) {
    // Built again when the drawing's scale changed (a resized `svg`).
    Path = BasePath->Clone();
    const TSVGElement* R = Root();
    // The shift is in viewBox units, so it precedes the scaling: x 15 with min-x 10 and ratio 2
    // becomes 10, not 20.
    if (R && (R->ViewBox[0] != 0 || R->ViewBox[1] != 0))
      Path->Translate(static_cast<float>(-R->ViewBox[0]), static_cast<float>(-R->ViewBox[1]));
    if (vx != 1 || vy != 1) Path->Scale(static_cast<float>(vx), static_cast<float>(vy));
    fScaledX = vx;
    fScaledY = vy;
    Translated = false;
  }
  // A fresh copy lies at origin 0, 0; its bounds are measured once here and merely shifted
  // afterwards.
  if (!Translated) {
    CurrentX = CurrentY = 0;
    Translated = true;
    PathRect = Path->GetBounds();
  }
  // Moves by the difference from the last position: from 100 to 80 shifts by -20. Path, PathRect
  // and CurrentX/CurrentY must change together, or culling and hit tests would disagree with the
  // painting.
  const int32_t S = GetSurfaceLeft(), T = GetSurfaceTop();
  if (S != CurrentX || T != CurrentY) {
    const float dx = static_cast<float>(S - CurrentX), dy = static_cast<float>(T - CurrentY);
    Path->Translate(dx, dy);
    PathRect = TRectF{PathRect.Left + dx, PathRect.Top + dy, PathRect.Right + dx,
                      PathRect.Bottom + dy};
    CurrentX = S;
    CurrentY = T;
  }
  return true;
}

TSRect TSVGPathElement::InkRect() {
  TStrokeBrush Pen;
  TSVGElementStyle* S = SVGStyle();
  const float Half = S && S->StrokePen(StrokeScale(*this), Pen) ? Pen.Thickness / 2 : 0;
  return Grown(PathRect, Half);
}

bool TSVGPathElement::InView() {
  TSurface* Surf = SurfaceOf(this);
  // With no surface or no path there is nothing to measure, and the answer is true.
  if (!Surf || !PlacePath()) return true;
  return Surf->InView(InkRect());
}

void TSVGPathElement::DrawInline(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TSVGElementStyle* S = SVGStyle();
  TSurface* Surf = SurfaceOf(this);
  // PlacePath comes last, so the copy is not rebuilt for a layer that does not paint, yet is
  // current before InkRect reads its bounds.
  if (!S || !Surf || !Surf->G || !Paints(ZIndex) || !PlacePath()) return;
  if (!Surf->InView(InkRect())) return;
  TBrush Brush;
  TStrokeBrush Pen;
  if (S->FillBrush(Brush)) Surf->G->FillPath(Brush, *Path);
  if (S->StrokePen(StrokeScale(*this), Pen)) Surf->G->DrawPath(Pen, *Path);
}

bool TSVGPathElement::HitTest(int32_t X, int32_t Y) {
  if (!fStyle || fStyle->fDisplay == dsNone || !PlacePath()) return false;
  // Carries the document point into the path's surface coordinates: X 130, real left 100 and
  // CurrentX 20 give 50. The copy is already scaled, so Unscale is not used.
  const float x = static_cast<float>(X + CurrentX - GetRealLeft());
  const float y = static_cast<float>(Y + CurrentY - GetRealTop());
  // The bounds reject distant points before the costlier test against the outline.
  if (x < PathRect.Left || x > PathRect.Right || y < PathRect.Top || y > PathRect.Bottom)
    return false;
  return Path->Contains(TPointF{x, y});
}
