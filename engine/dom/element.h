// TElement: a node of the document tree. It is a parse-tree node (tag,
// attributes, children, text content, parent) extended by a computed style,
// layout boxes, a document-order key and a small flag set. Text runs, tables,
// images, form elements, frames and comments are subclasses that the element
// class registry picks by tag name when the parser creates the node.
//
// Construction: the C++ constructor plays the virtual constructor `Create`. It
// creates the computed style through CreateStyle; a subclass that needs another
// style class (or none, like text runs) passes false to the protected
// constructor and creates its own in its constructor body, where its CreateStyle
// override is in effect. Node classes are the functions HtCreateNode<T>.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "css/css_element.h"
#include "css/css_pseudo_class.h"
#include "engine/dom/compact_string.h"
#include "engine/dom/element_list.h"
#include "engine/dom/ht_owned.h"
#include "engine/style/element_style.h"
#include "graphics/geometry.h"
#include "markup/html_node.h"
#include "utils/fast_string.h"
#include "utils/inline_vector.h"

class TSurface;
class TBrush;
class TCanvas;
class TPathData;
class TFlow;
class THtDocument;
class THtShadowCache;
class THtStyleSheet;
class TOverflowData;
struct TPositionedBox;
struct TTableParts;

enum TElementFlag : uint8_t {
  efDrag,
  efDragMoved,
  efHasFloatElements,
  efHasAnimatedImages,
  efHSizeTracking,
  efVSizeTracking,
  efPBBeforeProcessed,
  efPBAfterProcessed,
  efPBINsideProcessed,
  efDrawed,
  efCompletelyDrawn
};

// Set of TElementFlag in 16 bits, bit i = value i.
struct TElementFlags {
  uint16_t Bits = 0;

  constexpr bool Contains(TElementFlag f) const { return (Bits >> f) & 1u; }
  constexpr void Include(TElementFlag f) { Bits = static_cast<uint16_t>(Bits | (1u << f)); }
  constexpr void Exclude(TElementFlag f) { Bits = static_cast<uint16_t>(Bits & ~(1u << f)); }
  constexpr bool Empty() const { return Bits == 0; }
  friend constexpr bool operator==(TElementFlags, TElementFlags) = default;
};

// Page orientation of a printed document.
enum TCSSOrientation : uint8_t { coPortrait, coLandscape };

// Lets go of one hold on a sheet (THtStyleSheet::Holders), freeing it with the last.
struct THtSheetRelease {
  void operator()(THtStyleSheet* Sheet) const;
};
using THtSheetRef = std::unique_ptr<THtStyleSheet, THtSheetRelease>;

// Index is a fixed-point number: a signed 64-bit count of 1/10000.
constexpr int64_t IndexScale = 10000;

struct TElementRare;

class TElement : public THTMLNode, public TCSSElement {
 public:
  TElement() : TElement(true) {}
  ~TElement() override;

  // ---- Fields, in declaration order ----
  THtDocument* fDocument = nullptr;  // filled lazily by GetDocument; not owned
  // The small fields sit together: every element and text run holds them.
  bool fChecked = false;  // check boxes; see SetChecked
  bool fStyleCalculated = false;
  TElementFlags Flags;
  int32_t MinWidth = 0;  // minimum width found by layout
  // The computed style. Owned, except that a text run shares its parent's style
  // object unless it has one of its own (TTextElement::FreeStyle).
  TElementStyle* fStyle = nullptr;
  TCompactString fStyleClass;  // the class attribute: names separated by blanks
  // One box per line fragment of an inline element, relative to the start of
  // its line in the container (Rects adds the line's offset).
  TInlineVector<TRect> SelfRects;
  // Margin, border and content boxes, in the content coordinates of Container
  // (GetRealLeft/GetRealTop give that origin in the document).
  TRect OuterRect, BorderRect, InnerRect;
  THtOwned<TFlow> SelfFlow;       // line flow of the content; may be null
  TElement* Container = nullptr;  // containing block; not owned
  int32_t CalcWidth = 0;
  int32_t CalcHeight = 0;
  int32_t InnerWidth = 0;
  int32_t InnerHeight = 0;
  int32_t ContentWidth = 0;  // extent of the content, overflow included
  int32_t ContentHeight = 0;
  // Document-order key in 1/10000 (IndexScale): parsing hands out 1, 2, 3 ...;
  // moved elements get values between their new neighbours.
  int64_t Index = 0;
  int32_t StartLine = 0;  // container flow lines the element occupies
  int32_t EndLine = 0;
  // Beside the private fSiblingHint, where the two fill one word: every
  // element and text run holds them.
  int32_t fLeftOffset = 0;  // left border edge remembered by inline layout
  // An element with a box of its own lays out and paints its generated content
  // in its own flow, as its first and last content; an inline element's stands
  // beside it in the surrounding line.
  bool GeneratedInside() const { return fStyle && fStyle->fDisplay != dsInline; }
  // Block layout centres a box with auto horizontal margins by writing margins
  // into the style; it keeps the margins the style gave (and the value it
  // wrote) so that the next layout, at another width, centres again. Null
  // until the element is first centred: most boxes never are.
  struct TAutoMargins {
    bool Written = false;  // the style holds margins written by layout
    TMeasure Given[2];     // left, right as the style gave them
    int32_t WrittenMargin = 0;
  };
  // The fields that most elements and every text run leave empty (the id and
  // style attributes, generated content, caches, table and drag state), in a
  // record made on the first write. Rare reads them without making it;
  // WritableRare makes it; ExistingRare is null without one, for writes that
  // only clear.
  const TElementRare& Rare() const;
  TElementRare& WritableRare();
  TElementRare* ExistingRare() const { return fRare.get(); }
  // Frees the record when every field is back to empty.
  void DropEmptyRare();

  // ---- Virtual operations overridden from THTMLNode ----
  // Slot 0: creates the child list as a TElementList.
  THTMLNodeList* GetNodes() override;
  // Slot 1: writes a user-given width back as the width attribute first.
  void FastInnerHTML(TFastString& FS) override;
  // Slot 2: applies the tag-structure fix-ups, then parses as any node.
  void InternalParse(THtmlParser& HP, std::u16string& Result) override;
  // Slot 3: takes the attributes and interprets them (cascade/style_resolution.cpp).
  void ParseAttributes(THtmlParser& HP) override;
  // Slot 5: creates the child, gives it a document-order Index, its container
  // and its inherited (or shared) style. A null or non-element class gives a
  // plain TElement.
  THTMLNode* AddChild(THtmlNodeClass ElementClass) override;
  // Slot 6: the root decides; a root outside a document uses the registry.
  THtmlNodeClass GetElementClass(std::u16string_view ATag) override;
  // Slot 9: replaces the children and marks the document for restyle and layout.
  void SetInnerHTML(const std::u16string& Value) override;

  // ---- Virtual operations of the element, in slot order (12-43) ----
  // Document position of the origin of OuterRect, that is of the container's
  // content box (layout/positioning.cpp).
  virtual int32_t GetRealLeft();
  virtual int32_t GetRealTop();
  // Surface position of the origin of OuterRect (paint pass).
  virtual int32_t GetSurfaceLeft();  // layout/positioning.cpp
  virtual int32_t GetSurfaceTop();
  // Lays out the children into the own flow (block layout).
  virtual void CalcInnerElements();  // layout/block_layout.cpp
  // Lays the element out as a block in Flow (block layout).
  virtual void CalcBlock(TFlow* Flow);  // layout/block_layout.cpp
  // Paints the children, an inline box, a table (element painting).
  virtual void DrawInnerElements(TCanvas* Canvas, TFlow* Flow,
                                 int32_t ZIndex);  // paint/element_paint.cpp
  virtual void DrawInline(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex);
  virtual void DrawTable(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex) {}
  // Container := the nearest ancestor that is displayed and not inline, or that
  // floats; the document when none is. SetContainer runs when it changed
  // (dom/element.cpp, as are GetStyleClass, CreateStyle and Visible).
  virtual void FindContainer();
  // The element FindContainer makes the container of a plain element.
  TElement* NearestContainer();
  // Binds the style to this element, the document surface and its percentage bases.
  virtual void SetContainer();
  // Whether the element is taken out of the normal flow (block layout).
  virtual bool OutofFlow();  // layout/block_layout.cpp
  // Whether the width / height is fixed, with the size in W / h (block layout).
  virtual bool FixedWidth(int32_t& W);  // layout/block_layout.cpp
  virtual bool FixedHeight(int32_t& h);
  // The class of computed style this element needs.
  virtual TElementStyleClass GetStyleClass();
  // Mirrors the line boxes for right-to-left text (line flow).
  virtual void UpdateRTL(TFlow* Flow);  // layout/inline_layout.cpp
  // fStyle := a new instance of GetStyleClass (the old one is let go).
  virtual void CreateStyle();
  // Paints background, border and content of a block (element painting).
  virtual void DrawBlock(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex);  // paint/element_paint.cpp
  // One presentational attribute (cascade/style_resolution.cpp); subclasses extend it.
  virtual void ParseAttribute(const std::u16string& param, const std::u16string& Value);
  // bgcolor, text and link of the body (the document): its colours.
  void ParseBodyColor(const std::u16string& param, const std::u16string& Value);
  // Places an out-of-flow element (block layout).
  virtual void CalcPosition();  // layout/positioning.cpp
  // Lays the element out in Flow (block layout).
  virtual void Calc(TFlow* Flow);  // layout/block_layout.cpp
  // Computes the style of this element and its subtree; true when something
  // changed that needs repainting (cascade/style_resolution.cpp).
  virtual bool CalcStyle(THtStyleSheet* Styles);
  // Paints the element in the layer ZIndex (element painting).
  virtual void Draw(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex);  // paint/element_paint.cpp
  // Whether any part can be visible in the surface clip (paint pass).
  virtual bool InView();  // paint/document_paint.cpp
  // Pointer handling, in document coordinates (input/element_pointer.cpp). HitTest:
  // the pointer is over a box of the element or of a child. MouseMove keeps
  // pcHover and raises enter/exit events; it returns whether the element is
  // under the pointer. MouseDown keeps pcActive and clicks on the release.
  virtual bool HitTest(int32_t X, int32_t Y);
  virtual void DoMouseDown(int32_t X, int32_t Y, bool Ignore, bool Down) {}
  virtual bool MouseMove(int32_t X, int32_t Y, bool Handled, int32_t State);
  virtual void MouseDown(int32_t X, int32_t Y, bool Ignore, bool Down);
  // False when this element or an ancestor is not displayed.
  virtual bool Visible();
  // Page-break bookkeeping after a printed page (layout/pagination.cpp).
  virtual void PageChanged();
  // The border box of line fragment Line, in the container's content
  // coordinates (the space of OuterRect) for every element kind, text runs
  // included; add GetRealLeft/GetRealTop for document coordinates
  // (layout/inline_layout.cpp).
  virtual TRect Rects(int32_t Line);
  // Ends a drag at (X, Y): the element goes back to its place and layer
  // (input/element_drag.cpp). Subclasses that take drops extend it.
  virtual void EndDrag(int32_t X, int32_t Y);

  // ---- TCSSElement: how selectors see the element ----
  const std::u16string& CSSId() const override;
  // The document answers "html" and its body element "body", as in a browser
  // (engine/cascade/style_resolution.cpp).
  const std::u16string& CSSTag() const override;
  const std::u16string& CSSStyleClass() const override;
  bool CSSHasAttributes() const override { return fAttributes != nullptr; }
  bool CSSGetAttribute(const std::u16string& Name, std::u16string& Value) const override;
  // Selectors look through anonymous table boxes (dom/anonymous_box.h).
  TCSSElement* CSSParent() const override;
  TCSSElement* CSSPreviousSibling() const override;
  TCSSElement* CSSNextSibling() const override;
  TCSSPseudoClasses CSSCurrentPC() const override;

  // ---- Tree ----
  TElementList* GetElements() { return static_cast<TElementList*>(GetNodes()); }
  TElementList* Elements() { return GetElements(); }
  // The child at Index (range-checked).
  TElement* E(int32_t Index) const;
  TElement* GetParentElement() const { return static_cast<TElement*>(fParent); }
  // A walk over the parent's child list tells each child where it stands.
  void NoteSiblingIndex(int32_t i) const { fSiblingHint = i; }
  // Writes the parent link only; no child list is touched. A style shared with
  // the old siblings stays with them.
  void SetParentElement(TElement* Value) {
    if (Value != fParent) UnshareStyle();
    fParent = Value;
  }
  TElement* ParentElement() const { return GetParentElement(); }
  // Moves E into this element's children right after EAfter / before EBefore
  // and returns it. E gets an Index between its new neighbours in document
  // order. EAfter / EBefore not a child of this element: EHtError "Element not
  // found", and E stays detached (with its new Index).
  TElement* InsertAfter(TElement* EAfter, TElement* E);
  TElement* InsertBefore(TElement* EBefore, TElement* E);
  // Next / previous sibling, or null.
  TElement* Next() const;
  TElement* Previous() const;
  // Successor / predecessor in document order (pre-order); null at the ends.
  TElement* NextElement() const;
  TElement* PreviousElement() const;
  // The deepest last descendant; the element itself without children.
  TElement* Last() const;
  // Nearest ancestor positioned relative or absolute; else the document (the
  // root of the tree when it is not in a document).
  TElement* AbsoluteParent() const;
  // The owning document (null for a tree that is not in one).
  THtDocument* GetDocument();
  THtDocument* Document() { return GetDocument(); }

  // ---- Dragging (input/element_drag.cpp), document coordinates ----
  // Starts dragging this element from (X, Y): it is lifted into layer 1 and
  // positioned relatively so that it can follow the pointer.
  void BeginDrag(int32_t X, int32_t Y);
  // The "draggable" attribute is exactly "true", or the style says so.
  bool IsDraggable() const;
  // Result := the topmost hit element of this subtree with tag ATag and class
  // AStyleClass (empty: any); a later one with at least Result's z-index wins.
  void DoGetElementAt(int32_t X, int32_t Y, const std::u16string& ATag,
                      const std::u16string& AStyleClass, TElement*& Result);

  // ---- State ----
  // Stores fChecked and sets or clears pcChecked on the style.
  void SetChecked(bool Value);
  bool Checked() const { return fChecked; }
  // Sets or clears one flag; flag numbers above 15 are ignored.
  void SetFlag(int32_t Flag, bool Value);
  TElementStyle* Style() const { return fStyle; }

  // ---- Classes and own style (cascade/style_resolution.cpp) ----
  // " " + CSSClass + " " occurs in " " + fStyleClass + " " (case-sensitive).
  bool HasClass(std::u16string_view CSSClass) const;
  // Appends / removes one class name (compared ignoring ASCII case); marks the
  // style for recomputation when the list changed.
  void AddClass(std::u16string_view CSSClass);
  void RemoveClass(std::u16string_view CSSClass);
  // Adds declarations to the element's own sheet, above every selector.
  void AddCSS(const std::u16string& css);

  // ---- Coordinates and boxes (dom/element.cpp) ----
  // P plus the document position plus the document's offset on the canvas.
  TPoint ClientToDestCanvas(TPoint P);
  // P plus the document position plus OuterRect's top-left.
  TPoint ClienttoDocument(TPoint P);
  // BorderRect := OuterRect inset by the margins; InnerRect := BorderRect inset
  // by the border widths and paddings; InnerWidth/InnerHeight their sizes.
  void CalcRects();

  // ---- Line flow and inline layout (layout/inline_layout.cpp) ----
  // Creates SelfFlow (with this element as its container) when absent.
  void CheckSelfFlow();
  // Lays out a dsInline element (not a text run) into Flow: one SelfRects
  // entry per line its content covers.
  void CalcInline(TFlow* Flow);
  // Lays out a dsInlineBlock element as one box on the current line of Flow.
  void CalcInlineBlock(TFlow* Flow);
  // X += Delta, or X -= Delta for a right-to-left style.
  void RTLInc(int32_t& X, int32_t Delta);
  // Clears FirstLinetoPrint of the own flow and every descendant's.
  void ResetFirstLine();
  // margin-left + left border width / margin-right + right border width.
  int32_t LeftDelta();
  int32_t RightDelta();

  // ---- Float intrusions (layout/block_layout.cpp) ----
  // How far left / right floats reach into the content box over y1..y2
  // (content coordinates), considering children before LastElement.
  int32_t GetLeft(int32_t y1, int32_t y2, TElement* LastElement = nullptr);
  int32_t GetRight(int32_t y1, int32_t y2, TElement* LastElement = nullptr);
  // The largest outer bottom of the visible left / right floats among the
  // children before E; 0 without floats.
  int32_t GetLeftClearTop(TElement* E);
  int32_t GetRightClearTop(TElement* E);

  // ---- Block layout (layout/block_layout.cpp; document positions, surface
  // coordinates and AbsolutePosition in layout/positioning.cpp) ----
  // The widest the element can become: a user or style width, 100000 for the
  // document, else what the container leaves after the own margins and borders.
  int32_t MaxBlockWidth();
  // Margins plus border widths / paddings, left + right or top + bottom.
  int32_t OuterDeltaX();
  int32_t OuterDeltaY();
  int32_t InnerDeltaX();
  int32_t InnerDeltaY();
  // Document position of the content box.
  int32_t GetPageX();
  int32_t GetPageY();
  // Document coordinates to surface (canvas) coordinates: the element's
  // translation, the surface scale and the document and back-buffer offsets.
  int32_t Sx(int32_t x);
  int32_t Sy(int32_t y);
  // Each coordinate multiplied by the surface scale and rounded.
  TRect ScaleRect(const TRect& R);
  // Canvas position of the first line box (for hosts showing link hints),
  // taken from Rects(0) moved into document coordinates.
  TPoint AbsolutePosition();
  // The style that positions and floats this element: null for a text run that
  // shares its parent's style.
  TElementStyle* OwnStyle() const;

  // ---- Style sharing (dom/element.cpp) ----
  // Siblings whose computed styles come out equal hold one style object
  // (TElementStyle::Holders); it is read-only while shared. Every write after
  // the cascade goes through WritableStyle, which first gives this element a
  // private copy, so a change of one element never shows in another.
  TElementStyle* WritableStyle();
  // Takes a private copy when the style is its own and shared (a run's is
  // its parent's business).
  void UnshareStyle() {
    if (fStyle && fStyle->Holders > 1 && OwnStyle()) WritableStyle();
  }
  // Adds or removes a pseudo-class in a style of this element's own; true when
  // the set changed (the style is then marked for recomputation).
  bool SetPseudoClass(TCSSPseudoClass PC, bool Add);
  // Holds S, an equal style of a sibling, instead of its own.
  void ShareStyle(TElementStyle* S);
  // After this element's style is computed: holds the style of an earlier
  // sibling instead when the two are equal (cascade/style_resolution.cpp).
  void TryShareStyle();
  // Lets go of fStyle (null afterwards): freed with its last holder.
  void ReleaseStyle();

  // ---- Painting (paint/element_paint.cpp, paint/paint_background.cpp,
  // paint/paint_border.cpp) ----
  // Box shadow, colour, image and gradient of the border box.
  void FillBackground(TCanvas* Canvas);
  // The background image's tiles from their positioned first tile on,
  // limited to Region (R: the border box in surface coordinates).
  void FillBackgroundImage(const TBrush& ImageBrush, const TRect& R, const TPathData& Region);
  void DrawBorder(TCanvas* Canvas);
  void DrawListItem(TCanvas* Canvas, TFlow* Flow, int32_t ZIndex);
  // The item's marker: a shape at (Left, Top) in surface coordinates, or its
  // number before the content.
  void DrawListMarker(TSurface* Surf, int32_t Left, int32_t Top);
  // The backdrop-blur area; nothing is painted into it yet.
  void BlurBackground();
  // The background rectangle along the middle of the border lines.
  void GetBackgroundRect(const TRect& R, TRectF& RF);
  // New paths owned by the caller: the background outline inside the border
  // lines, and the border's own outline on R.
  std::unique_ptr<TPathData> CreateBackgroundRegion(const TRect& R);
  std::unique_ptr<TPathData> CreateBorderPath(const TRect& R);
  // Tiling brush of the background image; null when there is none.
  std::unique_ptr<TBrush> CreateBackgroundBrush();
  // Box shadow under the background, R in surface coordinates (box shadows).
  void DrawShadow(TCanvas* Canvas, const TRect& R);
  // Document to screen coordinates (Sx on left and right, Sy on top and bottom).
  TRect SRect(int32_t L, int32_t T, int32_t R, int32_t B);
  // Paint culling of whole subtrees (paint/paint_culling.cpp): the document area that
  // this element and its descendants can paint into, cached per layout; false
  // when it cannot be bounded (transforms, fixed boxes, scrolled content).
  bool SubtreeInk(TRect& R);
  // Drops that cache (an element lent to stand for another, layout/break_layout.h).
  void ForgetInk() {
    if (fInk) fInk->Stamp = 0;
  }
  // A block whose whole subtree lies outside the surface's clip: the walk only
  // keeps the line flow in step and does not descend.
  bool SubtreeOutOfView();

  // ---- Debugging ----
  // One HTML line per element, pre-order, with its boxes (dom/element.cpp).
  void Print(const std::u16string& Offset, std::vector<std::u16string>& Lines);

 protected:
  // AWithStyle false: the subclass creates its style itself (or has none).
  explicit TElement(bool AWithStyle);

  // The ancestor of this element with the given tag reached before any table
  // boundary (table, caption, td, th); null when there is none.
  TElement* ScopedAncestor(std::u16string_view ATag) const;
  // A list item (li, dt, dd) ends the open item of the nearest list: it goes
  // under the nearest of Lists, or beside the nearest open one of Items,
  // whichever comes first; a nested list keeps its own items.
  void JoinList(std::initializer_list<std::u16string_view> Items,
                std::initializer_list<std::u16string_view> Lists);
  // The tag-structure fix-ups run before this element parses its content.
  void ApplyTagFixups();
  // A body element that is not the document (renamed xbody after parsing).
  bool IsNestedBody();
  // Index for an element placed between Prev and Next in document order.
  static int64_t IndexBetween(const TElement* Prev, const TElement* Next, int64_t Fallback);
  // Spreads the Index values of E's descendants over (E->Index, Upper).
  static void RenumberSubtree(TElement* E, int64_t Upper);
  // Detaches E from its parent's child list (not freed).
  static void Detach(TElement* E);
  // After E joined this element's children: the parent link, container and a
  // shared style for text runs.
  void Adopt(TElement* E);

 private:
  // This element's position in its parent's child list, or -1. Sibling steps
  // run for every text run and selector test; a remembered position, checked
  // before use, keeps them from searching lists of thousands of children.
  int32_t SiblingIndex() const;
  mutable int32_t fSiblingHint = -1;
  std::unique_ptr<TElementRare> fRare;
  static const TElementRare& NoRare();
  // fStyle := S (already counting this element as a holder); the text runs
  // and child styles that point into the old style follow, and the old one is
  // let go.
  void ReplaceStyle(TElementStyle* S);
  // SubtreeInk's cache, valid while Stamp equals the document's layout stamp.
  // Made on first use by an element that is not a text run: a run's area is
  // its few line boxes, found again each time, and most nodes are runs.
  struct TInkCache {
    TRect Ink{0, 0, 0, 0};
    uint32_t Stamp = 0;
    bool Bounded = false;
  };
  std::unique_ptr<TInkCache> fInk;
};

// TElement::Rare: what few elements need. Every field starts empty or 0, as
// the element reads it while there is no record.
struct TElementRare {
  TCompactString fId;  // the id attribute
  // The style attribute plus the declarations generated from presentational
  // attributes.
  TCompactString SelfStyle;
  int32_t VDelta = 0;      // table cell content offset from vertical alignment
  int32_t FUserWidth = 0;  // size set by dragging a resizable element; 0 = none
  int32_t FUserHeight = 0;
  int32_t DragX = 0;  // drag displacement
  int32_t DragY = 0;
  // Parsed from SelfStyle, shared with the elements of the document with the
  // same text; its own after AddCSS. May be null.
  THtSheetRef SelfStyleSheet;
  THtOwned<THtShadowCache> ShadowCache;    // cached shadow bitmap; may be null
  THtOwned<TOverflowData> OverflowData;    // scroll state; may be null
  THtOwned<TPositionedBox> PositionedBox;  // positioned-box layout state; may be null
  // Table layout of an element of another kind shown as a table, row or cell;
  // may be null (layout/table_parts.h).
  THtOwned<TTableParts> TableParts;
  std::unique_ptr<TElement> Before;  // generated content before / after the element
  std::unique_ptr<TElement> After;
  std::unique_ptr<TElement::TAutoMargins> AutoMargins;
};

inline const TElementRare& TElement::Rare() const {
  if (const TElementRare* R = fRare.get()) return *R;
  return NoRare();
}
