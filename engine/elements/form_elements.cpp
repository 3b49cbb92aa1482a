#include "engine/elements/form_elements.h"

#include "engine/dom/document.h"
#include "graphics/color.h"
#include "graphics/font_cache.h"
#include "graphics/gp_graphics.h"
#include "graphics/surface.h"
#include "utils/str_utils.h"

namespace {

constexpr int32_t CheckBoxSide = 16;  // side of a check box at zoom 1
constexpr int32_t LegendInset = 10;   // legend start from the field set's left
constexpr int32_t LegendLift = 10;    // legend top above the top border line

constexpr int32_t FieldInset = 3;  // between a field's frame and its text
constexpr uint32_t FieldFill = 0xFFFFFFFF;
constexpr uint32_t ButtonFill = 0xFFEFEFEF;
constexpr uint32_t FrameColor = 0xFF767676;

TInputType InputTypeOf(const std::u16string& Type) {
  const std::u16string t = AsciiLower(Trim(Type));
  if (t.empty() || t == u"checkbox" || t == u"radio") return itCheck;
  if (t == u"hidden") return itHidden;
  if (t == u"submit" || t == u"reset" || t == u"button" || t == u"image") return itButton;
  return itField;
}

// The face a field or button writes in: the element's own, without lines.
TGPHtmlFont* BoxFontOf(TElement* E, TSurface* Surf) {
  TFontStyles Style = E->fStyle->TextStyle;
  Style.Exclude(fsUnderline);
  Style.Exclude(fsStrikeOut);
  return Surf->FontCache->GetFont(E->fStyle->FontLookupName(), E->fStyle->FontSize.GetPixels(),
                                  Style);
}

bool Hits(TElement* E, int32_t X, int32_t Y) {
  // The generic hit test answers for elements once pointer handling has one;
  // the element's own boxes answer until then.
  return E->HitTest(X, Y) || HitsElementBox(E, X, Y);
}

}  // namespace

bool HitsElementBox(TElement* E, int32_t X, int32_t Y) {
  if (!E->fStyle || E->fStyle->fDisplay == dsNone) return false;
  const int32_t Lines = E->fStyle->fDisplay == dsInline && !E->SelfRects.empty()
                            ? static_cast<int32_t>(E->SelfRects.size())
                            : 1;
  const int32_t x = X - E->GetRealLeft(), y = Y - E->GetRealTop();
  for (int32_t i = 0; i < Lines; ++i) {
    const TRect R = E->Rects(i);
    if (x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom) return true;
  }
  return false;
}

// ---- Check box ----

void TInputElement::CalcInnerElements() {
  const float Zoom = fStyle ? fStyle->Zoom : 1.0f;
  if (InpuType == itCheck || !fStyle) {
    const int32_t Side = RoundToInt(CheckBoxSide * static_cast<double>(Zoom));
    ContentWidth = ContentHeight = Side;
  } else if (InpuType == itHidden) {
    ContentWidth = ContentHeight = 0;
  } else {
    const int32_t Em = fStyle->FontSize.GetPixels();
    ContentHeight = RoundToInt(Em * 1.25) + 2 * FieldInset;
    if (InpuType == itField) {
      int32_t Chars = StrToIntDef(Trim(GetAttr(u"size")), 20);
      if (Chars <= 0) Chars = 20;
      ContentWidth = RoundToInt(Chars * Em * 0.5) + 2 * FieldInset;
    } else {
      THtDocument* Doc = GetDocument();
      TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
      const float TextW = Surf && Surf->FontCache
                              ? Surf->TextWidth(ShownText(), BoxFontOf(this, Surf))
                              : ShownText().size() * Em * 0.5f;
      ContentWidth = RoundToInt(TextW) + 4 * FieldInset;
    }
    if (!fStyle->Width.GetAuto() && fStyle->Width.GetPixels() > 0)
      ContentWidth = fStyle->Width.GetPixels();
    if (!fStyle->Height.GetAuto() && fStyle->Height.GetPixels() > 0)
      ContentHeight = fStyle->Height.GetPixels();
  }
  CalcWidth = ContentWidth;
  CalcHeight = ContentHeight;
}

void TInputElement::DrawInnerElements(TCanvas* Canvas, TFlow*, int32_t ZIndex) {
  if (!fStyle || fStyle->ZIndex != ZIndex || fStyle->fOpacity == 0) return;
  if (InpuType == itHidden || fStyle->Visibility != viVisible) return;
  const int32_t L = GetRealLeft() + InnerRect.Left, T = GetRealTop() + InnerRect.Top;
  if (InpuType == itCheck)
    DrawCheck(Canvas, SRect(L, T, L + ContentWidth, T + ContentWidth));
  else
    DrawBox(SRect(L, T, L + ContentWidth, T + ContentHeight));
}

std::u16string TInputElement::ShownText() const {
  std::u16string s = GetAttr(u"value");
  const std::u16string type = AsciiLower(Trim(GetAttr(u"type")));
  if (type == u"password") return std::u16string(s.size(), u'\u2022');
  if (!s.empty() || InpuType != itButton) return s;
  return type == u"reset" ? u"Reset" : type == u"submit" ? u"Submit" : u"";
}

void TInputElement::DrawBox(const TRect& R) {
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  if (!Surf || !Surf->G) return;
  const float Opacity = fStyle->fOpacity;
  const TRectF Box = MakeRect(R);
  Surf->G->FillRectangle(TBrush(AddOpacity(InpuType == itButton ? ButtonFill : FieldFill, Opacity)),
                         Box);
  Surf->G->DrawRectangle(TStrokeBrush(AddOpacity(FrameColor, Opacity), 1), Box);
  const std::u16string Text = ShownText();
  if (Text.empty() || !Surf->FontCache) return;
  TGPHtmlFont* Font = BoxFontOf(this, Surf);
  Font->SetColor(fStyle->fTextColor, Opacity);
  const float W = Surf->TextWidth(Text, Font);
  const float X = InpuType == itButton ? Box.Left + (Box.Width() - W) / 2
                                       : Box.Left + static_cast<float>(FieldInset);
  const float Y = Box.Top + (Box.Height() - static_cast<float>(Font->LineHeight)) / 2;
  Surf->DrawText(Text, TSRect{X, Y, W + 1, static_cast<float>(Font->LineHeight)}, Font,
                 fStyle->Direction == cdRTL);
}

void TInputElement::DrawCheck(TCanvas*, const TRect& R) {
  THtDocument* Doc = GetDocument();
  TSurface* Surf = Doc ? Doc->Surface.get() : nullptr;
  if (!Surf || !Surf->G || !fStyle) return;
  const TCSSPseudoClasses PC = fStyle->CurrentPC;
  ::DrawCheck(Surf->G, MakeRect(R), fChecked, Disabled, PC.Contains(pcHover),
              PC.Contains(pcActive));
}

void TInputElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  if (param == u"type") {
    InpuType = InputTypeOf(Value);
  } else if (param == u"checked") {
    SetChecked(true);
    // A bare "checked" has no value, and attributes without one are not
    // written back: the value the box writes when toggled keeps it in markup.
    if (Value.empty()) SetAttr(u"checked", u"true");
  } else if (param == u"disabled") {
    Disabled = true;
  }
}

void TInputElement::DoMouseDown(int32_t, int32_t, bool, bool) {
  if (Disabled || InpuType != itCheck) return;
  SetChecked(!fChecked);
  if (fChecked) {
    SetAttr(u"checked", u"true");
  } else if (fAttributes) {
    int32_t At;
    if (fAttributes->Find(u"checked", At)) fAttributes->Delete(At);
  }
  if (THtDocument* Doc = GetDocument()) {
    Doc->fChanged = true;
    Doc->NeedRepaint = true;
  }
  if (fStyle) ++fStyle->StyleCounter;
}

void TInputElement::MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) {
  if (!Down && !Ignore && Hits(this, X, Y)) DoMouseDown(X, Y, Ignore, Down);
  TElement::MouseDown(X, Y, Ignore, Down);
}

// ---- Host-control placeholder ----

TControlElement::TControlElement() {
  fStyle->fDisplay = dsInlineBlock;
}

void TControlElement::CalcInnerElements() {
  // No content of its own: fixed sizes or the paddings and borders alone.
  ContentWidth = ContentHeight = 0;
}

void TControlElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  TElement::ParseAttribute(param, Value);
  if (param == u"name") Name = Value;
}

// ---- Field set ----

void TFieldSetElement::CalcInnerElements() {
  // Looked up on every layout: the children may have been replaced since the last.
  Legend = nullptr;
  for (int32_t i = 0; i < GetCount(); ++i)
    if (E(i)->fTag == u"legend") {
      Legend = E(i);
      break;
    }
  TElementStyle* LS = Legend ? Legend->OwnStyle() : nullptr;
  if (LS && (LS->fPosition == epAbsolute)) {
    // Left and Top place the legend against its frame (the content box of its
    // absolute parent); the wanted place is in document coordinates.
    int32_t FrameX = 0, FrameY = 0;
    if (TElement* Frame = Legend->AbsoluteParent(); Frame && Frame != Legend) {
      FrameX = Frame->GetRealLeft() + Frame->InnerRect.Left;
      FrameY = Frame->GetRealTop() + Frame->InnerRect.Top;
    }
    LS = Legend->WritableStyle();
    LS->Left.SetPixels(GetRealLeft() + OuterRect.Left + LegendInset - FrameX);
    LS->Top.SetPixels(GetRealTop() + BorderRect.Top - LegendLift - FrameY);
  }
  TElement::CalcInnerElements();
}

// ---- Label ----

void THtLabelElement::MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) {
  if (!Down && !Ignore && Hits(this, X, Y)) {
    const std::u16string For = GetAttr(u"for");
    THtDocument* Doc = GetDocument();
    if (!For.empty() && Doc) {
      TElement* Target = Doc->GetElementbyId(For);
      // Every element receives the release: a target under the pointer (a
      // check box inside its own label) takes it itself, and forwarding it as
      // well would toggle the box back.
      if (Target && !Hits(Target, X, Y)) {
        const TRect R = Target->Rects(0);
        Target->DoMouseDown(Target->GetRealLeft() + R.Left, Target->GetRealTop() + R.Top, Ignore,
                            Down);
      }
    }
  }
  TElement::MouseDown(X, Y, Ignore, Down);
}
