/*
 * Places, draws and hit-tests SVG text, groups and images on the surface their document owns. Text
 * and groups draw their children inside a TScopedMatrix, which changes the shared graphics only
 * while they draw; an image works out its scaled rectangle itself. Hit tests lean on earlier
 * results: text on the box its last Draw stored in DR, images on the size last computed by
 * CalcImageSize, which layout and drawing both call. Pictures load during layout, or at the first
 * draw in view when the document loads lazily.
 */
#include "svg/svg_content.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/elements/image_element.h"
#include "engine/layout/flow.h"
#include "engine/layout/line_box.h"
#include "engine/resources/images.h"
#include "graphics/bitmap.h"
#include "graphics/font_cache.h"
#include "graphics/gp_graphics.h"
#include "graphics/html_font.h"
#include "graphics/surface.h"
#include "svg/svg_style.h"
#include "utils/str_utils.h"

namespace {

// Null for an element without a document and for a document without a surface, so callers test the
// result before drawing.
TSurface* SurfaceOf(TElement* E) {
  THtDocument* Doc = E->GetDocument();
  return Doc ? Doc->Surface.get() : nullptr;
}

// Lets a transform leave out trailing values: index 1 of a one-value scale gives Default.
float Value(const TTransformItem& I, size_t i, float Default) {
  return i < I.Values.size() ? I.Values[i].fValue : Default;
}

// Multiplies the graphics by M for the lifetime of the object and undoes it
// after, also when drawing throws.
class TScopedMatrix {
 public:
  // An identity changes nothing and a matrix with determinant 0 has no inverse to undo it with.
  // For both, the member G becomes null, the destructor does nothing, and drawing goes on with the
  // graphics as they were.
  TScopedMatrix(TGPGraphics* G, const TMatrix& M) : G(G), M(M) {
    if (G && !M.IsIdentity() && M.Determinant() != 0)
      G->ApplyMatrix(M, true);
    else
      this->G = nullptr;
  }
  ~TScopedMatrix() {
    // The inverse cancels M only if the graphics' matrix is back to what the constructor left, so
    // scopes must nest.
    if (G) G->ApplyMatrix(M.Inverse(), true);
  }
  // A copy would apply the inverse a second time.
  TScopedMatrix(const TScopedMatrix&) = delete;
  TScopedMatrix& operator=(const TScopedMatrix&) = delete;

 private:
  TGPGraphics* G;
  TMatrix M;
};

}  // namespace

// Carries a surface point to user units, applies User there and carries it back. O is the surface
// point where the user point M lies. With O = (10, 10), VX = VY = 2, M = (0, 0) and a User shift
// of (5, 0), the point (10, 10) becomes (0, 0), then (5, 0), then (20, 10). A zero scale would
// divide by zero, so it gives the identity.
TMatrix SVGSurfaceTransform(const TMatrix& User, TPointF O, double VX, double VY, TPointF M) {
  if (VX == 0 || VY == 0) return TMatrix();
  const TMatrix ToUser =
      TMatrix::CreateTranslation(-O.X, -O.Y) *
      TMatrix::CreateScaling(static_cast<float>(1 / VX), static_cast<float>(1 / VY)) *
      TMatrix::CreateTranslation(M.X, M.Y);
  const TMatrix ToSurface = TMatrix::CreateTranslation(-M.X, -M.Y) *
                            TMatrix::CreateScaling(static_cast<float>(VX), static_cast<float>(VY)) *
                            TMatrix::CreateTranslation(O.X, O.Y);
  return ToUser * User * ToSurface;
}

// ---- text ----

void TSVGTextElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TSVGBaseElement::ParseAttribute(param, Value);
  if (param == u"text-anchor")
    Anchor = Value == u"end" ? taEnd : Value == u"middle" ? taMiddle : taStart;
}

bool TSVGTextElement::CalcStyle(THtStyleSheet* Styles) {
  const bool Changed = TSVGBaseElement::CalcStyle(Styles);
  // Runs after the base class has computed the style, whose values it overrides. A Fill of 0
  // leaves fTextColor as it stands.
  if (TSVGElementStyle* S = SVGStyle()) {
    // The text is placed by its top, an ascent above the baseline point.
    S->VAlign = vaTop;
    // "none" hides the text; the fill opacity fades it like a shape's fill.
    if (S->Fill != 0)
      S->fTextColor = S->Fill == NoColor ? 0 : SVGPaintColor(S->Fill, S->FillOpacity);
  }
  return Changed;
}

void TSVGTextElement::ApplyFont() {
  TSurface* Surf = SurfaceOf(this);
  if (!fStyle || !Surf || !Surf->FontCache) return;
  const int32_t Size = fStyle->FontSize.GetPixels();
  if (!Font || Font->Family != fStyle->FontName || RoundToInt(Font->Height) != Size)
    Font = Surf->FontCache->GetFont(fStyle->FontName, Size, fStyle->TextStyle);
  // Set on each call, so a change of colour or opacity alone needs no new font.
  if (Font) Font->SetColor(fStyle->fTextColor, fStyle->fOpacity);
}

// The flags are set before the early returns, so text that is skipped still counts as drawn.
void TSVGTextElement::Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  Flags.Include(efDrawed);
  Flags.Include(efCompletelyDrawn);
  TSurface* Surf = SurfaceOf(this);
  if (!Surf || !Surf->G || !Paints(ZIndex)) return;
  TElementStyle& S = *fStyle;
  ApplyFont();
  const int32_t x = S.Left.GetPixels(), y = S.Top.GetPixels();

  // The text child (inside a tspan when the text starts with one).
  TElement* First = GetCount() > 0 ? E(0) : nullptr;
  if (First && First->fTag == u"tspan" && First->GetCount() > 0) First = First->E(0);
  TTextElement* Run = dynamic_cast<TTextElement*>(First);
  if (Run && !Run->Font) Run->ApplyFont();
  if (Run && Run->Font && !Run->SelfRects.empty()) {
    // In the text's own frame the baseline point (x, y) is the origin: the
    // first line box goes to the anchor's side of it, its top an ascent up.
    const int32_t W = Run->SelfRects[0].Width(), H = Run->SelfRects[0].Height();
    // For a width of 101, end gives -101, middle -50 (integer division) and start 0.
    const int32_t lx = Anchor == taEnd ? -W : Anchor == taMiddle ? -(W / 2) : 0;
    // The baseline lies an ascent below the top of the run's box; with line
    // boxes (standards mode), where the line's baseline puts it below that
    // top, plus the ascent of the font's content area.
    double Below = Run->Font->Ascent;
    // A run box whose top is 3 below the line's top, with a FontAscent of 12, gives 15, so ly
    // becomes -15.
    if (const TLinePlace* P = PlaceOf(*Run))
      Below = Run->Rects(0).Top - Run->SelfRects[0].Top + P->FontAscent;
    const int32_t ly = -RoundToInt(Below);
    TFlow* F = Run->Container ? Run->Container->SelfFlow.get() : nullptr;
    // The surface position and the line offset are subtracted below, so that adding them back
    // gives exactly (lx, ly). The rectangle is set outright, not shifted, so repeated draws do not
    // add up.
    const int32_t Offset = F ? F->LineOffset(Run->StartLine) : 0;
    Run->SelfRects[0] =
        TRect{lx - Run->GetSurfaceLeft() - Offset, ly - Run->GetSurfaceTop(),
              lx - Run->GetSurfaceLeft() - Offset + W, ly - Run->GetSurfaceTop() + H};
    DR = TRect{x + lx, y + ly, x + lx + W, y + ly + H};
  }

  // Local frame -> surface: the text's rotation, the drawing's scale, then
  // the baseline point on the surface.
  TMatrix M = TMatrix::CreateScaling(static_cast<float>(VX()), static_cast<float>(VY())) *
              TMatrix::CreateTranslation(static_cast<float>(XX(GetSurfaceLeft() + x)),
                                         static_cast<float>(YY(GetSurfaceTop() + y)));
  // Multiplied in front, so it acts first, while the baseline point is still the origin: the text
  // turns about that point, and only then is it scaled and moved.
  if (S.Transform && S.Transform->Rotate.TransformType == ttRotate)
    M = TMatrix::CreateRotation(
            static_cast<float>(Value(S.Transform->Rotate, 0, 0) * std::numbers::pi / 180)) *
        M;
  // Must stay alive until the children are drawn; its destructor restores the graphics on return.
  TScopedMatrix Frame(Surf->G, M);
  DrawInnerElements(Canvas, Flow, ZIndex);
}

// Compares in unscaled units relative to the element, with the right and bottom edges left out.
// Until Draw has placed the text, DR holds no box computed from it.
bool TSVGTextElement::HitTest(int32_t X, int32_t Y) {
  if (!fStyle || fStyle->fDisplay == dsNone) return false;
  const TPoint P = Unscale(X, Y);
  const int32_t x = P.X - GetRealLeft(), y = P.Y - GetRealTop();
  return x >= DR.Left && x < DR.Right && y >= DR.Top && y < DR.Bottom;
}

// ---- g ----

TMatrix TSVGGElement::UserTransform() {
  // With row vectors the factor multiplied in first acts first: a scale of 2 with a translation of
  // 10 takes x = 3 to 6, then to 16.
  TMatrix M;
  TTransform* T = fStyle ? fStyle->Transform.get() : nullptr;
  if (!T) return M;
  // Written left to right, applied to points right to left: the matrix
  // first, then scale, rotation and translation.
  if (T->Matrix.TransformType == ttMatrix && T->Matrix.Values.size() >= 6) {
    // The six values fill the cells row by row, two to a row, which puts the translation in the
    // third row. A shorter list is ignored as a whole.
    TMatrix X;
    X.m11 = Value(T->Matrix, 0, 1);
    X.m12 = Value(T->Matrix, 1, 0);
    X.m21 = Value(T->Matrix, 2, 0);
    X.m22 = Value(T->Matrix, 3, 1);
    X.m31 = Value(T->Matrix, 4, 0);
    X.m32 = Value(T->Matrix, 5, 0);
    M = M * X;
  }
  if (T->Scale.TransformType == ttScale && !T->Scale.Values.empty()) {
    const float sx = Value(T->Scale, 0, 1);
    // A single value scales both axes.
    M = M * TMatrix::CreateScaling(sx, Value(T->Scale, 1, sx));
  }
  if (T->Rotate.TransformType == ttRotate && !T->Rotate.Values.empty())
    M = M * TMatrix::CreateRotation(
                static_cast<float>(Value(T->Rotate, 0, 0) * std::numbers::pi / 180));
  if (T->Translate.TransformType == ttTranslate && !T->Translate.Values.empty())
    M = M * TMatrix::CreateTranslation(
                T->Translate.Values[0].FPixels(),
                T->Translate.Values.size() > 1 ? T->Translate.Values[1].FPixels() : 0.0f);
  return M;
}

void TSVGGElement::DrawInnerElements(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  TSurface* Surf = SurfaceOf(this);
  const TMatrix User = UserTransform();
  // Without a transform the children draw straight away, sparing the matrix work.
  if (!Surf || !Surf->G || User.IsIdentity()) {
    TSVGBaseElement::DrawInnerElements(Canvas, Flow, ZIndex);
    return;
  }
  const TSVGElement* R = Root();
  // The group's surface position stands for the view box minimum, so the two are passed as
  // matching points. Without a root the minimum is taken as (0, 0).
  const TPointF O{static_cast<float>(GetSurfaceLeft()), static_cast<float>(GetSurfaceTop())};
  const TPointF Min{R ? static_cast<float>(R->ViewBox[0]) : 0.0f,
                    R ? static_cast<float>(R->ViewBox[1]) : 0.0f};
  TScopedMatrix Frame(Surf->G, SVGSurfaceTransform(User, O, VX(), VY(), Min));
  TSVGBaseElement::DrawInnerElements(Canvas, Flow, ZIndex);
}

// A group has no area of its own: it is hit where a child is.
bool TSVGGElement::HitTest(int32_t X, int32_t Y) {
  if (!fStyle || fStyle->fDisplay == dsNone) return false;
  for (int32_t i = 0; i < GetCount(); ++i)
    if (E(i)->HitTest(X, Y)) return true;
  return false;
}

// ---- image ----

void TSVGImageElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  // A plain href names the picture as src does (the newer spelling).
  ImageUrlAttribute(this, param == u"href" ? u"src" : param, Value, Url, HI);
  TSVGBaseElement::ParseAttribute(param, Value);
}

void TSVGImageElement::LoadImage() {
  LoadElementImage(this, Url, HI);
}

// A side without a given length follows the picture's proportions: a 200 by 100 picture with only
// a width of 50 gets a height of 25. With both sides given the proportions are not kept, and with
// neither the picture's own size counts. Without a picture, a side not given is 0.
void TSVGImageElement::CalcImageSize() {
  ContentWidth = ContentHeight = 0;
  if (!fStyle) return;
  TElementStyle& S = *fStyle;
  const int32_t NW = HI ? HI->Width() : 0, NH = HI ? HI->Height() : 0;
  const bool GivenW = !S.Width.GetAuto(), GivenH = !S.Height.GetAuto();
  ContentWidth = GivenW ? S.Width.GetPixels() : NW;
  ContentHeight = GivenH ? S.Height.GetPixels() : NH;
  // Also keeps the divisions below from dividing by zero.
  if (NW > 0 && NH > 0) {
    if (GivenW && !GivenH) ContentHeight = RoundToInt(static_cast<double>(NH) / NW * ContentWidth);
    if (GivenH && !GivenW) ContentWidth = RoundToInt(static_cast<double>(NW) / NH * ContentHeight);
  }
}

void TSVGImageElement::CalcInnerElements() {
  THtDocument* Doc = GetDocument();
  // With lazy loading the picture is left to DrawImage, and until it arrives the sides not given
  // measure 0.
  if (!HI && !(Doc && Doc->LazyImageLoading)) LoadImage();
  CalcImageSize();
}

bool TSVGImageElement::FixedWidth(int32_t& W) {
  // The qualified name calls this class's version even if a derived class overrides it. It brings
  // the content size up to date before the sum.
  TSVGImageElement::CalcInnerElements();
  W = ContentWidth + InnerDeltaX() + OuterDeltaX();
  MinWidth = W;
  return true;
}

bool TSVGImageElement::FixedHeight(int32_t& h) {
  TSVGImageElement::CalcInnerElements();
  h = ContentHeight + InnerDeltaY() + OuterDeltaY();
  return true;
}

void TSVGImageElement::Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {
  Flags.Include(efDrawed);
  Flags.Include(efCompletelyDrawn);
  DrawInnerElements(Canvas, Flow, ZIndex);
}

void TSVGImageElement::DrawInnerElements(TCanvas* Canvas, TFlow*, int32_t ZIndex) {
  if (!Paints(ZIndex)) return;
  // The picture may have arrived since the last layout, so the size is worked out again.
  CalcImageSize();
  const int32_t x = fStyle->Left.GetPixels(), y = fStyle->Top.GetPixels();
  DrawImage(Canvas, TRect{x, y, x + ContentWidth, y + ContentHeight});
}

void TSVGImageElement::DrawImage(TCanvas*, const TRect& R) {
  THtDocument* Doc = GetDocument();
  TSurface* Surf = SurfaceOf(this);
  if (!Doc || !Surf || !fStyle) return;
  const float X = static_cast<float>(XX(GetSurfaceLeft() + R.Left));
  const float Y = static_cast<float>(YY(GetSurfaceTop() + R.Top));
  const float W = static_cast<float>(WW(R.Width())), H = static_cast<float>(HH(R.Height()));
  // Tested before the lazy load, so a picture outside the view is not fetched.
  if (!Surf->InView(TSRect{X, Y, W, H})) return;
  // R was measured before this load: a picture lacking a given width or height still has an empty
  // rectangle here and is not drawn in this pass.
  if (!HI && Doc->LazyImageLoading) {
    LoadImage();
    if (HI) Doc->NeedRepaint = true;  // sized by the next layout
  }
  if (!HI || !HI->GI || !Surf->G || W <= 0 || H <= 0) return;
  TBitmap* B = HI->GI.get();
  // The whole bitmap is stretched to the rectangle, whatever its proportions.
  Surf->G->DrawImage(B, MakeRect(X, Y, W, H), 0, 0, static_cast<float>(B->Width()),
                     static_cast<float>(B->Height()), 0, fStyle->fOpacity);
}

// The point is unscaled first, since the style's offsets and the content size are in unscaled
// units.
bool TSVGImageElement::HitTest(int32_t X, int32_t Y) {
  if (!fStyle || fStyle->fDisplay == dsNone) return false;
  const TPoint P = Unscale(X, Y);
  const int32_t L = GetRealLeft() + fStyle->Left.GetPixels();
  const int32_t T = GetRealTop() + fStyle->Top.GetPixels();
  return P.X >= L && P.X < L + ContentWidth && P.Y >= T && P.Y < T + ContentHeight;
}
