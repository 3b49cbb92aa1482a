/*
 * Routes a document's drawing through G, which points either at an interface for the canvas or,
 * while paged, at the current page's recorder. SetCanvas, StartPaging and NewPage decide which.
 * Drawing calls do nothing while G is null. Text gets the same blanking before drawing and
 * measuring, so both see the same characters.
 */
#include "graphics/surface.h"

#include "graphics/graphics_platform.h"
#include "graphics/meta_graphics.h"
#include "graphics/pages.h"
#include "graphics/text_layout.h"

namespace {
float ProcessScreenScale() {
  static const float Scale = GraphicsPlatform().ScreenScale();
  return Scale;
}
}  // namespace

std::u16string BlankLineBreaks(const std::u16string& s) {
  std::u16string t = s;
  // One unit replaces one unit, so length and character positions stay those of s.
  for (char16_t& c : t)
    if (c == 10 || c == 13 || c == 160) c = u' ';
  return t;
}

TSurface::TSurface()
    : ScreenScale(ProcessScreenScale()), FontCache(std::make_unique<TFontCache>(this)) {}

TSurface::~TSurface() {
  // G may point into fOwnG or a page of Pages, so it is cleared before either is freed.
  G = nullptr;
  fOwnG.reset();
  Pages.reset();
  FontCache.reset();
}

void TSurface::SetCanvas(TCanvas* Value) {
  if (Paged()) {
    if (G) G->fCanvas = Value;
    fCanvas = Value;
    return;
  }
  G = nullptr;
  fOwnG.reset();
  fCanvas = Value;
  if (Value) {
    fOwnG = std::make_unique<TGPGraphics>(Value);
    G = fOwnG.get();
  }
}

void TSurface::SetClipRect(float x1, float y1, float x2, float y2) {
  ClipRect = CreateSRect(x1, y1, x2, y2);
}

bool TSurface::InView(const TSRect& R) const {
  if (Paged() || ClipRect.width <= 0) return true;
  // With a clip 100 wide at Left 0 and OffsetX 20, cl is 20 and cr 120: a box starting at 120
  // still counts as visible, one at 121 does not.
  const float cl = ClipRect.Left + OffsetX, ct = ClipRect.Top + OffsetY;
  const float cr = cl + ClipRect.width, cb = ct + ClipRect.height;
  return R.Left <= cr && R.Top <= cb && R.Left + R.width >= cl && R.Top + R.height >= ct;
}

void TSurface::DrawText(const std::u16string& Text, const TSRect& R, THtmlFont* Font, bool RTL) {
  if (Text.empty() || !G || !InView(R)) return;
  const std::u16string t = BlankLineBreaks(Text);
  if (t.find_first_not_of(u' ') == std::u16string::npos) return;
  G->DrawText(t, R, Font, RTL);
}

float TSurface::TextWidth(const std::u16string& s, THtmlFont* Font) {
  // A null font, or one of another class, has no layout here and measures 0.
  auto* F = dynamic_cast<TGPHtmlFont*>(Font);
  if (s.empty() || !F) return 0;
  TTextLayout* L = F->Layout();
  if (F->Font) L->SetFont(*F->Font);
  return MeasureWith(*L, s);
}

float MeasureWith(TTextLayout& L, const std::u16string& s) {
  const std::u16string t = BlankLineBreaks(s);
  if (L.Text() != t) L.SetText(t);
  return L.TextWidth();
}

void TSurface::DrawSimpleRoundRect(const TRectF& Rect, float radius, const TStrokeBrush& Pen) {
  if (G && InView(CreateSRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom)))
    G->DrawSimpleRoundRect(Rect, radius, Pen);
}

void TSurface::StartPaging(double PageWidthMM, double PageHeightMM) {
  G = nullptr;
  fOwnG.reset();
  Pages = std::make_unique<THtPages>();
  // Reads DPI now, so a later change does not resize these pages: 210 mm at 96 gives 794 pixels.
  Pages->SetPageSize(PageWidthMM, PageHeightMM, DPI);
  NewPage();
}

void TSurface::NewPage() {
  if (!Pages) return;
  THtPage* P = Pages->NewPage();
  // Earlier pages stay in Pages with their recordings; only the drawing target moves on.
  G = P->Meta.get();
}
