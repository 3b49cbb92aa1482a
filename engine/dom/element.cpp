#include "engine/dom/element.h"

#include <algorithm>
#include <typeinfo>

#include "css/ht_style_sheet.h"
#include "engine/dom/anonymous_box.h"
#include "engine/dom/document.h"
#include "engine/dom/element_registry.h"
#include "engine/dom/ht_errors.h"
#include "engine/dom/text_element.h"
#include "utils/exceptions.h"
#include "utils/str_utils.h"

TElement* TElementList::GetElement(int32_t Index) const {
  return static_cast<TElement*>(GetNode(Index));
}

TElement::TElement(bool AWithStyle) {
  // Inside this constructor CreateStyle resolves to TElement's own version,
  // which is what every class without a style of its own wants.
  if (AWithStyle) CreateStyle();
}

TElement::~TElement() {
  // The order matters to the objects that look at their element while they go:
  // children first, the computed style and the attributes (base class) last.
  fNodes.reset();
  SelfFlow.reset();
  if (fRare) {
    fRare->Before.reset();
    fRare->After.reset();
    fRare->SelfStyleSheet.reset();
    fRare->ShadowCache.reset();
    fRare->OverflowData.reset();
    fRare.reset();
  }
  ReleaseStyle();  // a text run that shares its parent's style has cleared it
}

TElementRare& TElement::WritableRare() {
  if (!fRare) fRare = std::make_unique<TElementRare>();
  return *fRare;
}

void TElement::DropEmptyRare() {
  const TElementRare* R = fRare.get();
  if (R && R->fId.empty() && R->SelfStyle.empty() && R->VDelta == 0 && R->FUserWidth == 0 &&
      R->FUserHeight == 0 && R->DragX == 0 && R->DragY == 0 && !R->SelfStyleSheet &&
      !R->ShadowCache && !R->OverflowData && !R->PositionedBox && !R->TableParts && !R->Before &&
      !R->After && !R->AutoMargins)
    fRare.reset();
}

const TElementRare& TElement::NoRare() {
  static const TElementRare None;
  return None;
}

void THtSheetRelease::operator()(THtStyleSheet* Sheet) const {
  if (Sheet && --Sheet->Holders == 0) delete Sheet;
}

// ---- Style sharing ----

namespace {

// E or its generated content holds S.
TElement* HolderIn(TElement* E, const TElementStyle* S) {
  if (!E) return nullptr;
  if (E->fStyle == S) return E;
  const TElementRare& R = E->Rare();
  if (R.Before && R.Before->fStyle == S) return R.Before.get();
  if (R.After && R.After->fStyle == S) return R.After.get();
  return nullptr;
}

// Another element holding S among the children of P (and their generated
// content), other than Not; the search starts at From and moves outwards,
// as the holders of a style stand close together.
TElement* OtherHolder(TElement* P, const TElementStyle* S, const TElement* Not, int32_t From) {
  if (!P || !P->fNodes) return nullptr;
  const int32_t n = P->GetCount();
  From = std::clamp(From, 0, std::max(0, n - 1));
  for (int32_t d = 0; d <= n; ++d)
    for (const int32_t i : {From - d, From + d + 1}) {
      if (i < 0 || i >= n) continue;
      TElement* C = P->E(i);
      if (C == Not) continue;
      if (TElement* H = HolderIn(C, S); H && H != Not) return H;
    }
  return nullptr;
}

// Any element of E's tree holding S other than Not: cousins (children of
// parents that hold one style) share a style too, anywhere in the tree. Cheap
// while a tree is freed, as each child list is emptied before its children go.
TElement* HolderInTree(TElement* E, const TElementStyle* S, const TElement* Not) {
  if (!E) return nullptr;
  while (E->GetParentElement()) E = E->GetParentElement();
  for (; E; E = E->NextElement())
    if (TElement* H = HolderIn(E, S); H && H != Not) return H;
  return nullptr;
}

}  // namespace

void TElement::ReleaseStyle() {
  TElementStyle* S = fStyle;
  fStyle = nullptr;
  if (!S) return;
  if (S->Holders <= 1) {
    delete S;
    return;
  }
  --S->Holders;
  if (S->fElement != this) return;
  // The style reads the tree through one of its holders: hand it to another.
  // Styles are shared between siblings, generated content between the
  // generated boxes of siblings. While a whole child list is freed the list
  // is empty already and the holders left go with it.
  TElement* P = GetParentElement();
  TElement* H = OtherHolder(P, S, this, SiblingIndex());
  if (!H && P) H = OtherHolder(P->GetParentElement(), S, this, P->SiblingIndex());
  if (!H && S->CousinShared) H = HolderInTree(P, S, this);
  S->fElement = H;
}

void TElement::ReplaceStyle(TElementStyle* S) {
  TElementStyle* Old = fStyle;
  if (Old == S) return;
  fStyle = S;
  if (Old) {
    // Runs show this element's style; child styles take their font-size base
    // from it. Generated content may be shared with that of the siblings,
    // which keep theirs.
    for (int32_t i = 0; i < GetCount(); ++i) {
      TElement* C = E(i);
      if (!C->fStyle) continue;
      if (C->fStyle == Old) {
        C->fStyle = S;
      } else if (S && C->fStyle->FontSize.Parent == &Old->IntFontSize) {
        // A child style shared with cousins stays with them and their parents.
        if (C->fStyle->CousinShared) C->UnshareStyle();
        C->fStyle->FontSize.Parent = &S->IntFontSize;
      }
    }
    for (TElement* G : {Rare().Before.get(), Rare().After.get()}) {
      if (!G || !G->fStyle || G->fStyle->FontSize.Parent != &Old->IntFontSize) continue;
      G->UnshareStyle();
      if (S) G->fStyle->FontSize.Parent = &S->IntFontSize;
    }
    TElementStyle* Keep = S;
    fStyle = Old;
    ReleaseStyle();
    fStyle = Keep;
  }
}

TElementStyle* TElement::WritableStyle() {
  if (!fStyle || fStyle->Holders <= 1) return fStyle;
  // A run writes its parent's style.
  if (TElement* P = GetParentElement(); P && P->fStyle == fStyle) return P->WritableStyle();
  // Only plain styles are shared (TElementStyle::Shareable).
  TElementStyle* Copy = new TElementStyle();
  Copy->CopyShared(*fStyle, this);
  // A cousin's bases point into its own container.
  Copy->SetElement(this);
  Copy->SetPointers();
  ReplaceStyle(Copy);
  return fStyle;
}

bool TElement::SetPseudoClass(TCSSPseudoClass PC, bool Add) {
  if (!fStyle || fStyle->CurrentPC.Contains(PC) == Add) return false;
  return WritableStyle()->ApplyPseudoClass(PC, Add);
}

void TElement::ShareStyle(TElementStyle* S) {
  if (!S || S == fStyle) return;
  ++S->Holders;
  ReplaceStyle(S);
}

THTMLNodeList* TElement::GetNodes() {
  if (!fNodes) fNodes = std::make_unique<TElementList>();
  return fNodes.get();
}

void TElement::FastInnerHTML(TFastString& FS) {
  // A table the user resized keeps its width when the tree is written back.
  if (Rare().FUserWidth != 0) SetAttr(u"width", IntToStr(Rare().FUserWidth));
  THTMLNode::FastInnerHTML(FS);
}

THtmlNodeClass TElement::GetElementClass(std::u16string_view ATag) {
  // A tree outside a document still gets the registered classes (a text run
  // must be a TTextElement to share its parent's style).
  if (!fParent) return HtGetElementClass(ATag);
  if (THtDocument* doc = GetDocument()) return doc->GetElementClass(ATag);
  return Root()->GetElementClass(ATag);
}

TElementStyleClass TElement::GetStyleClass() {
  return &HtCreateStyle<TElementStyle>;
}

void TElement::CreateStyle() {
  TElementStyle* style = GetStyleClass()();
  ReleaseStyle();
  fStyle = style;
}

namespace {

// While the tree is built, the child completed last holds the style of an
// earlier sibling when the two are equal so far, so that a long run of like
// elements (a page of <br>) waits for the cascade in one style object.
void ShareFinishedChild(TElement& Parent) {
  const int32_t n = Parent.GetCount();
  if (n < 2) return;
  TElement* L = Parent.E(n - 1);
  TElementStyle* S = L->fStyle;
  if (!S || S == Parent.fStyle || S->Holders > 1 || L->fStyleCalculated || !S->Shareable()) return;
  for (int32_t j = n - 2, Seen = 0; j >= 0 && j >= n - 9 && Seen < 4; --j) {
    TElement* C = Parent.E(j);
    if (typeid(*C) != typeid(*L)) continue;  // runs
    ++Seen;
    if (!C->fStyle || C->fStyleCalculated || C->Container != L->Container) continue;
    if (S->SameForSharing(*C->fStyle)) {
      L->ShareStyle(C->fStyle);
      return;
    }
  }
}

}  // namespace

THTMLNode* TElement::AddChild(THtmlNodeClass ElementClass) {
  ShareFinishedChild(*this);
  THTMLNode* node = ElementClass ? ElementClass() : nullptr;
  TElement* child = dynamic_cast<TElement*>(node);
  if (!child) {
    // Only elements may live in an element tree.
    delete node;
    child = new TElement();
  }
  AttachChild(child);
  child->fSiblingHint = GetNodes()->Count() - 1;
  if (THtDocument* doc = GetDocument()) {
    child->Index = int64_t{doc->GenIndex()} * IndexScale;
    child->fDocument = doc;  // a child deep in the tree does not walk up to find it
  }
  child->FindContainer();
  if (child->fStyle) {
    if (fStyle) child->fStyle->inherit(fStyle);
  } else {
    child->fStyle = fStyle;  // a text run shares this element's style
  }
  return child;
}

void TElement::SetInnerHTML(const std::u16string& Value) {
  // The children are about to be freed: nothing may keep pointing at them.
  if (THtDocument* doc = GetDocument()) {
    for (int32_t i = 0; i < GetCount(); ++i) doc->ReleasePointerTargets(E(i));
  }
  THTMLNode::SetInnerHTML(Value);
  if (THtDocument* doc = GetDocument()) {
    doc->fChanged = true;
    doc->NeedRecalc = true;
    doc->NeedRepaint = true;
  }
  fStyleCalculated = false;
}

// ---- Tag-structure fix-ups ----

namespace {

// Block elements close an open paragraph.
bool IsBlockTag(const std::u16string& Tag) {
  return StrIn(
      Tag, {u"address", u"article", u"aside",    u"blockquote", u"center", u"details", u"dir",
            u"div",     u"dl",      u"fieldset", u"figcaption", u"figure", u"footer",  u"header",
            u"hgroup",  u"menu",    u"nav",      u"ol",         u"p",      u"section", u"summary",
            u"ul",      u"h1",      u"h2",       u"h3",         u"h4",     u"h5",      u"h6"});
}

// Table parts bound the search for an open paragraph or list: content inside a
// cell stays in its cell.
bool IsTableBoundary(const std::u16string& Tag) {
  return StrIn(Tag, {u"table", u"caption", u"td", u"th"});
}

}  // namespace

TElement* TElement::ScopedAncestor(std::u16string_view ATag) const {
  for (TElement* a = GetParentElement(); a; a = a->GetParentElement()) {
    if (a->fTag == ATag) return a;
    if (IsTableBoundary(a->fTag)) return nullptr;
  }
  return nullptr;
}

void TElement::JoinList(std::initializer_list<std::u16string_view> Items,
                        std::initializer_list<std::u16string_view> Lists) {
  for (TElement* a = GetParentElement(); a; a = a->GetParentElement()) {
    if (IsTableBoundary(a->fTag)) return;
    if (StrIn(a->fTag, Lists)) {
      if (a != GetParentElement()) MoveTo(a);
      return;
    }
    if (StrIn(a->fTag, Items)) {
      // The open item ends here; this one follows it in the same list.
      if (TElement* list = a->GetParentElement()) MoveTo(list);
      return;
    }
  }
}

void TElement::ApplyTagFixups() {
  const std::u16string& t = fTag;
  if (t == u"thead" || t == u"tbody" || t == u"tfoot") {
    FloatUpTo({u"table"});
  } else if (t == u"tr") {
    FloatUpTo({u"thead", u"tbody", u"tfoot", u"table"});
  } else if (t == u"td" || t == u"th") {
    FloatUpTo({u"tr"});
  } else if (t == u"li") {
    JoinList({u"li"}, {u"ul", u"ol", u"menu", u"dir"});
  } else if (t == u"dt" || t == u"dd") {
    JoinList({u"dt", u"dd"}, {u"dl"});
  }
  if (IsBlockTag(t) && ScopedAncestor(u"p")) FloatUpOver({u"p"});
  if (IsNestedBody()) {
    // A body inside head belongs after it.
    TElement* parent = GetParentElement();
    if (parent && parent->fTag == u"head" && parent->fParent)
      FloatUpTo({std::u16string_view(parent->GetParentElement()->fTag)});
  }
}

bool TElement::IsNestedBody() {
  return (fTag == u"body" || fTag == u"xbody") && !dynamic_cast<THtDocument*>(this);
}

void TElement::InternalParse(THtmlParser& HP, std::u16string& Result) {
  // The tag this element is about to get decides (SetInnerHTML renames it).
  if (!HP.Tag.empty()) fTag = HP.Tag;
  ApplyTagFixups();
  THTMLNode::InternalParse(HP, Result);
  // The document plays body; a nested body survives as an xbody block. It is
  // renamed only now, so that its own end tag closed it.
  if (IsNestedBody()) fTag = u"xbody";
}

// ---- Tree ----

TElement* TElement::E(int32_t Index) const {
  if (!fNodes) throw EListError("SListIndexError", Index);
  return static_cast<TElement*>(fNodes->GetNode(Index));
}

int32_t TElement::SiblingIndex() const {
  if (!fParent || !fParent->fNodes) return -1;
  const THTMLNodeList& siblings = *fParent->fNodes;
  const int32_t n = siblings.Count();
  const int32_t h = fSiblingHint;
  if (h >= 0 && h < n && siblings.GetNode(h) == this) return h;
  // Generated content names a parent without being among its children: the
  // hint remembers that for as long as the list keeps its length (-2 - length),
  // so every element with a :before or :after box does not scan its siblings.
  if (h <= -2 && -2 - h == n) return -1;
  // An insertion or removal nearby moves an element by a few places: look
  // around the old position first, so a long child list is not scanned from
  // its start for every element.
  if (h >= 0)
    for (int32_t d = 1; d <= 8; ++d) {
      if (h - d >= 0 && h - d < n && siblings.GetNode(h - d) == this) return fSiblingHint = h - d;
      if (h + d < n && siblings.GetNode(h + d) == this) return fSiblingHint = h + d;
    }
  const int32_t i = siblings.IndexOf(this);
  fSiblingHint = i >= 0 ? i : -2 - n;
  return i;
}

TElement* TElement::Next() const {
  const int32_t i = SiblingIndex();
  if (i < 0 || i + 1 >= fParent->fNodes->Count()) return nullptr;
  auto* n = static_cast<TElement*>(fParent->fNodes->GetNode(i + 1));
  n->fSiblingHint = i + 1;  // a walk along the siblings stays linear
  return n;
}

TElement* TElement::Previous() const {
  const int32_t i = SiblingIndex();
  if (i <= 0) return nullptr;
  auto* p = static_cast<TElement*>(fParent->fNodes->GetNode(i - 1));
  p->fSiblingHint = i - 1;
  return p;
}

TElement* TElement::NextElement() const {
  if (GetCount() > 0) return E(0);
  for (const TElement* e = this; e; e = e->GetParentElement())
    if (TElement* n = e->Next()) return n;
  return nullptr;
}

TElement* TElement::PreviousElement() const {
  if (TElement* p = Previous()) return p->Last();
  return GetParentElement();
}

TElement* TElement::Last() const {
  const TElement* e = this;
  while (e->GetCount() > 0) e = e->E(e->GetCount() - 1);
  return const_cast<TElement*>(e);
}

TElement* TElement::AbsoluteParent() const {
  TElement* root = const_cast<TElement*>(this);
  for (TElement* a = GetParentElement(); a; a = a->GetParentElement()) {
    if (a->fStyle && (a->fStyle->fPosition == epRelative || a->fStyle->fPosition == epAbsolute))
      return a;
    root = a;
  }
  if (THtDocument* doc = const_cast<TElement*>(this)->GetDocument()) return doc;
  return root;
}

THtDocument* TElement::GetDocument() {
  if (!fDocument) fDocument = dynamic_cast<THtDocument*>(Root());
  return fDocument;
}

int64_t TElement::IndexBetween(const TElement* Prev, const TElement* Next, int64_t Fallback) {
  if (!Prev || !Next) return Fallback;
  // The mean of the two raw counts, rounded to the nearest count, ties to even.
  const int64_t a = Prev->Index, b = Next->Index;
  const int64_t sum = a + b;
  int64_t half = sum >> 1;  // floor
  if ((sum & 1) != 0 && (half & 1) != 0) ++half;
  return half;
}

void TElement::Detach(TElement* E) {
  E->UnshareStyle();
  if (E->fParent && E->fParent->fNodes) E->fParent->fNodes->Extract(E);
  E->fParent = nullptr;
}

void TElement::Adopt(TElement* E) {
  if (E->fParent != this) E->UnshareStyle();
  E->fParent = this;
  E->fSiblingHint = -1;  // found again on first use
  // A text run without a style of its own follows its new parent's, so it never
  // points at the style of the element it left.
  if (auto* text = dynamic_cast<TTextElement*>(E); text && !text->FreeStyle) text->fStyle = fStyle;
  E->FindContainer();
}

void TElement::RenumberSubtree(TElement* E, int64_t Upper) {
  // Descendants share the gap up to Upper evenly, so a moved subtree stays in
  // document order too.
  std::vector<TElement*> items;
  for (const TElement* d = E->NextElement(); d && d->HasAsParent(E); d = d->NextElement())
    items.push_back(const_cast<TElement*>(d));
  if (items.empty()) return;
  const int64_t step =
      std::max<int64_t>((Upper - E->Index) / static_cast<int64_t>(items.size() + 1), 0);
  int64_t index = E->Index;
  for (TElement* d : items) d->Index = index += step;
}

TElement* TElement::InsertAfter(TElement* EAfter, TElement* E) {
  if (!E) throw EHtError("Element not found");
  if (E == this || HasAsParent(E)) throw EHtError("Cannot move an element into itself");
  Detach(E);
  // The element that follows EAfter's whole subtree in document order.
  const TElement* last = EAfter ? EAfter->Last() : nullptr;
  const TElement* next = last ? last->NextElement() : nullptr;
  if (last) {
    E->Index = IndexBetween(last, next, last->Index + IndexScale);
    RenumberSubtree(E, next ? next->Index : E->Index + IndexScale);
  }
  const int32_t pos = fNodes && EAfter ? fNodes->IndexOf(EAfter) : -1;
  if (pos < 0) throw EHtError("Element not found");
  fNodes->Insert(pos + 1, E);
  Adopt(E);
  return E;
}

TElement* TElement::InsertBefore(TElement* EBefore, TElement* E) {
  if (!E) throw EHtError("Element not found");
  if (E == this || HasAsParent(E)) throw EHtError("Cannot move an element into itself");
  Detach(E);
  const TElement* prev = EBefore ? EBefore->PreviousElement() : nullptr;
  if (EBefore) {
    E->Index = IndexBetween(prev, EBefore, EBefore->Index - IndexScale);
    RenumberSubtree(E, EBefore->Index);
  }
  const int32_t pos = fNodes && EBefore ? fNodes->IndexOf(EBefore) : -1;
  if (pos < 0) throw EHtError("Element not found");
  fNodes->Insert(pos, E);
  Adopt(E);
  return E;
}

// ---- Container and style binding ----

namespace {

// Row groups and columns lay nothing out in boxes of their own: their rows
// and cells belong to the table's coordinates.
bool IsTablePartWithoutBox(const TElementStyle& s) {
  return s.fDisplay >= dsTableRowGroup && s.fDisplay <= dsTableColumnGroup;
}

}  // namespace

void TElement::FindContainer() {
  if (TElement* found = NearestContainer(); found != Container) {
    Container = found;
    SetContainer();
  }
}

TElement* TElement::NearestContainer() {
  TElement* found = nullptr;
  TElement* root = this;
  for (TElement* a = GetParentElement(); a; a = a->GetParentElement()) {
    root = a;
    const TElementStyle* s = a->fStyle;
    if (!s) continue;
    if ((s->fDisplay != dsInline && s->fDisplay != dsNone && !IsTablePartWithoutBox(*s)) ||
        s->Float == fLeft || s->Float == fRight) {
      found = a;
      break;
    }
  }
  if (!found) {
    THtDocument* doc = GetDocument();
    found = doc ? static_cast<TElement*>(doc) : root;
  }
  return found;
}

void TElement::SetContainer() {
  // A text run shares its parent's style: that style keeps pointing at the parent.
  if (!OwnStyle()) return;
  TElementStyle* s = WritableStyle();
  s->SetElement(this);
  THtDocument* doc = GetDocument();
  s->Surface = doc ? doc->Surface.get() : nullptr;
  s->SetPointers();
  s->IntFontSize = s->FontSize.GetPixels();
}

bool TElement::Visible() {
  for (TElement* e = this; e; e = e->GetParentElement())
    if (e->fStyle && e->fStyle->fDisplay == dsNone) return false;
  return true;
}

// ---- TCSSElement ----

TCSSElement* TElement::CSSParent() const {
  TElement* P = GetParentElement();
  while (P && IsAnonymousBox(P)) P = P->GetParentElement();
  return P;
}

namespace {

// The sibling of E in direction Step (-1 before, +1 after) as the document
// has it: anonymous boxes give way to their children.
TElement* DocumentSibling(const TElement* E, int Step) {
  for (;;) {
    TElement* S = Step < 0 ? E->Previous() : E->Next();
    while (S && IsAnonymousBox(S) && S->GetCount() > 0) S = S->E(Step < 0 ? S->GetCount() - 1 : 0);
    if (S && !IsAnonymousBox(S)) return S;
    if (S) {
      E = S;  // an empty anonymous box: go on past it
      continue;
    }
    TElement* P = E->GetParentElement();
    if (!P || !IsAnonymousBox(P)) return nullptr;
    E = P;
  }
}

}  // namespace

TCSSElement* TElement::CSSPreviousSibling() const {
  return DocumentSibling(this, -1);
}

TCSSElement* TElement::CSSNextSibling() const {
  return DocumentSibling(this, 1);
}

bool TElement::CSSGetAttribute(const std::u16string& Name, std::u16string& Value) const {
  if (!fAttributes) return false;
  const int32_t i = fAttributes->IndexOf(Name);
  if (i < 0) return false;
  Value = fAttributes->GetValue(i);
  return true;
}

TCSSPseudoClasses TElement::CSSCurrentPC() const {
  return fStyle ? fStyle->CurrentPC : TCSSPseudoClasses();
}

// ---- State ----

void TElement::SetChecked(bool Value) {
  fChecked = Value;
  SetPseudoClass(pcChecked, Value);
}

void TElement::SetFlag(int32_t Flag, bool Value) {
  if (Flag < 0 || Flag > 15) return;
  const uint16_t bit = static_cast<uint16_t>(1u << Flag);
  Flags.Bits = static_cast<uint16_t>(Value ? (Flags.Bits | bit) : (Flags.Bits & ~bit));
}

// ---- Coordinates and boxes ----

TPoint TElement::ClientToDestCanvas(TPoint P) {
  P.X += GetRealLeft();
  P.Y += GetRealTop();
  if (THtDocument* doc = GetDocument()) {
    P.X += doc->DocOffsetX;
    P.Y += doc->DocOffsetY;
  }
  return P;
}

TPoint TElement::ClienttoDocument(TPoint P) {
  return TPoint{P.X + GetRealLeft() + OuterRect.Left, P.Y + GetRealTop() + OuterRect.Top};
}

void TElement::CalcRects() {
  if (!fStyle) {
    BorderRect = InnerRect = OuterRect;
  } else {
    TElementStyle& s = *fStyle;
    BorderRect = TRect{
        OuterRect.Left + s.Margin[3].GetPixels(), OuterRect.Top + s.Margin[0].GetPixels(),
        OuterRect.Right - s.Margin[1].GetPixels(), OuterRect.Bottom - s.Margin[2].GetPixels()};
    InnerRect = TRect{BorderRect.Left + s.Border[3].W() + s.Padding[3].GetPixels(),
                      BorderRect.Top + s.Border[0].W() + s.Padding[0].GetPixels(),
                      BorderRect.Right - s.Border[1].W() - s.Padding[1].GetPixels(),
                      BorderRect.Bottom - s.Border[2].W() - s.Padding[2].GetPixels()};
  }
  InnerWidth = InnerRect.Width();
  InnerHeight = InnerRect.Height();
}

// ---- Debugging ----

namespace {

std::u16string RectText(const TRect& R) {
  return u"(" + IntToStr(R.Left) + u", " + IntToStr(R.Top) + u", " + IntToStr(R.Right) + u", " +
         IntToStr(R.Bottom) + u")";
}

}  // namespace

void TElement::Print(const std::u16string& Offset, std::vector<std::u16string>& Lines) {
  std::u16string line = ReplaceStr(Offset, u" ", u"&nbsp;");
  line += u"<b>" + fTag + u"</b>";
  if (!fStyleClass.empty()) line += u"." + fStyleClass;
  if (!Rare().fId.empty()) line += u"#" + Rare().fId;
  line += u"<span color=\"green\">" + fContent + u"</span>";
  line += u" [" + IntToStr(GetRealLeft()) + u", " + IntToStr(GetRealTop()) + u"]";
  if (SelfRects.empty()) {
    line += u" " + RectText(OuterRect);
  } else {
    for (const TRect& r : SelfRects) line += u" " + RectText(r);
  }
  line += u"<br>";
  Lines.push_back(std::move(line));
  const std::u16string inner = Offset + u"  ";
  for (int32_t i = 0; i < GetCount(); ++i) E(i)->Print(inner, Lines);
}
