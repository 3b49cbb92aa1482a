// The members of the computed style that read the element tree: the percentage
// bases and font-size parent taken from the element and its container, the
// document surface, inherited alignment, zoom and opacity pushed down to
// descendants, and the base/old copies made with the element's style class.
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/style/element_style.h"
#include "graphics/surface.h"
#include "utils/str_utils.h"

namespace {

// Percentage base of a font size that has no parent element above it. Only
// read through TMeasure::Parent, never written.
int32_t InitialFontBase = InitialFontPixels;

}  // namespace

// ---- Tree context ----

void TElementStyle::SetFontPointer() {
  TElement* P = fElement ? fElement->GetParentElement() : nullptr;
  // A root font size in % refers to the initial size: pointing it at its own
  // IntFontSize would shrink or grow it on every recomputation.
  FontSize.Parent =
      (P && P->fStyle && P->fStyle != this) ? &P->fStyle->IntFontSize : &InitialFontBase;
}

void TElementStyle::SetPointers() {
  BindMeasures();
  if (!fElement) {
    SetFontPointer();
    return;
  }
  THtDocument* D = fElement->GetDocument();
  if (D && D->Surface) Surface = D->Surface.get();
  SetFontPointer();
  TElement* C = fPosition == epAbsolute ? fElement->AbsoluteParent() : fElement->Container;
  if (C) {
    Left.Parent = &C->CalcWidth;
    Right.Parent = &C->CalcWidth;
    // Vertical offsets in % are of the containing block's height.
    Top.Parent = &C->InnerHeight;
    Bottom.Parent = &C->InnerHeight;
  }
}

void TElementStyle::SetElement(TElement* E) {
  fElement = E;
  SetFontPointer();
  TElement* C = E ? E->Container : nullptr;
  if (!C) return;
  for (TMeasure* M :
       {&Margin[1], &Margin[3], &Padding[1], &Padding[3], &Width, &MinWidth, &MaxWidth})
    M->Parent = &C->InnerWidth;
  // Vertical percentages are relative to the container's height here.
  for (TMeasure* M :
       {&Margin[0], &Margin[2], &Padding[0], &Padding[2], &Height, &MinHeight, &MaxHeight})
    M->Parent = &C->InnerHeight;
}

void TElementStyle::FitFontToFamily() {
  if (FontSizeFactor <= 0) return;
  THtDocument* D = fElement ? fElement->GetDocument() : nullptr;
  if (!D || !D->Standards()) return;
  const float Px = FontSizeFactor *
                   static_cast<float>(GenericMonospace ? MonospaceMediumPixels : InitialFontPixels);
  if (FontSize.fMUnit == muPX && FontSize.fValue == Px && !FontSize.GetAuto()) return;
  FontSize.Flags = TMeasureFlags();
  FontSize.fMUnit = muPX;
  FontSize.fValue = Px;
  // Ems of the other lengths follow the new size.
  ResetAllMeasures();
  IntFontSize = FontSize.GetPixels();
}

TElementStyle* TElementStyle::ParentStyle() const {
  TElement* P = fElement ? fElement->GetParentElement() : nullptr;
  return (P && P->fStyle != this) ? P->fStyle : nullptr;
}

TElementStyle* TElementStyle::RootStyle() const {
  THtDocument* D = fElement ? fElement->GetDocument() : nullptr;
  return D ? D->fStyle : nullptr;
}

TRect TElementStyle::ViewRect() const {
  THtDocument* D = fElement ? fElement->GetDocument() : nullptr;
  return D ? D->DrawRect : TRect{};
}

namespace {
struct TAlignMemory {
  int32_t Depth = 0;
  uint32_t Stamp = 0;  // of the outermost open scope; 0 while none is
  uint32_t Last = 0;
};
thread_local TAlignMemory AlignMemory;
}  // namespace

TAlignScope::TAlignScope() {
  if (AlignMemory.Depth++ == 0) AlignMemory.Stamp = ++AlignMemory.Last;
}

TAlignScope::~TAlignScope() {
  if (--AlignMemory.Depth == 0) AlignMemory.Stamp = 0;
}

namespace {

// The first HAlign other than thInherit on E and its ancestors (thInherit if
// none). Inside a scope every style passed on the way remembers the answer,
// so the next walk through it stops there.
THAlign InheritedAlign(TElement* E) {
  const uint32_t Stamp = AlignMemory.Stamp;
  thread_local std::vector<const TElementStyle*> Passed;
  Passed.clear();
  THAlign a = thInherit;
  for (; E; E = E->GetParentElement()) {
    const TElementStyle* S = E->fStyle;
    if (!S) continue;
    if (S->HAlign != thInherit) {
      a = S->HAlign;
      break;
    }
    if (Stamp == 0) continue;
    if (S->fAlignStamp == Stamp) {
      a = S->fAlignMemo;
      break;
    }
    Passed.push_back(S);
  }
  for (const TElementStyle* S : Passed) {
    S->fAlignMemo = a;
    S->fAlignStamp = Stamp;
  }
  return a;
}

}  // namespace

THAlign TElementStyle::GetAlign() const {
  THAlign a = HAlign;
  if (a == thInherit) a = InheritedAlign(fElement ? fElement->GetParentElement() : nullptr);
  if (a == thInherit) a = thLeftJustify;
  if (Direction == cdRTL) {
    if (a == thLeftJustify)
      a = thRightJustify;
    else if (a == thRightJustify)
      a = thLeftJustify;
  }
  return a;
}

namespace {
// Calls f with the style of every child element that owns its style object,
// made the child's alone first: a style shared between siblings reaches the
// children of one of them only.
template <class F>
void ForOwnChildStyles(TElementStyle* S, F f) {
  if (!S->fElement || S->fElement->GetCount() == 0) return;
  TElementList* L = S->fElement->GetElements();
  for (int32_t i = 0; i < L->Count(); ++i) {
    TElement* C = L->GetElement(i);
    if (C && C->fStyle && C->fStyle != S) f(C->WritableStyle());
  }
}
}  // namespace

void TElementStyle::SetZoom(float z) {
  Zoom = z;
  ResetAllMeasures();
  IntFontSize = FontSize.GetPixels();
  ForOwnChildStyles(this, [z](TElementStyle* C) { C->SetZoom(z); });
}

void TElementStyle::SetOpacity(float o) {
  fOpacity = o;
  ForOwnChildStyles(this, [o](TElementStyle* C) { C->SetOpacity(o); });
}

// ---- Base and previous styles, pseudo-classes ----

namespace {
TElementStyle* NewStyleFor(TElement* E) {
  TElementStyleClass C = E ? E->GetStyleClass() : nullptr;
  return C ? C() : new TElementStyle();
}

// A copy of S made with its element's style class; it resolves its lengths in
// the same element's context.
std::shared_ptr<TElementStyle> OwnCopy(TElementStyle& S, TElementStyle& From) {
  std::shared_ptr<TElementStyle> Copy(NewStyleFor(S.fElement));
  Copy->fElement = S.fElement;
  Copy->Surface = S.Surface;
  Copy->Assign(&From);
  return Copy;
}

// Exchanges the values of two measures, each keeping its links to its own
// style and base.
void SwapValue(TMeasure& A, TMeasure& B) {
  std::swap(A.fValue, B.fValue);
  std::swap(A.fMUnit, B.fMUnit);
  std::swap(A.Flags, B.Flags);
  std::swap(A.xPixels, B.xPixels);
}

// Exchanges what inherit() takes from every parent, whatever the element
// declares: in a base these are the parent's at the time, which the next
// restyle replaces with the parent's of then. Left out are the layer (a
// dragged box raises its base's), and the zoom and text shadow, which only
// some parents hand down.
void SwapInherited(TElementStyle& A, TElementStyle& B) {
  using std::swap;
  swap(A.HAlign, B.HAlign);
  swap(A.VAlign, B.VAlign);
  swap(A.fTextColor, B.fTextColor);
  swap(A.TextStyle, B.TextStyle);
  swap(A.FontName, B.FontName);
  swap(A.FontFamilies, B.FontFamilies);
  SwapValue(A.FontSize, B.FontSize);
  SwapValue(A.LineHeight, B.LineHeight);
  SwapValue(A.TextIndent, B.TextIndent);
  swap(A.FontSizeFactor, B.FontSizeFactor);
  swap(A.GenericMonospace, B.GenericMonospace);
  swap(A.fOpacity, B.fOpacity);
  swap(A.WhiteSpace, B.WhiteSpace);
  swap(A.ListStyleType, B.ListStyleType);
  swap(A.Visibility, B.Visibility);
  swap(A.CustomProperties, B.CustomProperties);
  swap(A.Quotes, B.Quotes);
  swap(A.Direction, B.Direction);
  swap(A.BorderCollapse, B.BorderCollapse);
  swap(A.CaptionSide, B.CaptionSide);
  swap(A.EmptyCells, B.EmptyCells);
}

}  // namespace

void TElementStyle::SaveBaseStyle() {
  if (fBase) return;
  THtDocument* D = fElement ? fElement->GetDocument() : nullptr;
  // Styles of other classes carry fields of their own that the comparison does
  // not know; the document's own style is written by layout.
  if (!D || D == fElement || typeid(*this) != typeid(TElementStyle)) {
    fBase = OwnCopy(*this, *this);
    return;
  }
  // Under a parent every restyle inherits again on top of the base, so the
  // base shared holds the initial values there: elements alike under
  // different parents share one.
  const TElement* P = fElement->GetParentElement();
  if (!P || !P->fStyle || P->fStyle == this) {
    fBase = D->BaseStyles.Share(*this);
    return;
  }
  static thread_local TElementStyle Initial;
  SwapInherited(*this, Initial);
  fBase = D->BaseStyles.Share(*this);
  SwapInherited(*this, Initial);
}

TElementStyle* TElementStyle::OwnBase() {
  if (!fBase)
    fBase = OwnCopy(*this, *this);
  else if (fBase.use_count() > 1)
    fBase = OwnCopy(*this, *fBase);
  return fBase.get();
}

void TElementStyle::ReleaseOldStyle() {
  // A fresh copy compares like the kept one, except in the style counter that
  // Assign does not copy and in a box shadow kept invisible for its fade-out.
  if (Old && !Transitions && StyleCounter == 0 && !Old->BoxShadow) Old.reset();
}

void TElementStyle::SaveOldStyle() {
  if (!Old) Old.reset(NewStyleFor(fElement));
  Old->fElement = fElement;
  Old->Surface = Surface;
  Old->Assign(this);
}

bool TElementStyle::ApplyPseudoClass(TCSSPseudoClass PClass, bool Add) {
  TCSSPseudoClasses Before = CurrentPC;
  if (Add)
    CurrentPC.Include(PClass);
  else
    CurrentPC.Exclude(PClass);
  if (CurrentPC == Before) return false;
  if (fElement) fElement->fStyleCalculated = false;
  return true;
}

// ---- Declarations that read the tree ----

uint32_t TElementStyle::InheritedTextColor() const {
  TElement* P = fElement ? fElement->GetParentElement() : nullptr;
  return (P && P->fStyle) ? P->fStyle->fTextColor : 0xFF000000u;
}

void TElementStyle::NoteCounters() {
  THtDocument* D = fElement ? fElement->GetDocument() : nullptr;
  if (D) D->UsesCounters = true;
}

void TElementStyle::SetGeneratedContent(std::u16string s) {
  THtDocument* D = fElement ? fElement->GetDocument() : nullptr;
  s = ReplaceStr(s, u"counter(page)", IntToStr((D ? D->Page : 0) + 1));
  if (fElement) fElement->SetContent(s);
}
