/*
 * Turns drawing calls into a list of records, which can later be run against a canvas or printed
 * as text. Records are appended as the calls arrive, so list order is paint order and must be
 * kept. Clip records share one stack of canvas states in the recorder: a clip pushes, its end
 * pops, and a replay starts and finishes with the stack empty. While recording there is no canvas
 * state to save, so open clips are merely counted.
 */
#include "graphics/meta_graphics.h"

#include <cstdio>

#include "graphics/bitmap.h"
#include "graphics/box_shadow.h"
#include "graphics/canvas.h"
#include "graphics/graphics_platform.h"
#include "graphics/html_font.h"
#include "graphics/text_layout.h"
#include "utils/str_utils.h"

namespace {

std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  // The decimal point stops the trimming, so "10.000" becomes "10." and then "10", while "2.500"
  // becomes "2.5".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A small negative such as -0.0004 prints as "-0.000" and is trimmed to "-0"; without this,
  // dumps would differ over a meaningless sign.
  if (s == "-0") s = "0";
  return s;
}

std::string Hex(uint32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%08X", c);
  return buf;
}

std::string Pt(const TPointF& P) {
  return Num(P.X) + "," + Num(P.Y);
}

std::string Box(const TRectF& R) {
  return "[" + Num(R.Left) + "," + Num(R.Top) + " " + Num(R.Width()) + "x" + Num(R.Height()) + "]";
}

std::string GradientText(const TGradient& G) {
  std::string s = "gradient " + Pt(G.StartPosition) + "->" + Pt(G.StopPosition);
  // Stops follow in stored order, giving text such as "gradient 0,0->0,10 #FF000000@0
  // #FFFFFFFF@1".
  for (const TGradientPoint& p : G.Points) s += " " + Hex(p.Color) + "@" + Num(p.Offset);
  return s;
}

std::string BrushText(const TBrush& B) {
  switch (B.Kind) {
    case bkNone:
      return "none";
    case bkGradient:
      return GradientText(B.Gradient);
    case bkBitmap:
      return B.Bitmap ? "bitmap " + std::to_string(B.Bitmap->Width()) + "x" +
                            std::to_string(B.Bitmap->Height())
                      : std::string("bitmap none");
    default:
      return Hex(B.Color);
  }
}

std::string PenText(const TStrokeBrush& P) {
  std::string s = P.Kind == bkGradient ? GradientText(P.Gradient) : Hex(P.Color);
  s += " w" + Num(P.Thickness);
  static const char* const kDash[] = {"", " dash", " dot", " dash-dot", " dash-dot-dot"};
  // The dash value is the index into kDash, so the names must stay in the order of the enum. A
  // value past the table adds nothing.
  if (P.Dash < 5) s += kDash[P.Dash];
  if (P.Join == sjRound) s += " round-join";
  if (P.Join == sjBevel) s += " bevel-join";
  if (P.Cap == scRound) s += " round-cap";
  return s;
}

std::string PathText(const TPathData& P) {
  std::string s;
  const auto& pts = P.Points();
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!s.empty()) s += ' ';
    switch (pts[i].Kind) {
      case ppMoveTo:
        s += "M" + Pt(pts[i].Point);
        break;
      case ppLineTo:
        s += "L" + Pt(pts[i].Point);
        break;
      case ppCurveTo:
        s += "C" + Pt(pts[i].Point);
        // A curve takes three consecutive points. Advancing i here keeps the outer loop from
        // visiting the second and third on their own, and the bound ends the loop if the list
        // stops early.
        for (int k = 1; k <= 2 && i + 1 < pts.size(); ++k) s += " " + Pt(pts[++i].Point);
        break;
      case ppClose:
        s += "Z";
        break;
    }
  }
  if (P.FillMode() == fmWinding) s += " nonzero";
  // Intersected paths go through this same function, so nested ones come out as nested brackets.
  for (const TPathData& I : P.Intersections()) s += " & (" + PathText(I) + ")";
  return s;
}

std::string Quote(const std::u16string& Text) {
  std::string s = "\"";
  // Works on UTF-8 bytes. Those of multi-byte characters are 0x80 or above and pass through
  // unchanged; the unsigned casts below matter because a signed char would make them negative and
  // so less than 0x20.
  for (char c : Utf16ToUtf8(Text)) {
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      // A line break becomes \x0A, which keeps a record on one line of the dump.
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
      s += buf;
    } else {
      s += c;
    }
  }
  return s + "\"";
}

// Applies every property of Source to Target but the font size, which is Size.
void CopyLayout(const TTextLayout& Source, TTextLayout& Target, float Size) {
  Target.Assign(Source);
  TFont F = Source.Font();
  F.Size = Size;
  // Set after Assign, so that Size is what remains and not the source's size.
  Target.SetFont(F);
}

}  // namespace

// ---- Records ----

void TMetaPathRec::Draw(TCanvas* Canvas, double Scale) {
  if (!Canvas) return;
  // Only msPath draws from Path; the other shapes use ShapeRect, although their records carry a
  // path as well. Scale plays no part here, as the canvas matrix already scales the geometry.
  switch (Shape) {
    case msRect:
      if (Fill)
        Canvas->FillRect(ShapeRect, 0, 0, 1.0f, B);
      else
        Canvas->DrawRect(ShapeRect, 0, 0, 1.0f, Pen);
      return;
    case msRoundRect:
      if (Fill)
        Canvas->FillRect(ShapeRect, Radius, Radius, 1.0f, B);
      else
        Canvas->DrawRect(ShapeRect, Radius, Radius, 1.0f, Pen);
      return;
    case msEllipse:
      if (Fill)
        Canvas->FillEllipse(ShapeRect, 1.0f, B);
      else
        Canvas->DrawEllipse(ShapeRect, 1.0f, Pen);
      return;
    case msPath:
      if (!Path) return;
      if (Fill)
        Canvas->FillPath(*Path, 1.0f, B);
      else
        Canvas->DrawPath(*Path, 1.0f, Pen);
      return;
  }
}

std::string TMetaPathRec::Dump() const {
  std::string s = Fill ? "fill " : "stroke ";
  switch (Shape) {
    case msRect:
      s += "rect " + Box(ShapeRect);
      break;
    case msRoundRect:
      s += "roundrect " + Box(ShapeRect) + " r" + Num(Radius);
      break;
    case msEllipse:
      s += "ellipse " + Box(ShapeRect);
      break;
    case msPath:
      s += "path " + (Path ? PathText(*Path) : std::string());
      break;
  }
  // Fill selects the brush or the pen just as in Draw, so the one that is not used never shows up
  // in the dump.
  return s + " " + (Fill ? BrushText(B) : PenText(Pen));
}

void TMetaTextRec::Draw(TCanvas* Canvas, double Scale) {
  if (!Canvas || !Layout) return;
  // A stored layout goes only to the kind of canvas that made it. A text recorded without a canvas
  // has an empty CanvasClass and takes the temporary route on every canvas.
  if (!CanvasClass.empty() && Canvas->CanvasKind() == CanvasClass) {
    Canvas->DrawTextLayout(*Layout, 1.0f);
    return;
  }
  std::unique_ptr<TTextLayout> Temp = Canvas->CreateTextLayout();
  // A scale of 0 counts as 1 to avoid dividing by zero. A font size of 12 at scale 2 gives the
  // temporary layout size 6.
  const double s = Scale != 0 ? Scale : 1.0;
  CopyLayout(*Layout, *Temp, static_cast<float>(Layout->Font().Size / s));
  Canvas->DrawTextLayout(*Temp, 1.0f);
}

std::string TMetaTextRec::Dump() const {
  if (!Layout) return "text";
  const TFont& F = Layout->Font();
  // The number after h is the height of the layout's box, which DrawText takes from its rectangle,
  // not the height of the font.
  std::string s = "text " + Pt(Layout->TopLeft()) + " h" + Num(Layout->MaxSize().Y) + " " +
                  Quote(Layout->Text()) + " " + Quote(F.Family) + " " + Num(F.Size);
  if (F.Style.Contains(fsBold)) s += " bold";
  if (F.Style.Contains(fsItalic)) s += " italic";
  if (F.Style.Contains(fsUnderline)) s += " underline";
  if (F.Style.Contains(fsStrikeOut)) s += " strikeout";
  s += " " + Hex(Layout->Color());
  if (Layout->RightToLeft()) s += " rtl";
  return s;
}

void TMetaMatrixRec::Draw(TCanvas* Canvas, double Scale) {
  if (!Canvas) return;
  if (Multiply)
    Canvas->MultiplyMatrix(M);
  else
    Canvas->SetMatrix(M);
}

std::string TMetaMatrixRec::Dump() const {
  std::string s = Multiply ? "matrix multiply " : "matrix set ";
  s += Num(M.m11) + " " + Num(M.m12) + " " + Num(M.m21) + " " + Num(M.m22) + " " + Num(M.m31) +
       " " + Num(M.m32);
  // The third column is written only when it differs from 0, 0, 1, so affine matrices stay at six
  // numbers.
  if (M.m13 != 0 || M.m23 != 0 || M.m33 != 1)
    s += " | " + Num(M.m13) + " " + Num(M.m23) + " " + Num(M.m33);
  return s;
}

void TMetaImageRec::Draw(TCanvas* Canvas, double Scale) {
  if (!Canvas || !Image) return;
  // The rectangles must agree in position as well as size: a 10x10 source at 0,0 equals a
  // destination at 0,0 but not one at 5,5.
  Canvas->DrawBitmap(*Image, RSource, RDest, Opacity, RSource == RDest);
}

std::string TMetaImageRec::Dump() const {
  std::string s = "image ";
  s += Image ? std::to_string(Image->Width()) + "x" + std::to_string(Image->Height())
             : std::string("none");
  s += " " + Box(RSource) + " -> " + Box(RDest);
  if (Opacity != 1) s += " opacity " + Num(Opacity);
  return s;
}

void TMetaShadowRec::Draw(TCanvas* Canvas, double Scale) {
  DrawSquareBoxShadow(Canvas, R, Radius, XOffset, YOffset, Blur, Color);
}

std::string TMetaShadowRec::Dump() const {
  std::string s = "shadow " + Box(R) + " offset " + Num(XOffset) + "," + Num(YOffset);
  if (Radius != 0) s += " radius " + Num(Radius);
  return s + " blur " + Num(Blur) + " " + Hex(Color);
}

void TMetaClipRec::Draw(TCanvas* Canvas, double Scale) {
  if (!Canvas || !States) return;
  if (!Restore) {
    // The save has to come before the clip is narrowed, or the matching end would bring back the
    // narrowed clip. On a canvas whose saved state includes the matrix, such as the headless one,
    // that end also undoes matrix changes made in between.
    States->Saved.push_back(Canvas->SaveState());
    Canvas->IntersectClipRect(R);
    return;
  }
  // An end without a saved state is ignored, since back() on an empty vector is undefined.
  if (States->Saved.empty()) return;
  Canvas->RestoreState(States->Saved.back());
  States->Saved.pop_back();
}

std::string TMetaClipRec::Dump() const {
  return Restore ? "clip end" : "clip " + Box(R);
}

// ---- The recorder ----

TMetaGraphics::TMetaGraphics(TCanvas* Canvas) : TGPGraphics(Canvas) {}

TMetaGraphics::~TMetaGraphics() = default;

void TMetaGraphics::AddPath(std::unique_ptr<TMetaPathRec> Rec) {
  FList.push_back(std::move(Rec));
}

void TMetaGraphics::DrawText(const std::u16string& Text, const TSRect& R, THtmlFont* Font,
                             bool RTL) {
  // Only this class offers a layout to take the font and colour from; for another font class, or
  // null, no text is recorded.
  auto* F = dynamic_cast<TGPHtmlFont*>(Font);
  if (!F) return;
  TTextLayout* Source = F->Layout();
  // This changes the layout shared by all users of the font. The record therefore gets a layout of
  // its own, which the next DrawText with this font will not overwrite.
  Source->SetText(Text);
  auto Rec = std::make_unique<TMetaTextRec>();
  if (fCanvas) {
    Rec->Layout = fCanvas->CreateTextLayout();
    Rec->CanvasClass = std::string(fCanvas->CanvasKind());
  } else {
    Rec->Layout = GraphicsPlatform().CreateTextLayout();
  }
  TTextLayout& L = *Rec->Layout;
  L.SetText(Text);
  L.SetFont(Source->Font());
  L.SetColor(Source->Color() == 0 ? 0xFF000000 : Source->Color());
  L.SetRightToLeft(RTL);
  L.SetTopLeft(TPointF{R.Left, R.Top});
  // The wide box without word wrap keeps the text on one line however narrow R is, while R's
  // height and the centre alignment place that line in the middle of the box.
  L.SetMaxSize(TPointF{10000, R.height});
  L.SetWordWrap(false);
  L.SetHorizontalAlign(tlaLeading);
  L.SetVerticalAlign(tlaCenter);
  FList.push_back(std::move(Rec));
}

void TMetaGraphics::FillPath(const TBrush& Brush, const TPathData& Path) {
  // Shape keeps its default msPath, so replay draws the cloned path.
  auto Rec = std::make_unique<TMetaPathRec>();
  Rec->Path = Path.Clone();
  Rec->B = Brush;
  Rec->Fill = true;
  AddPath(std::move(Rec));
}

void TMetaGraphics::DrawPath(const TStrokeBrush& Pen, const TPathData& P) {
  auto Rec = std::make_unique<TMetaPathRec>();
  Rec->Path = P.Clone();
  Rec->Pen = Pen;
  Rec->Fill = false;
  AddPath(std::move(Rec));
}

void TMetaGraphics::DrawRectangle(const TStrokeBrush& Pen, const TRectF& R) {
  // Written as a negated test so that a NaN size is rejected too; a test for <= 0 would let it
  // through.
  if (!(R.Width() > 0 && R.Height() > 0)) return;
  auto Rec = std::make_unique<TMetaPathRec>();
  // Path repeats the outline held in ShapeRect, so code that walks FList finds geometry in
  // rectangle records as well.
  Rec->Path = std::make_unique<TPathData>();
  Rec->Path->AddRectangle(R);
  Rec->Pen = Pen;
  Rec->Fill = false;
  Rec->Shape = msRect;
  Rec->ShapeRect = R;
  AddPath(std::move(Rec));
}

void TMetaGraphics::FillRectangle(const TBrush& Brush, float x, float y, float w, float h) {
  if (!(w > 0 && h > 0)) return;
  auto Rec = std::make_unique<TMetaPathRec>();
  Rec->ShapeRect = MakeRect(x, y, w, h);
  Rec->Path = std::make_unique<TPathData>();
  Rec->Path->AddRectangle(Rec->ShapeRect);
  Rec->B = Brush;
  Rec->Fill = true;
  Rec->Shape = msRect;
  AddPath(std::move(Rec));
}

void TMetaGraphics::FillRectangle(const TBrush& Brush, const TRectF& R) {
  // Passing the call on keeps the size test and the recording in one place.
  FillRectangle(Brush, R.Left, R.Top, R.Width(), R.Height());
}

void TMetaGraphics::DrawEllipse(const TStrokeBrush& Pen, float x, float y, float rx, float ry) {
  auto Rec = std::make_unique<TMetaPathRec>();
  // rx and ry go where FillRectangle passes width and height, so they are the full extent of the
  // box, not radii. Unlike rectangles, empty ellipses are recorded as well.
  Rec->ShapeRect = MakeRect(x, y, rx, ry);
  Rec->Path = std::make_unique<TPathData>();
  Rec->Path->AddEllipse(Rec->ShapeRect);
  Rec->Pen = Pen;
  Rec->Fill = false;
  Rec->Shape = msEllipse;
  AddPath(std::move(Rec));
}

void TMetaGraphics::FillEllipse(const TBrush& Brush, float x, float y, float rx, float ry) {
  auto Rec = std::make_unique<TMetaPathRec>();
  Rec->ShapeRect = MakeRect(x, y, rx, ry);
  Rec->Path = std::make_unique<TPathData>();
  Rec->Path->AddEllipse(Rec->ShapeRect);
  Rec->B = Brush;
  Rec->Fill = true;
  Rec->Shape = msEllipse;
  AddPath(std::move(Rec));
}

void TMetaGraphics::DrawSimpleRoundRect(const TRectF& Rect, float radius, const TStrokeBrush& Pen) {
  auto Rec = std::make_unique<TMetaPathRec>();
  Rec->ShapeRect = Rect;
  Rec->Radius = radius;
  Rec->Path = std::make_unique<TPathData>();
  Rec->Path->AddRectangle(Rect, radius, radius);
  Rec->Pen = Pen;
  Rec->Fill = false;
  Rec->Shape = msRoundRect;
  AddPath(std::move(Rec));
}

void TMetaGraphics::DrawImage(TBitmap* G, const TRectF& R, float x, float y, float w, float h,
                              int32_t xunit, float opacity) {
  auto Rec = std::make_unique<TMetaImageRec>();
  // A null image still gets a record: replay skips it and the dump shows "none" in place of its
  // size.
  Rec->Image = G;
  Rec->RSource = TRectF{0, 0, w, h};
  Rec->RDest = R;
  Rec->Opacity = opacity;
  FList.push_back(std::move(Rec));
}

void TMetaGraphics::DrawShadow(const TRectF& R, float Radius, float XOffset, float YOffset,
                               float Blur, uint32_t ShadowColor) {
  auto Rec = std::make_unique<TMetaShadowRec>();
  Rec->R = R;
  Rec->Radius = Radius;
  Rec->XOffset = XOffset;
  Rec->YOffset = YOffset;
  Rec->Blur = Blur;
  Rec->Color = ShadowColor;
  FList.push_back(std::move(Rec));
}

void TMetaGraphics::ApplyMatrix(const TMatrix& M, bool Multiply) {
  auto Rec = std::make_unique<TMetaMatrixRec>();
  Rec->M = M;
  Rec->Multiply = Multiply;
  FList.push_back(std::move(Rec));
}

TCanvasSaveState TMetaGraphics::SetClip(const TRectF& R) {
  auto Rec = std::make_unique<TMetaClipRec>();
  Rec->R = R;
  // Clip records point into this recorder, so they must not outlive it.
  Rec->States = &fStates;
  FList.push_back(std::move(Rec));
  // Returns the count before this clip: the first gets level 0, one nested in it level 1.
  return TCanvasSaveState{fOpenClips++};
}

void TMetaGraphics::ResetClip(const TCanvasSaveState& State) {
  // Resetting an outer clip ends the inner ones left open as well.
  while (fOpenClips > State.Level && fOpenClips > 0) {
    // With three clips open and Level 1, two ends are recorded and the outermost clip stays open.
    // Resetting a level that is already closed records nothing, so repeating a reset does no harm.
    auto Rec = std::make_unique<TMetaClipRec>();
    Rec->Restore = true;
    Rec->States = &fStates;
    FList.push_back(std::move(Rec));
    --fOpenClips;
  }
}

void TMetaGraphics::Replay(TCanvas* ACanvas, double Scale) {
  // Saved states belong to the canvas that made them, so none may carry over from another replay.
  fStates.Saved.clear();
  struct TCloseClips {
    TCanvas* C;
    TMetaReplayStates& S;
    ~TCloseClips() {
      // Going back to the first saved state undoes the inner ones in one step. As a destructor it
      // also runs when a record throws; after balanced clips the stack is empty and the canvas is
      // left alone.
      if (!S.Saved.empty()) C->RestoreState(S.Saved.front());
      S.Saved.clear();
    }
  } Close{ACanvas, fStates};
  for (auto& Rec : FList) Rec->Draw(ACanvas, Scale);
}

void TMetaGraphics::Play(TCanvas* ACanvas) {
  if (!ACanvas) return;
  Replay(ACanvas, 1.0);
}

void TMetaGraphics::StretchDraw(TCanvas* ACanvas, const TRectF& DestRect, float SourceW,
                                float SourceH) {
  if (!ACanvas || !(SourceW > 0)) return;
  // A destination 300 wide for a source 600 wide gives 0.5, which is used for the height too.
  const double s = DestRect.Width() / double(SourceW);
  // Built before SetMatrix, so the saved state still has the caller's matrix. Replay closes its
  // own clips before this destructor runs, which keeps the restores in nesting order even when a
  // record throws.
  struct TRestore {
    TCanvas* C;
    TCanvasSaveState S;
    ~TRestore() { C->RestoreState(S); }
  } Restore{ACanvas, ACanvas->SaveState()};
  // Replaces the caller's matrix instead of multiplying it, so an offset or scale set beforehand
  // does not affect the replay.
  ACanvas->SetMatrix(TMatrix::CreateScaling(float(s), float(s)));
  Replay(ACanvas, s);
}

std::string TMetaGraphics::Dump() const {
  std::string s;
  for (const auto& Rec : FList) s += Rec->Dump() + "\n";
  return s;
}
