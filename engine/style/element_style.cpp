#include "engine/style/element_style.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "css/css_token_sequence.h"
#include "graphics/surface.h"
#include "utils/fast_string_list.h"
#include "utils/sanitizers.h"
#include "utils/str_utils.h"

namespace {

constexpr int32_t KeptStyleBlocks = HtAddressSanitized ? 0 : 32;

// Trivially destructible, so a style freed while the thread ends (after the
// closer below) finds the cache closed rather than destroyed.
struct TStyleBlocks {
  void* Block[KeptStyleBlocks > 0 ? KeptStyleBlocks : 1];
  int32_t Count = 0;
  bool Closed = false;
};
thread_local TStyleBlocks StyleBlocks;

struct TStyleBlocksCloser {
  ~TStyleBlocksCloser() {
    while (StyleBlocks.Count > 0) ::operator delete(StyleBlocks.Block[--StyleBlocks.Count]);
    StyleBlocks.Closed = true;
  }
};
thread_local TStyleBlocksCloser StyleBlocksCloser;

}  // namespace

void* TElementStyle::operator new(size_t Size) {
  if (Size == sizeof(TElementStyle) && StyleBlocks.Count > 0)
    return StyleBlocks.Block[--StyleBlocks.Count];
  return ::operator new(Size);
}

void TElementStyle::operator delete(void* P, size_t Size) {
  if (!P) return;
  if (Size == sizeof(TElementStyle) && StyleBlocks.Count < KeptStyleBlocks && !StyleBlocks.Closed) {
    (void)&StyleBlocksCloser;  // made on first use: frees the kept blocks when the thread ends
    StyleBlocks.Block[StyleBlocks.Count++] = P;
    return;
  }
  ::operator delete(P);
}

// Stays null until other code installs a handler; ApplyTransitions does nothing without one.
void (*TElementStyle::TransitionHandler)(TElementStyle& Style) = nullptr;

namespace {

// Copies the lengths as written, so 2em stays relative, where TElementShadow::Assign would store
// pixels. SetStyle comes last because the copied measures still name the source's style. Caches
// are not cleared here: inherit and Assign reset all measures afterwards.
void CopyShadow(TElementShadow& Dst, const TElementShadow& Src, TElementStyle* Owner) {
  Dst.HOffset = Src.HOffset;
  Dst.VOffset = Src.VOffset;
  Dst.Blur = Src.Blur;
  Dst.Color = Src.Color;
  Dst.Opacity = Src.Opacity;
  Dst.SetStyle(Owner);
}

// Stops are compared in order, by colour, written value and unit. The sizes must be checked first,
// since the loop indexes both lists.
bool SameGradient(const THtGradient& A, const THtGradient& B) {
  if (A.Start != B.Start || A.Colors.size() != B.Colors.size()) return false;
  for (size_t i = 0; i < A.Colors.size(); ++i)
    if (A.Colors[i].Color != B.Colors[i].Color ||
        A.Colors[i].Pos.fValue != B.Colors[i].Pos.fValue ||
        A.Colors[i].Pos.fMUnit != B.Colors[i].Pos.fMUnit)
      return false;
  return true;
}

}  // namespace

TElementStyle::TElementStyle() {
  for (THtBorderStyle& B : Border) {
    B.Color = NoColor;
    B.Width.fValue = 3;  // "medium"
  }
  Outline.Color = NoColor;
  Outline.Width.fValue = 3;
  for (TMeasure* M : {&Left, &Top, &Right, &Bottom, &Width, &Height, &MinHeight, &MaxHeight,
                      &MinWidth, &MaxWidth}) {
    M->fValue = -1;
    M->SetAuto(true);
  }
  // Shadows, clip and transform do not exist yet, so this reaches only the built-in measures. The
  // optional ones are bound to the style by whatever creates them.
  ForAllMeasures([this](TMeasure& M) {
    M.Style = this;
    M.Reset();
  });
  SetFontPointer();
}

TElementStyle::~TElementStyle() = default;

// Same compares two styles entry by entry, so the order has to be the same for both. The number of
// entries must equal LayoutMeasureCount: a missing one would leave a null pointer at the end,
// which ForAllMeasures dereferences.
std::array<TMeasure*, TElementStyle::LayoutMeasureCount> TElementStyle::LayoutMeasures() {
  return {&Margin[0],  &Margin[1],  &Margin[2],      &Margin[3],     &Padding[0], &Padding[1],
          &Padding[2], &Padding[3], &FontSize,       &Left,          &Top,        &Right,
          &Bottom,     &Width,      &Height,         &MinHeight,     &MaxHeight,  &MinWidth,
          &MaxWidth,   &LineHeight, &BorderSpacingX, &BorderSpacingY};
}

template <class F>
void TElementStyle::ForAllMeasures(F f) {
  for (TMeasure* M : LayoutMeasures()) f(*M);
  for (THtBorderStyle& B : Border) {
    f(B.Width);
    f(B.Radius);
  }
  f(Outline.Width);
  f(TextIndent);
  f(VAlignLength);
  if (Clip)
    for (int i = 0; i < 4; ++i) f(Clip[i]);
  for (TElementShadow* S : {BoxShadow.get(), TextShadow.get()})
    if (S) {
      f(S->HOffset);
      f(S->VOffset);
      f(S->Blur);
    }
  if (Transform)
    for (TTransformItem* I :
         {&Transform->Translate, &Transform->Rotate, &Transform->Scale, &Transform->Matrix})
      for (TMeasure& M : I->Values) f(M);
}

int32_t TElementStyle::SurfaceDPI() const {
  // Without a surface the CSS reference density of 96 pixels per inch applies.
  return Surface ? Surface->DPI : 96;
}

void TElementStyle::BindMeasures() {
  // Changes the context only; cached results stay until ResetMeasures or ResetAllMeasures clears
  // them.
  ForAllMeasures([this](TMeasure& M) { M.Style = this; });
}

// ---- Applying, copying, comparing ----

void TElementStyle::ApplyValue(TCSSValue& V) {
  if (V.Value.empty()) return;  // a sequence needs at least one token
  TCSSTokenSequence TS(V.Value);
  DoApplyValue(V, TS);
}

// Takes from parent s the values that pass down. Margins, padding, borders, sizes, background and
// position are left alone. A null s or the style itself changes nothing.
void TElementStyle::inherit(TElementStyle* s) {
  if (!s || s == this) return;
  HAlign = s->HAlign;
  VAlign = s->VAlign;
  fTextColor = s->fTextColor;
  TextStyle = s->TextStyle;
  FontName = s->FontName;
  // Only the Style and Parent of this copy are used: the font size below is replaced, but must go
  // on resolving in this style's context and against its own base.
  TMeasure Keep = FontSize;
  if (s->FontSize.fMUnit == muPercent || s->FontSize.fMUnit == muEM || s->FontSize.fMUnit == muEX ||
      s->FontSize.fMUnit == muCH) {
    // The resolved size, without the zoom that is in it: this style applies its
    // own zoom when it converts the length again.
    double px = s->FontSize.GetPixels();
    // For example, a parent at 150% of 16 px with zoom 2 resolves to 48 and is stored here as 24
    // px, which a child with zoom 2 turns into 48 again. Without the division the zoom would count
    // twice.
    if (s->Zoom != 0) px /= s->Zoom;
    FontSize.Flags = TMeasureFlags();
    FontSize.fValue = static_cast<float>(px);
    FontSize.fMUnit = muPX;
  } else {
    FontSize = s->FontSize;
  }
  FontSize.Style = Keep.Style;
  FontSize.Parent = Keep.Parent;
  FontSizeFactor = s->FontSizeFactor;
  GenericMonospace = s->GenericMonospace;
  ZIndex = s->ZIndex;
  fOpacity = s->fOpacity;
  // A parent zoom of exactly 1 does not overwrite a zoom this style already has.
  if (s->Zoom != 1.0f) Zoom = s->Zoom;
  WhiteSpace = s->WhiteSpace;
  // A parent without a text shadow leaves this style's own one in place, unlike Assign, which
  // removes it.
  if (s->TextShadow) {
    if (!TextShadow) CreateTextShadow();
    CopyShadow(*TextShadow, *s->TextShadow, this);
  }
  ListStyleType = s->ListStyleType;
  LineHeight = s->LineHeight;
  if (s->LineHeight.fMUnit == muPercent || s->LineHeight.fMUnit == muEM ||
      s->LineHeight.fMUnit == muEX || s->LineHeight.fMUnit == muCH) {
    // Relative line heights inherit as the parent resolved them, not as a
    // factor of the child's own font.
    LineHeight.Flags = TMeasureFlags();
    // For example, 150% on a 20 px parent font becomes 30 px, and a child with a 40 px font still
    // gets 30 instead of 60. The parent's zoom is divided out as for the font size.
    LineHeight.fValue =
        static_cast<float>(s->LineHeight.GetPixels()) / (s->Zoom != 0 ? s->Zoom : 1);
    LineHeight.fMUnit = muPX;
  }
  Visibility = s->Visibility;
  FontFamilies = s->FontFamilies;
  CustomProperties = s->CustomProperties;
  Quotes = s->Quotes;
  TextIndent = s->TextIndent;
  SetPointers();
  // The font, zoom and bases may all differ from what the caches were made with.
  ResetAllMeasures();
  // Has to follow the reset, or a size cached under the old font or zoom could be returned.
  IntFontSize = FontSize.GetPixels();
  Direction = s->Direction;
  BorderCollapse = s->BorderCollapse;
  CaptionSide = s->CaptionSide;
  EmptyCells = s->EmptyCells;
}

void TElementStyle::Assign(TElementStyle* s) {
  if (!s || s == this) return;
  for (int i = 0; i < 4; ++i) {
    Margin[i] = s->Margin[i];
    Padding[i] = s->Padding[i];
    Border[i] = s->Border[i];
  }
  Outline = s->Outline;
  TextIndent = s->TextIndent;
  CssVAlign = s->CssVAlign;
  VAlignLength = s->VAlignLength;
  HasClip = s->HasClip;
  if (s->Clip)
    std::copy_n(s->Clip.get(), 4, OwnClip());
  else
    Clip.reset();  // the same as four 0 px edges
  Background.Assign(s->Background);
  // The sides were copied whole: taking the colour without spreading it keeps
  // sides that were given their own colours after it.
  fBorderColor = s->fBorderColor;
  fDisplay = s->fDisplay;
  Width = s->Width;
  Height = s->Height;
  MinHeight = s->MinHeight;
  MaxHeight = s->MaxHeight;
  MinWidth = s->MinWidth;
  MaxWidth = s->MaxWidth;
  Left = s->Left;
  Top = s->Top;
  Right = s->Right;
  Bottom = s->Bottom;
  Float = s->Float;
  if (s->BoxShadow) {
    if (!BoxShadow) CreateBoxShadow();
    CopyShadow(*BoxShadow, *s->BoxShadow, this);
  } else if (BoxShadow) {
    BoxShadow->Opacity = 0;  // kept, invisible, so a transition can fade it out
  }
  fPosition = s->fPosition;
  ZIndex = s->ZIndex;
  ZOrder = s->ZOrder;
  OverflowX = s->OverflowX;
  OverflowY = s->OverflowY;
  HAlign = s->HAlign;
  VAlign = s->VAlign;
  fTextColor = s->fTextColor;
  TextStyle = s->TextStyle;
  FontName = s->FontName;
  FontSize = s->FontSize;
  FontSizeFactor = s->FontSizeFactor;
  GenericMonospace = s->GenericMonospace;
  fOpacity = s->fOpacity;
  Zoom = s->Zoom;
  WhiteSpace = s->WhiteSpace;
  if (s->TextShadow) {
    if (!TextShadow) CreateTextShadow();
    CopyShadow(*TextShadow, *s->TextShadow, this);
  } else {
    // A text shadow that s does not have must not outlive the rule that set it.
    TextShadow.reset();
  }
  ListStyleType = s->ListStyleType;
  LineHeight = s->LineHeight;
  Visibility = s->Visibility;
  FontFamilies = s->FontFamilies;
  CustomProperties = s->CustomProperties;
  Generated = s->Generated;
  Quotes = s->Quotes;
  Resize = s->Resize;
  BorderCollapse = s->BorderCollapse;
  TableLayout = s->TableLayout;
  CaptionSide = s->CaptionSide;
  EmptyCells = s->EmptyCells;
  BorderSpacingX = s->BorderSpacingX;
  BorderSpacingY = s->BorderSpacingY;
  if (s->Transform) {
    if (!Transform) CreateTransform();
    Transform->Assign(*s->Transform);
  } else {
    Transform.reset();
  }
  Direction = s->Direction;
  PageBreakBefore = s->PageBreakBefore;
  PageBreakAfter = s->PageBreakAfter;
  PageBreakInside = s->PageBreakInside;
  // The copied measures still name s as their context and carry its caches.
  ForAllMeasures([this](TMeasure& M) {
    M.Style = this;
    M.Reset();
  });
}

namespace {

// What Assign takes of a measure: the value as written, its unit and flags.
bool SameWritten(const TMeasure& A, const TMeasure& B) {
  // Style, Parent and the cached result are left out, so measures of different elements can match
  // even where they resolve to different pixels.
  return A.fValue == B.fValue && A.fMUnit == B.fMUnit && A.Flags == B.Flags;
}

bool SameWritten(const TMeasure* A, const TMeasure* B, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i)
    if (!SameWritten(A[i], B[i])) return false;
  return true;
}

// The clip edges, or four 0 px edges where a style has none.
const TMeasure* ClipEdges(const TElementStyle& S) {
  // Shared by all callers and handed out as const, so it keeps its 0 px edges.
  static const TMeasure None[4];
  return S.Clip ? S.Clip.get() : None;
}

bool SameSide(const THtBorderStyle& A, const THtBorderStyle& B) {
  // CurrentColor counts too: two sides of equal colour part as soon as ResolveCurrentColor runs
  // with different text colours.
  return A.Style == B.Style && A.Color == B.Color && A.CurrentColor == B.CurrentColor &&
         SameWritten(A.Width, B.Width) && SameWritten(A.Radius, B.Radius);
}

// fImage and HI are not compared, because Assign on a background does not copy them either.
bool SameCopiedBackground(const TElementBackground& A, const TElementBackground& B) {
  if (A.Color != B.Color || A.Image != B.Image || A.BgRepeat != B.BgRepeat ||
      A.Origin != B.Origin || A.Attachment != B.Attachment || A.Blur != B.Blur ||
      !SameWritten(A.PosX, B.PosX) || !SameWritten(A.PosY, B.PosY) ||
      A.Gradient.Start != B.Gradient.Start || A.Gradient.Colors.size() != B.Gradient.Colors.size())
    return false;
  for (size_t i = 0; i < A.Gradient.Colors.size(); ++i)
    if (A.Gradient.Colors[i].Color != B.Gradient.Colors[i].Color ||
        !SameWritten(A.Gradient.Colors[i].Pos, B.Gradient.Colors[i].Pos))
      return false;
  return true;
}

bool SameCopiedShadow(const TElementShadow* A, const TElementShadow* B) {
  // Reached when at least one is missing: two missing shadows are equal, one missing is a
  // difference.
  if (!A || !B) return A == B;
  return SameWritten(A->HOffset, B->HOffset) && SameWritten(A->VOffset, B->VOffset) &&
         SameWritten(A->Blur, B->Blur) && A->Color == B->Color && A->Opacity == B->Opacity;
}

bool SameCopiedTransform(const TTransform* A, const TTransform* B) {
  if (!A || !B) return A == B;
  const TTransformItem* IA[] = {&A->Translate, &A->Rotate, &A->Scale, &A->Matrix};
  const TTransformItem* IB[] = {&B->Translate, &B->Rotate, &B->Scale, &B->Matrix};
  for (int i = 0; i < 4; ++i) {
    // Equal sizes are required before the inner loop, which uses the index of one list for both.
    if (IA[i]->TransformType != IB[i]->TransformType ||
        IA[i]->Values.size() != IB[i]->Values.size())
      return false;
    for (size_t v = 0; v < IA[i]->Values.size(); ++v)
      if (!SameWritten(IA[i]->Values[v], IB[i]->Values[v])) return false;
  }
  return true;
}

}  // namespace

// Field for field what Assign copies: a field added there must be added here,
// or elements that differ in it would share one base.
bool TElementStyle::SameAsCopy(const TElementStyle& s) const {
  if (&s == this) return true;
  // What sets neighbouring elements apart most often (a bold, italic,
  // coloured or monospace run among plain ones, cells aligned otherwise)
  // first: most comparisons fail.
  if (fTextColor != s.fTextColor || TextStyle != s.TextStyle || fDisplay != s.fDisplay ||
      HAlign != s.HAlign || FontName != s.FontName)
    return false;
  for (int i = 0; i < 4; ++i)
    if (!SameSide(Border[i], s.Border[i])) return false;
  if (!SameWritten(Margin, s.Margin, 4) || !SameWritten(Padding, s.Padding, 4) ||
      !SameWritten(ClipEdges(*this), ClipEdges(s), 4) || !SameSide(Outline, s.Outline) ||
      !SameWritten(TextIndent, s.TextIndent) || HasClip != s.HasClip || CssVAlign != s.CssVAlign ||
      !SameWritten(VAlignLength, s.VAlignLength) || !SameCopiedBackground(Background, s.Background))
    return false;
  const TMeasure* Mine[] = {
      &Width, &Height, &MinHeight, &MaxHeight, &MinWidth,   &MaxWidth,       &Left,
      &Top,   &Right,  &Bottom,    &FontSize,  &LineHeight, &BorderSpacingX, &BorderSpacingY};
  const TMeasure* Theirs[] = {&s.Width,          &s.Height,        &s.MinHeight, &s.MaxHeight,
                              &s.MinWidth,       &s.MaxWidth,      &s.Left,      &s.Top,
                              &s.Right,          &s.Bottom,        &s.FontSize,  &s.LineHeight,
                              &s.BorderSpacingX, &s.BorderSpacingY};
  for (size_t i = 0; i < std::size(Mine); ++i)
    if (!SameWritten(*Mine[i], *Theirs[i])) return false;
  return fBorderColor == s.fBorderColor && Float == s.Float &&
         SameCopiedShadow(BoxShadow.get(), s.BoxShadow.get()) && fPosition == s.fPosition &&
         ZIndex == s.ZIndex && ZOrder == s.ZOrder && OverflowX == s.OverflowX &&
         OverflowY == s.OverflowY && HAlign == s.HAlign && VAlign == s.VAlign &&
         fOpacity == s.fOpacity && Zoom == s.Zoom && WhiteSpace == s.WhiteSpace &&
         SameCopiedShadow(TextShadow.get(), s.TextShadow.get()) &&
         ListStyleType == s.ListStyleType && Visibility == s.Visibility &&
         FontFamilies == s.FontFamilies && CustomProperties == s.CustomProperties &&
         Generated == s.Generated && Quotes == s.Quotes && Resize == s.Resize &&
         BorderCollapse == s.BorderCollapse && TableLayout == s.TableLayout &&
         CaptionSide == s.CaptionSide && EmptyCells == s.EmptyCells &&
         SameCopiedTransform(Transform.get(), s.Transform.get()) && Direction == s.Direction &&
         PageBreakBefore == s.PageBreakBefore && PageBreakAfter == s.PageBreakAfter &&
         PageBreakInside == s.PageBreakInside;
}

// Mixes a selection of the values that SameAsCopy compares, so different styles may get the same
// hash and a full comparison is still needed. Mix in nothing that SameAsCopy ignores, or styles it
// calls equal would hash apart.
size_t TElementStyle::CopyHash() const {
  size_t h = std::hash<std::u16string>()(FontName);
  // The multiplication after each xor makes the result depend on the order of the values, so
  // swapping width and height changes the hash.
  auto Mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  // Each value is shifted to a byte position of its own. The casts to 64 bits are needed for the
  // shifts by 32 and 40, which a 32-bit int cannot hold.
  Mix(fDisplay | Float << 8 | fPosition << 16 | static_cast<uint64_t>(TextStyle.Bits) << 24 |
      static_cast<uint64_t>(WhiteSpace) << 32 | static_cast<uint64_t>(HAlign) << 40);
  Mix(fTextColor | static_cast<uint64_t>(Background.Color) << 32);
  for (const TMeasure* M : {&FontSize, &Width, &Height, &Margin[0], &Margin[1], &Margin[2],
                            &Margin[3], &Padding[0], &Padding[3]})
    Mix(std::bit_cast<uint32_t>(M->fValue) | static_cast<uint64_t>(M->fMUnit) << 32);
  return h;
}

bool TElementStyle::Shareable() const {
  // A transition, a kept previous style or a style counter belongs to one
  // element's history. Layout writes into the styles of placed and floating
  // boxes, of boxes centred by auto margins, of inline tables and of
  // collapsed tables; the boxes around hold on to such a style while the box
  // is laid out, so those are never shared at all. The cells of a collapsed
  // table are written before any of them is laid out, and cells that take
  // the same lines share the written style again (table layout).
  if (typeid(*this) != typeid(TElementStyle) || Transitions || Old || StyleCounter != 0)
    return false;
  if (fPosition != epStatic && fPosition != epRelative) return false;
  if (Float == fLeft || Float == fRight || Margin[1].GetAuto() || Margin[3].GetAuto()) return false;
  const bool collapsedTable = BorderCollapse == bcCollapse && fDisplay == dsTable;
  return fDisplay != dsInlineTable && !collapsedTable;
}

bool TElementStyle::SameForSharing(const TElementStyle& s, bool AcrossContainers) const {
  if (&s == this) return true;
  if (!Shareable() || !s.Shareable()) return false;
  if (IntFontSize != s.IntFontSize || Clear != s.Clear || ElementCursor != s.ElementCursor ||
      Draggable != s.Draggable || CurrentPC != s.CurrentPC || Surface != s.Surface ||
      fBase != s.fBase || RunningBlock != s.RunningBlock || !SameAsCopy(s))
    return false;
  // The same percentage bases: the measures of both run in the same order.
  // A style with more measures than a plain box has (a long transform) is
  // not worth the comparison.
  std::array<const TMeasure*, 48> Mine;
  size_t n = 0;
  const_cast<TElementStyle*>(this)->ForAllMeasures([&](TMeasure& M) {
    if (n < Mine.size()) Mine[n] = &M;
    ++n;
  });
  if (n > Mine.size()) return false;
  size_t i = 0;
  bool Same = true;
  const_cast<TElementStyle&>(s).ForAllMeasures([&](TMeasure& M) {
    Same = Same && i < n &&
           (Mine[i]->Parent == M.Parent ||
            (AcrossContainers && M.fMUnit != muPercent && Mine[i]->fMUnit != muPercent));
    ++i;
  });
  return Same && i == n;
}

void TElementStyle::CopyShared(const TElementStyle& s, TElement* E) {
  TElementStyle& From = const_cast<TElementStyle&>(s);
  fElement = E;
  Surface = s.Surface;
  Assign(&From);
  // Assign takes what CSS sets; the rest of the state is the element's too.
  IntFontSize = s.IntFontSize;
  Clear = s.Clear;
  ElementCursor = s.ElementCursor;
  Draggable = s.Draggable;
  CurrentPC = s.CurrentPC;
  StyleCounter = s.StyleCounter;
  RunningBlock = s.RunningBlock;
  fBase = s.fBase;
  Background.fImage = s.Background.fImage;
  Background.HI = s.Background.HI;
  // The same bases, which Assign keeps only for the measures it copies whole.
  // A plain style has fewer measures than the buffer holds, so a copy (one per
  // element that held a shared style into its cascade) allocates nothing here.
  std::array<int32_t*, 48> Fixed;
  std::vector<int32_t*> More;
  size_t n = 0;
  From.ForAllMeasures([&](TMeasure& M) {
    if (n < Fixed.size())
      Fixed[n] = M.Parent;
    else
      More.push_back(M.Parent);
    ++n;
  });
  size_t i = 0;
  ForAllMeasures([&](TMeasure& M) {
    if (i < n) M.Parent = i < Fixed.size() ? Fixed[i] : More[i - Fixed.size()];
    ++i;
  });
}

// Drops the pointers to the element, the surface and the percentage bases, so the style no longer
// reads through them.
void TElementStyle::DetachFromTree() {
  fElement = nullptr;
  Surface = nullptr;
  ForAllMeasures([](TMeasure& M) { M.Parent = nullptr; });
  // Must follow the loop, which would wipe any base set before it.
  SetFontPointer();
}

bool TElementStyle::Same(TElementStyle* S, bool Layout) {
  if (!S) return false;
  if (Layout) {
    auto A = LayoutMeasures(), B = S->LayoutMeasures();
    for (int32_t i = 0; i < LayoutMeasureCount; ++i)
      if (A[i]->fValue != B[i]->fValue) return false;
    for (int i = 0; i < 4; ++i)
      if (Border[i].Style != S->Border[i].Style ||
          Border[i].Width.fValue != S->Border[i].Width.fValue)
        return false;
    return BorderCollapse == S->BorderCollapse && TableLayout == S->TableLayout &&
           CaptionSide == S->CaptionSide && HAlign == S->HAlign && VAlign == S->VAlign &&
           CssVAlign == S->CssVAlign && VAlignLength.fValue == S->VAlignLength.fValue &&
           fDisplay == S->fDisplay && Float == S->Float && fPosition == S->fPosition &&
           ZIndex == S->ZIndex && Clear == S->Clear && TextStyle == S->TextStyle &&
           OverflowX == S->OverflowX && OverflowY == S->OverflowY && Zoom == S->Zoom &&
           StyleCounter == S->StyleCounter && ListStyleType == S->ListStyleType &&
           WhiteSpace == S->WhiteSpace && FontName == S->FontName &&
           FontFamilies == S->FontFamilies;
  }
  if (ElementCursor != S->ElementCursor || fTextColor != S->fTextColor ||
      fBorderColor != S->fBorderColor || fOpacity != S->fOpacity || Visibility != S->Visibility ||
      EmptyCells != S->EmptyCells)
    return false;
  if (!SameGradient(Background.Gradient, S->Background.Gradient) ||
      Background.Image != S->Background.Image || Background.Color != S->Background.Color)
    return false;
  if (BoxShadow || S->BoxShadow) {
    if (!BoxShadow || !S->BoxShadow || !BoxShadow->Same(S->BoxShadow.get())) return false;
  }
  for (int i = 0; i < 4; ++i)
    if (Border[i].Color != S->Border[i].Color || Border[i].Style != S->Border[i].Style)
      return false;
  if (Outline.Style != S->Outline.Style || Outline.Color != S->Outline.Color ||
      Outline.Width.fValue != S->Outline.Width.fValue)
    return false;
  if (TextShadow || S->TextShadow) {
    if (!TextShadow || !S->TextShadow || !TextShadow->Same(S->TextShadow.get())) return false;
  }
  if (Transform || S->Transform) {
    if (!Transform || !S->Transform || !Transform->Same(S->Transform.get())) return false;
    const auto& a = Transform->Translate.Values;
    const auto& b = S->Transform->Translate.Values;
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const TMeasure& x, const TMeasure& y) { return x.fValue == y.fValue; }))
      return false;
  }
  return true;
}

// ---- Caches, zoom, opacity ----

void TElementStyle::ResetMeasures() {
  // Covers the layout measures only; border widths, radii, shadow and transform values keep their
  // caches. After a change of font or zoom, ResetAllMeasures is the one to call, as inherit does.
  for (TMeasure* M : LayoutMeasures()) M->Reset();
}

void TElementStyle::ResetAllMeasures() {
  ForAllMeasures([](TMeasure& M) { M.Reset(); });
}

// ---- Borders ----

void TElementStyle::SetBorderColor(uint32_t c) {
  // A colour of 0 is recorded but not spread, so the sides keep theirs.
  fBorderColor = c;
  if (c != 0)
    for (THtBorderStyle& B : Border) B.Color = c;
}

void TElementStyle::SetSolidBorder(int32_t AWidth, uint32_t AColor) {
  for (THtBorderStyle& B : Border) {
    B.Width.SetPixels(AWidth);
    B.Color = AColor;
    // Otherwise the next ResolveCurrentColor would replace AColor by the text colour.
    B.CurrentColor = false;
    B.Style = lsSolid;
  }
}

// Needs the final text colour. The flags stay set, so it can run again after that colour changes.
void TElementStyle::ResolveCurrentColor() {
  for (THtBorderStyle& B : Border)
    if (B.CurrentColor) B.Color = fTextColor;
  if (Outline.CurrentColor) Outline.Color = fTextColor;
}

bool TElementStyle::BorderPresent() const {
  // Per side: every side starts "medium" wide, so a width alone says nothing.
  for (const THtBorderStyle& B : Border)
    if (B.Style != lsNone && B.Style != lsHidden && B.Width.fValue > 0 && !B.Width.GetAuto())
      return true;
  return false;
}

bool TElementStyle::BorderOneStyle() const {
  // Comparing sides 1 to 3 with side 0 is enough to show that all four agree. Radii are not looked
  // at; BorderOneRadius tests those.
  for (int i = 1; i < 4; ++i)
    if (Border[i].Color != Border[0].Color || Border[i].Style != Border[0].Style ||
        Border[i].Width.fValue != Border[0].Width.fValue)
      return false;
  return true;
}

bool TElementStyle::BorderOneRadius(int32_t a) {
  // Compares resolved pixels, so a radius of 1em at a 16 px font equals one of 16px.
  for (THtBorderStyle& B : Border)
    if (B.Radius.GetPixels() != a) return false;
  return true;
}

int32_t TElementStyle::MaxBorderRadius() {
  int32_t r = Border[0].Radius.GetPixels();
  for (int i = 1; i < 4; ++i) r = std::max(r, Border[i].Radius.GetPixels());
  return r;
}

// ---- Shadows and transform ----

bool TElementStyle::NoShadow() const {
  // A shadow kept by Assign at opacity 0 still counts as present while an offset or its blur is
  // not 0.
  return !BoxShadow || BoxShadow->NoShadow();
}

// Replaces and frees an existing shadow, so pointers to the old one become invalid; inherit and
// Assign therefore create a shadow or transform only where none exists. The style owns the result.
TElementShadow* TElementStyle::CreateBoxShadow() {
  BoxShadow = std::make_unique<TElementShadow>(this);
  return BoxShadow.get();
}

TElementShadow* TElementStyle::CreateTextShadow() {
  TextShadow = std::make_unique<TElementShadow>(this);
  return TextShadow.get();
}

TTransform* TElementStyle::CreateTransform() {
  Transform = std::make_unique<TTransform>(this);
  return Transform.get();
}

// Returns the four clip edges, creating them as 0 px on first use; later calls return the same
// array. They are bound here because the constructor's walk ran before they existed. HasClip is
// left to the caller.
TMeasure* TElementStyle::OwnClip() {
  if (!Clip) {
    Clip = std::make_unique<TMeasure[]>(4);
    for (int i = 0; i < 4; ++i) {
      Clip[i].Style = this;
      Clip[i].Reset();
    }
  }
  return Clip.get();
}

// ---- Base and previous styles, transitions, pseudo-classes ----

void TElementStyle::AddTransition(TCSSTokenSequence& TS) {
  if (!TS.T) return;
  // Taken before the loop below moves on to the duration. Lower case makes names that differ only
  // in case share one entry.
  std::u16string Name = AsciiLower(TS.T->Name);
  while (TS.T && TS.T->CType != ctDimension) TS.Next(1);
  // A value without a duration adds no entry.
  if (!TS.T) return;
  // Stored in milliseconds: 0.3s becomes 300 and 200ms stays 200.
  double v = TS.T->MUnit == muS ? static_cast<double>(TS.T->AsFloat) * 1000 : TS.T->AsFloat;
  // Rounding removes float noise such as 300.00001. The limits turn a negative time into 0 and 15s
  // into 10000.
  v = std::clamp(std::nearbyint(v), 0.0, 10000.0);
  if (!Transitions) {
    Transitions = std::make_unique<TFastStringList>();
    Transitions->fOwnsObjects = true;
    Transitions->SetSorted(true);
  }
  int32_t Index;
  if (Transitions->Find(Name, Index)) return;  // an existing entry keeps its time
  // Created only after the search has failed, so the early return above has nothing to free. The
  // list is set to own its objects.
  auto* T = new TTransition();
  T->Time = static_cast<int32_t>(v);
  Transitions->AddObject(Name, T);
}

void TElementStyle::ApplyTransitions() {
  // Needs a previous style to start from and an installed handler, and skips paged surfaces. A
  // style without a surface still goes ahead.
  if (!Old || (Surface && Surface->Paged()) || !TransitionHandler) return;
  TransitionHandler(*this);
}

// ---- Attribute helpers ----

THAlign DecodeAlign(std::u16string_view s) {
  if (s.empty() || s == u"none") return thLeftJustify;
  // An explicit inherit keeps the inherited alignment instead of forcing left.
  if (SameTextAscii(s, u"inherit")) return thInherit;
  // Only the first letter decides, in either case: "Right" and "r" give the same, and "middle"
  // falls to left. The test for inherit has to come first, as its letter would also end up at
  // left.
  switch (AsciiLowerChar(s[0])) {
    case u'c':
      return thCenter;
    case u'j':
      return thJustify;
    case u'r':
      return thRightJustify;
    default:
      return thLeftJustify;
  }
}

int32_t DecodeFontSize(std::u16string_view s) {
  int32_t n = 0;
  // Only the last letter is tested, then two characters are cut off; the length check keeps that
  // subtraction from wrapping around.
  if (s.size() >= 2 && s.back() == u't') {
    // "12pt": the size in points, kept as it is.
    if (!TryStrToInt(s.substr(0, s.size() - 2), n) || n < 0) return 10;
    return n;
  }
  if (!TryStrToInt(s, n) || n < 0) return 10;
  static constexpr int32_t HtmlSizes[7] = {10, 12, 14, 18, 22, 26, 36};
  // Sizes 1 to 7 are looked up, so "3" gives 14 while "3pt" gave 3 above. Numbers outside that
  // range, such as 0 or 20, are returned unchanged.
  if (n >= 1 && n <= 7) return HtmlSizes[n - 1];
  return n;
}
