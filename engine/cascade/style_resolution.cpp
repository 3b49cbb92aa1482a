// Style resolution per element: reading the attributes while the tree is built,
// the cascade that fills each computed style, generated before/after content,
// stacking levels, change detection and the class-list helpers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "css/ht_style_sheet.h"
#include "engine/cascade/apply_declarations.h"
#include "engine/cascade/counter_pass.h"
#include "engine/cascade/first_letter.h"
#include "engine/cascade/generated_box.h"
#include "engine/cascade/sibling_styles.h"
#include "engine/dom/anonymous_box.h"
#include "engine/dom/break_element.h"
#include "engine/dom/document.h"
#include "engine/dom/element.h"
#include "engine/dom/script_adapter.h"
#include "engine/dom/text_element.h"
#include "engine/style/custom_properties.h"
#include "utils/str_utils.h"

namespace {

// Weight of every rule of an element's own sheet: above any selector.
constexpr int64_t SelfStyleWeight = 0xFF000000;

bool IsFontTag(const std::u16string& Tag) {
  return Tag == u"font" || Tag == u"basefont";
}

// A linked sheet is loaded for type text/css or rel stylesheet, unless it is an
// alternate one. Keywords compare ignoring ASCII case, as HTML writes them both ways.
bool IsStyleSheetLink(const TElement& E) {
  const std::u16string rel = Trim(E.GetAttr(u"rel"));
  const std::u16string type = Trim(E.GetAttr(u"type"));
  if (!SameTextAscii(type, u"text/css") && !SameTextAscii(rel, u"stylesheet")) return false;
  if (AsciiLower(rel).starts_with(u"alternate")) return false;
  return !E.GetAttr(u"href").empty();
}

void AddStyleDeclaration(TCompactString& SelfStyle, const std::u16string& Declaration) {
  SelfStyle += Declaration;
}

}  // namespace

// ---- Attributes ----

void TElement::ParseAttributes(THtmlParser& HP) {
  THtDocument* doc = GetDocument();
  if (IsNestedBody() && Container != this && doc) {
    doc->ParseAttributes(HP);
    return;
  }
  const bool taken = HP.Attributes != nullptr;
  if (taken) fAttributes = std::move(HP.Attributes);
  if (doc && SameTextAscii(fTag, u"meta")) doc->LayoutMode.MetaParsed = true;

  if (doc && doc->Styles) {
    if (fTag == u"style") {
      doc->Styles->Parse(fContent, -1);
    } else if (fTag == u"script") {
      if (THtScriptAdapter* adapter = doc->GetScriptAdapter())
        adapter->AddScript(fContent, GetAttr(u"type"));
    } else if (fTag == u"link" && IsStyleSheetLink(*this)) {
      const std::u16string text = doc->GetURL(GetAttr(u"href"), this);
      if (!text.empty()) doc->Styles->Parse(text, -1);
    }
  }

  // Only attributes taken now are interpreted: a root parsed again keeps its
  // own list and must not append its style text twice.
  if (!taken || !fAttributes) return;
  for (int32_t i = 0; i < fAttributes->Count(); ++i)
    ParseAttribute(fAttributes->Names(i), fAttributes->Values(i));
}

void TElement::ParseAttribute(const std::u16string& param, const std::u16string& Value) {
  if (param == u"align") {
    if (fStyle) WritableStyle()->HAlign = DecodeAlign(Value);
    AddStyleDeclaration(WritableRare().SelfStyle, u"text-align:" + Value + u";");
  } else if (param == u"class") {
    fStyleClass = Value;
  } else if (param == u"color") {
    AddStyleDeclaration(WritableRare().SelfStyle, u"color:" + Value + u";");
  } else if (param == u"family") {
    AddStyleDeclaration(WritableRare().SelfStyle, u"font-family:" + Value + u";");
  } else if (param == u"height") {
    if (fStyle) WritableStyle()->Height.Parse(Value);
  } else if (param == u"href") {
    SetContent(Value);  // the link target, read by the pointer handling
    // Only an anchor with a target is a link; <a name="x"> stays plain text.
    if (fTag == u"a" && fStyle) WritableStyle()->CurrentPC.Include(pcLink);
  } else if (param == u"id") {
    if (!Value.empty() || !Rare().fId.empty()) WritableRare().fId = Value;
  } else if (param == u"size") {
    // Only font sizes: an input, select or rule "size" is not a font size.
    if (IsFontTag(fTag))
      AddStyleDeclaration(WritableRare().SelfStyle,
                          u";font-size: " + IntToStr(DecodeFontSize(Value)) + u"px;");
  } else if (param == u"style") {
    if (!BlankString(Value)) {
      TCompactString& Own = WritableRare().SelfStyle;
      Own += Value;
      if (Value.back() != u';') Own += u';';
    }
  } else if (param == u"width") {
    if (fStyle) WritableStyle()->Width.Parse(Value);
  } else if (param == u"bgcolor" || param == u"text" || param == u"link") {
    ParseBodyColor(param, Value);
  }
}

void TElement::ParseBodyColor(const std::u16string& param, const std::u16string& Value) {
  // The colours of <body bgcolor text link>; the document plays body.
  THtDocument* doc = GetDocument();
  if (doc != this || BlankString(Value)) return;
  if (param == u"bgcolor") {
    AddStyleDeclaration(WritableRare().SelfStyle, u"background-color:" + Value + u";");
  } else if (param == u"text") {
    AddStyleDeclaration(WritableRare().SelfStyle, u"color:" + Value + u";");
  } else if (doc->Styles) {
    // Above the built-in link colour, below every rule of the page's own.
    doc->Styles->Parse(u"a:link{color:" + Value + u"}", 0);
  }
}

// ---- How selectors see the element ----

namespace {

// The body element of the source, a direct child of the document.
bool IsDocumentBody(const TElement& E) {
  const TElement* p = E.GetParentElement();
  return E.fTag == u"xbody" && p && !p->GetParentElement();
}

// The source's body when E is the document that holds it.
const TElement* DocumentBody(const TElement& E) {
  if (E.GetParentElement()) return nullptr;
  for (int32_t i = 0; i < E.GetCount(); ++i)
    if (IsDocumentBody(*E.E(i))) return E.E(i);
  return nullptr;
}

// In standards mode the declarations written on <body>, which the document
// keeps, style the body itself: the default sheet gives the body margins, and
// "margin: 0" written on <body> must replace them, not sit beside them.
bool LendsOwnSheetToBody(TElement& E) {
  const THtDocument* Doc = E.GetDocument();
  return E.Rare().SelfStyleSheet && Doc == &E && Doc->Standards() && DocumentBody(E);
}

}  // namespace

const std::u16string& TElement::CSSTag() const {
  // The document stands for the html element and keeps the source's body as
  // a child: "html body p" and "body > p" then match as in a browser. A
  // document written without a body goes on answering "body" itself, so its
  // body rules still reach it.
  static const std::u16string Html(u"html"), Body(u"body");
  if (IsDocumentBody(*this)) return Body;
  if (DocumentBody(*this)) return Html;
  return fTag;
}

// The id and classes written on <body> are kept by the document but belong
// to the body for selectors ("body.home p"), as the tag does.
const std::u16string& TElement::CSSId() const {
  static const std::u16string None;
  if (IsDocumentBody(*this) && Rare().fId.empty()) return GetParentElement()->Rare().fId;
  if (DocumentBody(*this)) return None;
  return Rare().fId;
}

const std::u16string& TElement::CSSStyleClass() const {
  static const std::u16string None;
  if (IsDocumentBody(*this) && fStyleClass.empty()) return GetParentElement()->fStyleClass;
  if (DocumentBody(*this)) return None;
  return fStyleClass;
}

// ---- Classes and own style ----

namespace {

std::vector<std::u16string> SplitClasses(const std::u16string& S) {
  std::vector<std::u16string> names;
  size_t i = 0;
  while (i < S.size()) {
    while (i < S.size() && S[i] == u' ') ++i;
    const size_t start = i;
    while (i < S.size() && S[i] != u' ') ++i;
    if (i > start) names.push_back(S.substr(start, i - start));
  }
  return names;
}

std::u16string JoinClasses(const std::vector<std::u16string>& Names) {
  std::u16string s;
  for (const std::u16string& n : Names) {
    if (!s.empty()) s += u' ';
    s += n;
  }
  return s;
}

}  // namespace

bool TElement::HasClass(std::u16string_view CSSClass) const {
  std::u16string framed = u" " + fStyleClass + u" ";
  std::u16string needle = u" " + std::u16string(CSSClass) + u" ";
  return framed.find(needle) != std::u16string::npos;
}

void TElement::AddClass(std::u16string_view CSSClass) {
  std::vector<std::u16string> names = SplitClasses(fStyleClass);
  for (const std::u16string& n : names)
    if (SameTextAscii(n, CSSClass)) return;
  names.emplace_back(CSSClass);
  fStyleClass = JoinClasses(names);
  fStyleCalculated = false;
  if (THtDocument* doc = GetDocument()) doc->fChanged = true;
}

void TElement::RemoveClass(std::u16string_view CSSClass) {
  std::vector<std::u16string> names = SplitClasses(fStyleClass);
  const auto it = std::find_if(names.begin(), names.end(),
                               [&](const std::u16string& n) { return SameTextAscii(n, CSSClass); });
  if (it == names.end()) return;
  names.erase(it);
  fStyleClass = JoinClasses(names);
  fStyleCalculated = false;
  if (THtDocument* doc = GetDocument()) doc->fChanged = true;
}

namespace {

THtSheetRef ParseSelfStyle(const std::u16string& SelfStyle) {
  THtSheetRef Sheet(new THtStyleSheet());
  if (!SelfStyle.empty()) Sheet->Parse(u"*{" + SelfStyle + u"}", SelfStyleWeight);
  return Sheet;
}

// E's style attribute parsed: one sheet for the elements of a document that
// have the same text, as pages repeat theirs from row to row.
THtSheetRef SharedSelfStyle(TElement& E) {
  THtDocument* Doc = E.GetDocument();
  const TCompactString& Text = E.Rare().SelfStyle;
  if (!Doc || Doc == &E) return ParseSelfStyle(Text);
  THtSheetRef& Kept = Doc->SelfSheets[Text];
  if (!Kept) Kept = ParseSelfStyle(Text);
  ++Kept->Holders;
  return THtSheetRef(Kept.get());
}

// After a pass, the document keeps only the sheets that elements share: one
// held by a single element stays with it alone.
void ForgetUnsharedSelfStyles(THtDocument& Doc) {
  for (auto it = Doc.SelfSheets.begin(); it != Doc.SelfSheets.end();)
    it = it->second->Holders <= 2 ? Doc.SelfSheets.erase(it) : std::next(it);
}

}  // namespace

void TElement::AddCSS(const std::u16string& css) {
  // The declarations go into a sheet of this element's own.
  THtSheetRef& Own = WritableRare().SelfStyleSheet;
  if (!Own || Own->Holders > 1) Own = ParseSelfStyle(Rare().SelfStyle);
  Own->Parse(u"*{" + css + u"}", SelfStyleWeight);
  fStyleCalculated = false;
  if (THtDocument* doc = GetDocument()) doc->fChanged = true;
}

// ---- The cascade ----

namespace {

// The element's own custom properties, on top of the inherited ones; the list
// is in weight order, so a later declaration of a name wins. A page without
// any pays one name test per declaration.
void DeclareCustomProperties(TElementStyle& Style, const TCSSWeightList& WL) {
  std::shared_ptr<TCustomProperties> Own;
  for (int32_t i = 0; i < WL.Count(); ++i) {
    const TCSSValue& V = *WL[i];
    if (!IsCustomPropertyName(V.Prop.Name)) continue;
    if (!Own)
      Own = Style.CustomProperties ? std::make_shared<TCustomProperties>(*Style.CustomProperties)
                                   : std::make_shared<TCustomProperties>();
    TCSSTokens Resolved;
    if (!V.UsesVar)
      Resolved = V.Value;
    else if (!SubstituteVars(V.Value, Own.get(), Resolved))
      continue;  // refers to nothing: as if not declared
    Own->Set(V.Prop.Name, std::move(Resolved));
  }
  if (Own) Style.CustomProperties = std::move(Own);
}

// A declaration with var() references, decoded with them replaced; one that
// cannot be resolved is dropped.
void ApplyWithVars(TElementStyle& Style, const TCSSValue& V) {
  TCSSValue Resolved;
  Resolved.Prop = V.Prop;
  Resolved.Important = V.Important;
  if (SubstituteVars(V.Value, Style.CustomProperties.get(), Resolved.Value))
    Style.ApplyValue(Resolved);
}

// A float is a block whatever display it was given (an inline table becomes
// a table). An absolutely positioned table part is a block too; its inline
// displays stay, as its static position is found from them.
void Blockify(TElementStyle& S) {
  TDisplayStyle& d = S.fDisplay;
  const bool floated = S.Float == fLeft || S.Float == fRight;
  const bool part =
      d == dsTableRow || d == dsTableCell || (d >= dsTableRowGroup && d <= dsTableCaption);
  if (floated || S.fPosition == epAbsolute || S.fPosition == epFixed) {
    if (part) d = dsBlock;
  }
  if (!floated) return;
  if (d == dsInline || d == dsInlineBlock)
    d = dsBlock;
  else if (d == dsInlineTable)
    d = dsTable;
}

void ApplyAll(TElementStyle& Style, const TCSSWeightList& WL) {
  DeclareCustomProperties(Style, WL);
  // The list is ordered by weight: a later declaration of a property wins.
  for (int32_t i = 0; i < WL.Count(); ++i) {
    TCSSValue& V = const_cast<TCSSValue&>(*WL[i]);
    if (IsCustomPropertyName(V.Prop.Name)) continue;
    if (V.UsesVar)
      ApplyWithVars(Style, V);
    else
      Style.ApplyValue(V);
  }
  Blockify(Style);
  Style.FitFontToFamily();
}

}  // namespace

void ApplyDeclarations(TElementStyle& Style, const TCSSWeightList& WL) {
  ApplyAll(Style, WL);
}

// Generated content: a text run laid out before (or after) this element's
// content, with a style of its own inherited from the element.
void FillGenerated(TElement& Self, std::unique_ptr<TElement>& Slot, const TCSSWeightList& L) {
  TElement* parent = Self.GetParentElement();
  const bool fresh = !Slot;
  if (fresh) {
    auto text = std::make_unique<TTextElement>();
    text->FreeStyle = true;
    // A pseudo-element is its element's first or last child: its lines and
    // container are found from the element.
    text->SetParentElement(&Self);
    text->fDocument = Self.GetDocument();
    text->fStyle = new TElementStyle();
    Slot = std::move(text);
  }
  TElement& gen = *Slot;
  gen.Container = Self.GeneratedInside() ? &Self : Self.Container;
  // A fresh style each time, so declarations of an earlier state do not linger.
  if (!fresh) {
    gen.ReleaseStyle();
    gen.fStyle = new TElementStyle();
  }
  gen.SetContainer();
  // The generated box sits inside the element, so it inherits the element's
  // colour and font, not those of the element's parent.
  if (Self.fStyle)
    gen.fStyle->inherit(Self.fStyle);
  else if (parent && parent->fStyle)
    gen.fStyle->inherit(parent->fStyle);
  ApplyAll(*gen.fStyle, L);
  // A generated box shown as a table part stands in an anonymous table of its
  // own: a block of its own lines.
  for (int32_t i = L.Count() - 1; i >= 0; --i) {
    const TCSSValue& V = *L[i];
    if (V.Prop.Name != u"display" || V.Value.empty()) continue;
    for (const char16_t* Part :
         {u"table-row-group", u"table-header-group", u"table-footer-group", u"table-caption"})
      if (SameTextAscii(V.Value[0].Name, Part)) gen.fStyle->fDisplay = dsBlock;
    break;
  }
  // A column generates no box of its own outside a table's grid, and a box
  // not displayed shows none of its text.
  TDisplayStyle& d = gen.fStyle->fDisplay;
  if (d == dsTableColumn || d == dsTableColumnGroup) d = dsNone;
  if (d == dsNone) gen.SetContent(u"");
  gen.fStyle->ResolveCurrentColor();
}

const TCSSWeightList& PlainBreakDeclarations(TElement& Any) {
  static const TCSSWeightList List = [&Any] {
    static const THtStyleSheet* Sheet = [] {
      auto* S = new THtStyleSheet();
      S->Parse(u"*{content: \"\\A\"; white-space: pre-line}", 0);
      return S;
    }();
    TCSSWeightList L;
    Sheet->GetElementSelectors(Any, L);
    return L;
  }();
  return List;
}

namespace {

// L holds the plain line break's declarations and nothing else. Asked of
// every <br> a restyle reaches: the plain ones are written out once.
bool IsPlainBreak(TElement& Self, const TCSSWeightList& L) {
  static const std::vector<std::u16string> Plain = [&Self] {
    const TCSSWeightList& P = PlainBreakDeclarations(Self);
    std::vector<std::u16string> Texts;
    for (int32_t i = 0; i < P.Count(); ++i) Texts.push_back(P[i]->AsString());
    return Texts;
  }();
  if (L.Count() != static_cast<int32_t>(Plain.size())) return false;
  for (int32_t i = 0; i < L.Count(); ++i)
    if (L[i]->UsesVar || std::find(Plain.begin(), Plain.end(), L[i]->AsString()) == Plain.end())
      return false;
  return true;
}

// A <br> in the flow whose :before is the plain line break holds no run for
// it (TBreakElement); true when that is so now.
bool KeepPlainBreak(TElement& Self, const TCSSWeightList& L) {
  auto* Br = dynamic_cast<TBreakElement*>(&Self);
  if (!Br) return false;
  Br->PlainBreak = false;
  TBreakElement::Restyles.fetch_add(1, std::memory_order_relaxed);
  const TElementStyle* S = Self.fStyle;
  THtDocument* Doc = Self.GetDocument();
  // Printed pages keep runs: page breaks record the element they stopped at.
  if (!S || !Doc || (Doc->Surface && Doc->Surface->Paged()) || S->fDisplay != dsInline ||
      S->Float != fNone || S->fPosition != epStatic || Self.Flags.Contains(efDrag) ||
      !IsPlainBreak(Self, L))
    return false;
  if (TElementRare* R = Self.ExistingRare()) R->Before.reset();
  Br->Break = {};
  // The layer the run's style inherits here, before the element's own is set.
  Br->Break.ZIndex = S->ZIndex;
  Br->PlainBreak = true;
  return true;
}

}  // namespace

namespace {

// Siblings that held one style object before the cascade and that the same
// declarations match come out of it equal: a later one takes the style the
// earlier one ended with instead of copying, cascading and comparing again
// (a paragraph of like <span>s and <a>s). Only for a child list's first pass,
// on plain elements without generated content. The list holds on to the
// styles it hands out, so none is written or freed meanwhile. It does not
// hold the styles the siblings started from: an element that still holds
// the one it was parsed with holds the very object an earlier sibling
// started from when the two addresses are equal, as both were alive at once.
class TSiblingStyles {
 public:
  // Out of line: the list lives on the stack of the pass over its parent.
  [[gnu::noinline]] explicit TSiblingStyles(TElement& P) : Parent(&P), fOuter(Active) {
    Active = this;
  }
  ~TSiblingStyles() {
    Active = fOuter;
    for (int32_t i = 0; i < fCount; ++i) Let(fItems[i].Result);
  }
  TSiblingStyles(const TSiblingStyles&) = delete;
  TSiblingStyles& operator=(const TSiblingStyles&) = delete;

  // The list E's cascade may use, or null: E is a plain element of this
  // list before its first style pass, holding a style with other elements.
  static TSiblingStyles* For(const TElement& E, const THtStyleSheet* Styles) {
    TSiblingStyles* L = Active;
    const TElementStyle* S = E.fStyle;
    if (!L || !Styles || L->Parent != E.GetParentElement() || typeid(E) != typeid(TElement) ||
        S->Holders < 2 || S->fBase || S->Old || E.Flags.Contains(efDrawed) ||
        E.Flags.Contains(efDrag) || E.Rare().Before || E.Rare().After || IsAnonymousBox(&E) ||
        IsDocumentBody(E) || (E.fContent.empty() && E.GetCount() == 0))
      return nullptr;
    return L;
  }
  // The style that an earlier sibling which started from Start, matched
  // Rules and has Container for its container ended with; else null.
  TElementStyle* Find(const TElementStyle* Start, const TCSSWeightList& Rules,
                      const TElement* Container) const {
    for (int32_t i = 0; i < fCount; ++i) {
      const TItem& I = fItems[i];
      if (I.Start == Start && I.Styled->fStyle == I.Result && I.Styled->Container == Container &&
          I.Rules == Rules)
        return I.Result;
    }
    return nullptr;
  }
  // Styled, which started from Start and matched Rules, ended with its style.
  void Note(const TElementStyle* Start, TCSSWeightList&& Rules, TElement& Styled) {
    if (!Styled.fStyle->Shareable()) return;
    TItem& I = fItems[fNext];
    if (fNext == fCount) {
      ++fCount;
    } else {
      Let(I.Result);
    }
    fNext = (fNext + 1) % static_cast<int32_t>(fItems.size());
    I.Start = Start;
    I.Result = Hold(Styled.fStyle);
    I.Styled = &Styled;
    I.Rules = std::move(Rules);
  }

  TElement* const Parent;

 private:
  struct TItem {
    const TElementStyle* Start = nullptr;
    TElementStyle* Result = nullptr;
    TElement* Styled = nullptr;
    TCSSWeightList Rules;
  };
  static TElementStyle* Hold(TElementStyle* S) {
    ++S->Holders;
    return S;
  }
  // The elements that held S may all have let go of it meanwhile.
  static void Let(TElementStyle* S) {
    if (S && --S->Holders == 0) delete S;
  }
  static thread_local TSiblingStyles* Active;
  std::array<TItem, 6> fItems;
  int32_t fCount = 0;
  int32_t fNext = 0;
  TSiblingStyles* fOuter;
};

thread_local TSiblingStyles* TSiblingStyles::Active = nullptr;
thread_local uint64_t StylesTaken = 0;

}  // namespace

uint64_t SiblingStylesTaken() {
  return StylesTaken;
}

// CalcStyle of every child, in order; each knows its place, so it finds the
// siblings before it (TryShareStyle) without a search.
static bool CalcChildStyles(TElement& Self, THtStyleSheet* Styles) {
  bool changed = false;
  const int32_t n = Self.GetCount();
  if (n == 0) return false;
  std::optional<TSiblingStyles> Siblings;
  if (n > 1) Siblings.emplace(Self);
  for (int32_t i = 0; i < Self.GetCount(); ++i) {
    TElement* C = Self.E(i);
    C->NoteSiblingIndex(i);
    changed = C->CalcStyle(Styles) || changed;
  }
  return changed;
}

namespace {

// The generated box Mine holds the style of Theirs (the same box of an
// earlier sibling) when the two came out equal.
void ShareGenerated(TElement* Mine, TElement* Theirs) {
  if (!Mine || !Theirs || !Mine->fStyle || !Theirs->fStyle || Mine->fStyle == Theirs->fStyle)
    return;
  if (Mine->Container != Theirs->Container) return;
  if (Mine->fStyle->SameForSharing(*Theirs->fStyle)) Mine->ShareStyle(Theirs->fStyle);
}

// How far back TryShareStyle looks: siblings and distinct styles.
constexpr int32_t ShareLookBack = 24;
constexpr int32_t ShareCandidates = 8;

// C, an element under another parent than E's, holds a style that E can hold
// instead of its own: the two parents hold one style object, so the children
// inherit the same values and read the same parent through either holder;
// only the percentage bases, which point into each container, can still tell
// them apart (SameForSharing).
bool IsCousinStyle(const TElement& E, const TElement* C) {
  if (!C || C == &E || !C->fStyle || C->fStyle == E.fStyle || typeid(*C) != typeid(E)) return false;
  const TElement* P = C->GetParentElement();
  return P && P != E.GetParentElement() && P->fStyle == E.GetParentElement()->fStyle &&
         P->fStyle != C->fStyle && C->fStyleCalculated && !C->Flags.Contains(efDrag) &&
         E.fStyle->SameForSharing(*C->fStyle, true);
}

// Elements styled so far in one pass over a document, by their parent's style
// object and a hash of their own style, where an element finds a cousin to
// share with. Only plain elements of the child lists are kept: no pass frees
// one.
class TCousinStyles {
 public:
  TElement* Find(const TElement& E) const {
    auto it = fSlots.find(Key(E));
    if (it == fSlots.end()) return nullptr;
    for (TElement* C : it->second)
      if (IsCousinStyle(E, C)) return C;
    return nullptr;
  }
  // E as a candidate for the cousins after it (replacing the older of two,
  // unless one with its style is kept already).
  void Note(TElement& E) {
    std::array<TElement*, 2>& Slot = fSlots[Key(E)];
    for (TElement* C : Slot)
      if (C && C->fStyle == E.fStyle) return;
    Slot[1] = Slot[0];
    Slot[0] = &E;
  }

 private:
  static size_t Key(const TElement& E) {
    const auto P = reinterpret_cast<uintptr_t>(E.GetParentElement()->fStyle);
    return (P * 0x9E3779B97F4A7C15ull) ^ E.fStyle->CopyHash();
  }
  std::unordered_map<size_t, std::array<TElement*, 2>> fSlots;
};

// The cousins of the document pass running on this thread, or null.
thread_local TCousinStyles* ActiveCousins = nullptr;

// Opens the cousin candidates for one pass over a document.
class TCousinScope {
 public:
  TCousinScope() : fOuter(ActiveCousins) {
    if (!fOuter) ActiveCousins = &fOwn;
  }
  ~TCousinScope() {
    if (!fOuter) ActiveCousins = nullptr;
  }
  TCousinScope(const TCousinScope&) = delete;
  TCousinScope& operator=(const TCousinScope&) = delete;

 private:
  TCousinStyles* fOuter;
  TCousinStyles fOwn;
};

// A child of Q near place Here whose style E can hold, or null.
TElement* CousinNear(const TElement& E, TElement* Q, int32_t Here) {
  if (!Q) return nullptr;
  const int32_t n = Q->GetCount();
  for (int32_t j = std::max(0, Here - 2); j < n && j <= Here + 2; ++j)
    if (IsCousinStyle(E, Q->E(j))) return Q->E(j);
  return nullptr;
}

// E (at Here among its siblings) holds a cousin's equal style: one styled
// earlier in this pass, or, when only part of the tree is restyled, a child
// near the same place under another holder of the parent's style (the one
// through which that style reads the tree, or a sibling of the parent).
// Elements of the child lists only, and none of the boxes the tree makes for
// itself: generated, first-letter and anonymous boxes come and go during a
// pass.
void ShareWithCousin(TElement& E, int32_t Here) {
  TElement* P = E.GetParentElement();
  if (!P->fStyle || typeid(E) == typeid(TFirstLetterBox) || IsAnonymousBox(&E)) return;
  TElement* C = ActiveCousins ? ActiveCousins->Find(E) : nullptr;
  if (!C) C = CousinNear(E, P->fStyle->Element(), Here);
  for (TElement* Q : {P->Previous(), P->Next()})
    if (!C && Q && Q->fStyle == P->fStyle) C = CousinNear(E, Q, Here);
  if (C) {
    C->fStyle->CousinShared = true;
    E.ShareStyle(C->fStyle);
  }
  if (ActiveCousins) ActiveCousins->Note(E);
}

}  // namespace

void TElement::TryShareStyle() {
  TElement* P = GetParentElement();
  if (!P || !fStyle || P->fStyle == fStyle || Flags.Contains(efDrag) || !fStyle->Shareable())
    return;
  const int32_t Here = SiblingIndex();
  const TElementStyle* Tried[ShareCandidates];
  int32_t Count = 0;
  for (int32_t j = Here - 1; j >= 0 && j >= Here - ShareLookBack && Count < ShareCandidates; --j) {
    TElement* C = P->E(j);
    TElementStyle* S = C->fStyle;
    if (!S || S == P->fStyle || typeid(*C) != typeid(*this)) continue;  // runs
    if (std::find(Tried, Tried + Count, S) != Tried + Count) continue;
    Tried[Count++] = S;
    if (C->Container != Container || C->Flags.Contains(efDrag) || !C->fStyleCalculated ||
        !fStyle->SameForSharing(*S))
      continue;
    ShareStyle(S);
    ShareGenerated(Rare().Before.get(), C->Rare().Before.get());
    ShareGenerated(Rare().After.get(), C->Rare().After.get());
    return;
  }
  if (Here >= 0) ShareWithCousin(*this, Here);
}

namespace {

// The declarations that match E in cascade order (WL) and those of its
// :before and :after content (A, B).
void MatchDeclarations(TElement& E, THtStyleSheet* Styles, TCSSWeightList& WL, TCSSWeightList& A,
                       TCSSWeightList& B) {
  if (!E.Rare().SelfStyle.empty() && !E.Rare().SelfStyleSheet)
    E.WritableRare().SelfStyleSheet = SharedSelfStyle(E);
  if (E.Rare().SelfStyleSheet && !LendsOwnSheetToBody(E))
    E.Rare().SelfStyleSheet->GetElementSelectors(E, WL);
  TElement* parent = E.GetParentElement();
  if (IsDocumentBody(E) && LendsOwnSheetToBody(*parent))
    parent->Rare().SelfStyleSheet->GetElementSelectors(E, WL);
  if (Styles && !IsAnonymousBox(&E)) {
    Styles->GetElementSelectors(E, WL);
    Styles->GetElementSelectors(E, A, {pcBefore});
    Styles->GetElementSelectors(E, B, {pcAfter});
  }
}

}  // namespace

bool TElement::CalcStyle(THtStyleSheet* Styles) {
  TElement* parent = GetParentElement();
  TElementStyle* parentStyle = parent ? parent->fStyle : nullptr;
  THtDocument* doc = GetDocument();
  if (!fStyle) return false;

  // Up to date, and so is the parent: only the children are visited.
  if (fStyleCalculated && (!parent || parent->fStyleCalculated)) {
    const bool changed = CalcChildStyles(*this, Styles);
    // The document dropped its running elements before this pass.
    if (doc && fStyle->fPosition == epRunning) doc->RunningElements.push_back(this);
    return changed;
  }

  // Start again from the base style and the parent's inherited values, in a
  // style this element holds alone. Until this pass is done here the element
  // counts as stale, so that its whole subtree takes what it now hands down
  // (a :hover font size reaches the grandchildren too).
  fStyleCalculated = false;
  const TDisplayStyle oldDisplay = fStyle->fDisplay;
  bool changed = false;
  auto needLayout = [doc] {
    if (doc) doc->NeedRecalc = true;
  };
  TCSSWeightList WL, A, B;
  TSiblingStyles* Siblings = TSiblingStyles::For(*this, Styles);
  TElementStyle* const Start = fStyle;
  TElementStyle* SiblingStyle = nullptr;
  const bool Matched = Siblings != nullptr;
  TElement* SiblingContainer = nullptr;
  if (Siblings) {
    // Nothing that matching reads differs between the style held now and
    // the copy the cascade would start from.
    MatchDeclarations(*this, Styles, WL, A, B);
    SiblingContainer = NearestContainer();
    if (A.Count() == 0 && B.Count() == 0)
      SiblingStyle = Siblings->Find(Start, WL, SiblingContainer);
  }
  if (SiblingStyle) {
    // The sibling's style is bound to the same container already.
    Container = SiblingContainer;
    ShareStyle(SiblingStyle);
    ++StylesTaken;
    if (fStyle->fDisplay != oldDisplay) {
      needLayout();
      changed = Container != this;
    }
    if (changed && doc) ++doc->LayoutStamp;
  } else {
    WritableStyle();
    FindContainer();
    const bool drawn = Flags.Contains(efDrawed);
    if (drawn) fStyle->SaveOldStyle();
    if (fStyle->fBase) {
      fStyle->Assign(fStyle->fBase.get());
      // A shared base has no percentage bases of its own: take this element's.
      fStyle->SetElement(this);
      fStyle->SetPointers();
    }
    if (parentStyle) fStyle->inherit(parentStyle);

    // The own sheet and the :empty state, then the declarations in cascade
    // order (already matched above for a sibling list's candidates).
    if (fContent.empty() && GetCount() == 0) fStyle->CurrentPC.Include(pcEmpty);
    if (!Matched) MatchDeclarations(*this, Styles, WL, A, B);
    if (WL.Count() > 0) {
      fStyle->SaveBaseStyle();
      ApplyAll(*fStyle, WL);
    }
    fStyle->ResolveCurrentColor();

    // Generated content.
    if (Rare().Before) Rare().Before->SetContent(u"");
    if (Rare().After) Rare().After->SetContent(u"");
    if (!KeepPlainBreak(*this, A) && A.Count() > 0) FillGenerated(*this, WritableRare().Before, A);
    if (B.Count() > 0) FillGenerated(*this, WritableRare().After, B);

    // Dragging and the stacking level.
    if (Flags.Contains(efDrag)) fStyle->fPosition = epRelative;
    fStyle->ZIndex =
        StackingLayer(parentStyle ? parentStyle->ZIndex : 0, Positioned(fStyle->fPosition),
                      fStyle->Float == fLeft || fStyle->Float == fRight, fStyle->ZOrder);
    // A higher layer in the base style is kept (a dragged box raises it). The
    // base was saved with its parent's layer, which lies above the layers of
    // negative z-index: those keep their own.
    if (fStyle->ZIndex >= 0 && fStyle->fBase && fStyle->fBase->ZIndex > fStyle->ZIndex)
      fStyle->ZIndex = fStyle->fBase->ZIndex;
    if (doc && doc->Surface && doc->Surface->Paged()) fStyle->ZIndex = 0;

    // What changed.
    if (Container != this) {
      TElementStyle* old = fStyle->Old.get();
      if (drawn && old) {
        if (!fStyle->Same(old, true)) {
          needLayout();
          changed = true;
        } else {
          changed = !fStyle->Same(old, false);
        }
      } else if (!drawn) {
        changed = fStyle->fDisplay != oldDisplay;
      }
      if (old) {
        if (old->StyleCounter != fStyle->StyleCounter) changed = true;
        old->StyleCounter = fStyle->StyleCounter;
        if (old->fDisplay != fStyle->fDisplay) needLayout();
      }
    }
    if (fStyle->fDisplay != oldDisplay) needLayout();
    // A style change without a new layout (a hover shadow, a transform) still
    // changes what the paint walk may pass over.
    if (changed && doc) ++doc->LayoutStamp;

    // Transitions, then the children.
    if (changed && drawn) fStyle->ApplyTransitions();
    fStyle->ReleaseOldStyle();
    // Before the children bind to it: the style the children inherit from is
    // the one this element keeps.
    TryShareStyle();
    if (Siblings && A.Count() == 0 && B.Count() == 0 && !Rare().Before && !Rare().After)
      Siblings->Note(Start, std::move(WL), *this);
  }
  changed = CalcChildStyles(*this, Styles) || changed;
  // The first letter is found once the subtree's displays are known.
  UpdateFirstLetter(*this, Styles);

  // Document bookkeeping. (A hidden element with overflow data would
  // update its scroll position here once overflow scrolling exists.)
  if (doc) {
    doc->NoteLayer(fStyle->ZIndex);
    if (fStyle->fPosition == epRunning) doc->RunningElements.push_back(this);
  }

  fStyleCalculated = true;
  return changed;
}

bool THtDocument::CalcStyle(THtStyleSheet* AStyles) {
  std::lock_guard<TCriticalSection> lock(Sc);
  fStyle->fDisplay = dsBlock;
  RunningElements.clear();
  bool Changed;
  {
    const TCousinScope Cousins;
    Changed = TElement::CalcStyle(AStyles);
  }
  ForgetUnsharedSelfStyles(*this);
  if (UsesCounters) Changed = ResolveCounters(*this) || Changed;
  PropagateBodyBackground();
  return Changed;
}

void THtDocument::PropagateBodyBackground() {
  // The canvas shows the html element's background; without one it takes
  // the body's, which the body then no longer paints a second time.
  TElementBackground& Own = fStyle->Background;
  const bool HostColourOnly = Own.Color == HostBackground && HostBackground != NoColor &&
                              Own.Image.empty() && Own.Gradient.Colors.empty();
  if (Own.Present() && !HostColourOnly) return;
  for (int32_t i = 0; i < GetCount(); ++i) {
    TElement* B = E(i);
    if (!IsDocumentBody(*B) || !B->fStyle || !B->fStyle->Background.Present()) continue;
    TElementBackground& BB = B->WritableStyle()->Background;
    const float Blur = BB.Blur;  // a backdrop effect of the body's own box
    fStyle->Background.Assign(BB);
    fStyle->Background.Blur = 0;
    BB.Assign(TElementBackground());
    BB.Blur = Blur;
    return;
  }
}

bool TTextElement::CalcStyle(THtStyleSheet* Styles) {
  // A run follows its parent's style; generated content re-inherits its own.
  if (FreeStyle && fStyle) {
    if (TElement* parent = GetParentElement(); parent && parent->fStyle) {
      TElementStyle* Own = WritableStyle();
      Own->ZIndex = parent->fStyle->ZIndex;
      Own->inherit(parent->fStyle);
    }
  }
  return false;
}
