// TElementStyle: the computed style of one element. Every CSS property the
// engine understands has a field here; layout and painting read only these
// fields. Style resolution fills a style by inheriting from the parent element's
// style, then applying the matching declarations in cascade order (ApplyValue),
// then letting element classes adjust a few fields.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "css/css_pseudo_class.h"
#include "css/css_token.h"
#include "engine/style/border_style.h"
#include "engine/style/element_background.h"
#include "engine/style/element_shadow.h"
#include "engine/style/measure.h"
#include "engine/style/stacking.h"
#include "engine/style/transform.h"
#include "graphics/font_style.h"
#include "graphics/geometry.h"
#include "utils/fast_string_list.h"
#include "utils/object.h"

class TCSSTokenSequence;
class TCustomProperties;
struct TGeneratedContent;
struct TQuotes;
class TElement;
class THtDocument;
class TSurface;

enum TDisplayStyle : uint8_t {
  dsInline,
  dsBlock,
  dsInlineBlock,
  dsNone,
  dsTable,
  dsTableRow,
  dsTableCell,
  dsListItem,
  // The other table displays, after the older values so their numbers stay.
  dsInlineTable,
  dsTableRowGroup,
  dsTableHeaderGroup,
  dsTableFooterGroup,
  dsTableColumn,
  dsTableColumnGroup,
  dsTableCaption
};
enum TFloat : uint8_t { fNone, fLeft, fRight, fInherit };
enum TElementPosition : uint8_t { epStatic, epRelative, epAbsolute, epFixed, epInherit, epRunning };
// Relative, absolute and fixed boxes take part in stacking by z-index.
inline bool Positioned(TElementPosition p) {
  return p == epRelative || p == epAbsolute || p == epFixed;
}
enum TElementOverflow : uint8_t { eoVisible, eoHidden, eoScroll, eoAuto, eoInherit };
enum TWhiteSpace : uint8_t { wsNormal, wsNowrap, wsPre, wsPreLine, wsPreWrap, wsInherit };
enum TListStyleType : uint8_t {
  lstCircle,
  lstNone,
  lstDisk,
  lstSquare,
  // Counted markers: 1. a. A. i. I.
  lstDecimal,
  lstLowerAlpha,
  lstUpperAlpha,
  lstLowerRoman,
  lstUpperRoman,
  lstDecimalLeadingZero,  // 01. 02. ...
  lstLowerGreek,
  lstArmenian,
  lstGeorgian
};
enum TVisibility : uint8_t { viVisible, viHidden, viCollapse };
enum TElementCursor : uint8_t { ecAuto, ecCrossHair, ecDefault, ecPointer, ecText };
enum TVAlign : uint8_t { vaBaseLine, vaTop, vaBottom, vaMiddle, vaSub, vaSuper };
// vertical-align as CSS reads it, for the line boxes of standards mode; a
// length or percentage is cvaLength with the value in VAlignLength.
enum TCssVAlign : uint8_t {
  cvaBaseline,
  cvaSub,
  cvaSuper,
  cvaTextTop,
  cvaTextBottom,
  cvaMiddle,
  cvaTop,
  cvaBottom,
  cvaLength
};
enum THAlign : uint8_t { thInherit, thLeftJustify, thRightJustify, thCenter, thJustify };
enum TCSSDirection : uint8_t { cdLTR, cdRTL, cdinherit };
enum TBorderCollapse : uint8_t { bcSeparate, bcCollapse, bcInherit };
enum TElementResize : uint8_t { erNone, erBoth, erHorizontal, erVertical };
enum TCSSPageBreak : uint8_t { pbAuto, pbAlways, pbAvoid, pbLeft, pbRight, pbInherit };
enum TCSSDraggable : uint8_t { dgFalse, dgTrue, dgAuto };
// table-layout: fixed takes the column widths from the first row alone.
enum TTableLayoutMode : uint8_t { tlAuto, tlFixed };
enum TCaptionSide : uint8_t { cpTop, cpBottom };
// empty-cells: hide draws no box for a cell without visible content.
enum TEmptyCells : uint8_t { ecsShow, ecsHide };

// The sides a box clears: bit 0 left, bit 1 right.
enum TClearSide : uint8_t { csLeft, csRight };
struct TClearSides {
  uint8_t Bits = 0;
  constexpr bool Contains(TClearSide s) const { return (Bits >> s) & 1u; }
  constexpr void Include(TClearSide s) { Bits = static_cast<uint8_t>(Bits | (1u << s)); }
  constexpr bool Empty() const { return Bits == 0; }
  friend constexpr bool operator==(TClearSides, TClearSides) = default;
};

// One transitioned property: its duration and the last target an animation was
// started towards (so a running animation is not restarted towards it).
class TTransition : public TObject {
 public:
  int32_t Time = 0;  // milliseconds, at most 10000
  uint32_t Color = 0;
  float Float = 0;
  // Lives exactly as long as the entry (and so its style): animations started
  // from this entry are guarded by it and dropped once the style is gone.
  const std::shared_ptr<void>& Owner() {
    if (!fOwner) fOwner = std::make_shared<char>(0);
    return fOwner;
  }

 private:
  std::shared_ptr<void> fOwner;
};

// What an animation calls with each new value instead of writing the field.
using TFloatSetter = std::function<void(float)>;
using TColorSetter = std::function<void(uint32_t)>;

class TElementStyle;
// A style class: its virtual constructor (elements name the class of style they
// need, e.g. SVG elements their own). HtCreateStyle<T> is the class of T.
using TElementStyleClass = TElementStyle* (*)();
template <class T>
TElementStyle* HtCreateStyle() {
  return new T();
}

// Open while no alignment in the tree changes (a layout pass): GetAlign then
// walks up the tree once per style, not once per flow it starts, which for
// boxes nested deep costs the depth each time. Scopes nest.
class TAlignScope {
 public:
  TAlignScope();
  ~TAlignScope();
  TAlignScope(const TAlignScope&) = delete;
  TAlignScope& operator=(const TAlignScope&) = delete;
};

class TElementStyle : public TObject {
 public:
  TElementStyle();  // the initial values of every field
  ~TElementStyle() override;
  TElementStyle(const TElementStyle&) = delete;
  TElementStyle& operator=(const TElementStyle&) = delete;

  // Styles come and go by the thousand while a document is styled (a copy
  // taken, compared, dropped for an equal one), and at over a kilobyte they
  // miss the allocator's per-thread cache: a few freed ones are kept per
  // thread for the next.
  static void* operator new(size_t Size);
  static void operator delete(void* P, size_t Size);

  // ---- Fields, in declaration order ----
  // Small fields sit together (one-byte keywords, then four-byte numbers), so a
  // style carries no padding between them: every element holds one.
  TElement* fElement = nullptr;  // not owned; one of them while the style is shared
  int32_t IntFontSize = 0;       // font size in whole device pixels; base of child % sizes
  // Elements holding this style. Above 1 the style is shared between siblings
  // with equal computed styles and is read-only: a writer takes its element's
  // WritableStyle() first.
  int32_t Holders = 1;
  float Zoom = 1.0f;  // scale of every length of the element and its descendants
  // The measures from Margin through BorderSpacingY form the layout run that
  // ResetMeasures resets and Same(..., true) compares.
  TMeasure Margin[4];   // top, right, bottom, left
  TMeasure Padding[4];  // top, right, bottom, left
  TMeasure FontSize;
  TMeasure Left, Top, Right, Bottom;                  // auto
  TMeasure Width, Height;                             // auto
  TMeasure MinHeight, MaxHeight, MinWidth, MaxWidth;  // auto
  TMeasure LineHeight;                                // 0 = normal
  TMeasure BorderSpacingX, BorderSpacingY;
  TBorderCollapse BorderCollapse = bcSeparate;
  THAlign HAlign = thInherit;  // resolved by GetAlign
  // GetAlign's answer while the TAlignScope numbered fAlignStamp is open.
  mutable THAlign fAlignMemo = thInherit;
  mutable uint32_t fAlignStamp = 0;
  TVAlign VAlign = vaBaseLine;
  // Standards mode's vertical-align: unlike VAlign it is not inherited.
  TCssVAlign CssVAlign = cvaBaseline;
  TMeasure VAlignLength;  // of cvaLength; a percentage is of the line height
  TDisplayStyle fDisplay = dsInline;
  TFloat Float = fNone;
  TElementPosition fPosition = epStatic;
  TClearSides Clear;
  TFontStyles TextStyle;  // bold, italic, underline, strike-out
  TElementOverflow OverflowX = eoVisible;
  TElementOverflow OverflowY = eoVisible;
  TListStyleType ListStyleType = lstCircle;
  TWhiteSpace WhiteSpace = wsNormal;
  TElementCursor ElementCursor = ecAuto;
  TCSSDirection Direction = cdLTR;
  TElementResize Resize = erNone;
  TCSSDraggable Draggable = dgFalse;
  TCSSPageBreak PageBreakBefore = pbAuto;
  TCSSPageBreak PageBreakAfter = pbAuto;
  TCSSPageBreak PageBreakInside = pbAuto;
  // Inherited: hidden boxes keep their place but paint nothing of their own.
  TVisibility Visibility = viVisible;
  // Tables: "table-layout" (not inherited), "caption-side" and "empty-cells"
  // (both inherited).
  TTableLayoutMode TableLayout = tlAuto;
  TCaptionSide CaptionSide = cpTop;
  TEmptyCells EmptyCells = ecsShow;
  // clip: rect(top, right, bottom, left) of an absolutely positioned box,
  // each edge from the border box's top-left corner; an auto edge is the
  // border box's own. Not in use while HasClip is false.
  bool HasClip = false;
  // The family is the generic "monospace" alone, whose medium size is smaller.
  bool GenericMonospace = false;
  // Held by cousins (elements under different parents that hold one style),
  // not only by siblings; never copied.
  bool CousinShared = false;
  TCSSPseudoClasses CurrentPC;  // link, hover, active, visited, focus, ...
  int32_t ZIndex = 0;           // paint layer set by style resolution (stacking.h)
  int32_t ZOrder = ZOrderAuto;  // the z-index property
  // Raised by elements whose look changes outside CSS (a toggled check box); a
  // difference from the previous style counts as a change.
  int32_t StyleCounter = 0;
  uint32_t fTextColor = 0;
  uint32_t fBorderColor = 0;  // last colour given to all four sides
  float fOpacity = 1.0f;
  // The font size as a multiple of the family's medium size when it comes
  // from the initial size, "medium", or em and % of such a size (inherited);
  // 0 for a size given absolutely.
  float FontSizeFactor = 1.0f;
  TSurface* Surface = nullptr;  // the document's surface; not owned
  // Transition definitions by property name; owns its TTransition objects.
  std::unique_ptr<TFastStringList> Transitions;
  // top, right, bottom, left; Radius of a side = the corner where it starts.
  THtBorderStyle Border[4];
  TElementBackground Background;
  std::unique_ptr<TElementShadow> BoxShadow;   // created on first use
  std::unique_ptr<TElementShadow> TextShadow;  // created on first use
  std::unique_ptr<TTransform> Transform;       // created on first use
  std::u16string FontName;
  // The style before any declaration applied. Elements of a document whose
  // styles before declarations are equal share one copy, so it is read-only:
  // a writer takes OwnBase().
  std::shared_ptr<TElementStyle> fBase;
  // The previous computed style; kept after a restyle only while something
  // compares against it next time (ReleaseOldStyle).
  std::unique_ptr<TElementStyle> Old;
  // Name of a running element (position: running(name)); also the text of the
  // size property of page rules.
  std::u16string RunningBlock;
  // Drawn outside the border box without taking room; not inherited.
  THtBorderStyle Outline;
  // Indent of the first line of a block's text; inherited.
  TMeasure TextIndent;
  // The four edges of HasClip; null until a clip rect is declared (most boxes
  // never have one), which reads as four edges of 0 px.
  std::unique_ptr<TMeasure[]> Clip;
  // The whole font-family list when it names more than one family, for the
  // font lookup to fall back through; FontName keeps the first name.
  std::u16string FontFamilies;
  // The custom properties ("--name") in effect, shared with the parent until
  // the element declares one of its own; null on pages that use none.
  std::shared_ptr<const TCustomProperties> CustomProperties;
  // "content" that needs counters, quotes or attributes, and counter-reset /
  // counter-increment; not inherited; null when none is declared.
  std::shared_ptr<const TGeneratedContent> Generated;
  // "quotes"; inherited; null for the default marks.
  std::shared_ptr<const TQuotes> Quotes;

  // ---- Virtual operations, in slot order ----
  // Decodes one declaration whose first value token is TS's current token.
  // Unknown properties and keywords are ignored.
  virtual void DoApplyValue(TCSSValue& V, TCSSTokenSequence& TS);
  // Points every embedded measure at this style, takes the document's surface and
  // the font-size and left/right percentage bases from the element tree.
  virtual void SetPointers();
  // Layout true: same box geometry and layout fields. Layout false: same paint.
  virtual bool Same(TElementStyle* S, bool Layout);
  // A copy of everything CSS sets (see the .cpp for what is left out).
  virtual void Assign(TElementStyle* s);
  // Takes the inherited properties from the parent element's style s.
  virtual void inherit(TElementStyle* s);

  // ---- Properties ----
  TElement* Element() const { return fElement; }
  void SetElement(TElement* E);
  TDisplayStyle Display() const { return fDisplay; }
  void SetDisplay(TDisplayStyle Value) { fDisplay = Value; }
  TElementPosition Position() const { return fPosition; }
  void SetPosition(TElementPosition Value) { fPosition = Value; }
  uint32_t TextColor() const { return fTextColor; }
  void SetTextColor(uint32_t Value) { fTextColor = Value; }
  uint32_t BorderColor() const { return fBorderColor; }
  // fBorderColor := c; a colour other than 0 also goes to all four sides.
  void SetBorderColor(uint32_t c);
  float Opacity() const { return fOpacity; }
  TElementStyle* Base() const { return fBase.get(); }
  // The first HAlign other than thInherit on the element and its ancestors
  // (thLeftJustify if none); left and right exchanged for right-to-left text.
  // Inside a TAlignScope the answer is remembered per style.
  THAlign GetAlign() const;
  THAlign Align() const { return GetAlign(); }
  // What the font lookup is given: the whole family list when there is one.
  const std::u16string& FontLookupName() const {
    return FontFamilies.empty() ? FontName : FontFamilies;
  }

  // ---- Operations ----
  // Decodes one declaration (an empty value is ignored).
  void ApplyValue(TCSSValue& V);
  // Resets the pixel cache of the layout run (Margin through BorderSpacingY).
  void ResetMeasures();
  // Resets every measure cache: the layout run, borders, shadows and transform.
  void ResetAllMeasures();
  // Zoom := z with fresh caches, here and in descendants with their own style.
  void SetZoom(float z);
  // fOpacity := o here and in descendants with their own style.
  void SetOpacity(float o);
  // All four sides: solid, AWidth px, AColor.
  void SetSolidBorder(int32_t AWidth, uint32_t AColor);
  // Border and outline sides without a colour of their own take the text
  // colour; called once every declaration of the element is applied.
  void ResolveCurrentColor();
  // Some side has a line style and a width above 0.
  bool BorderPresent() const;
  // All four sides have the top side's colour, line style and width value.
  bool BorderOneStyle() const;
  // All four corner radii are a pixels.
  bool BorderOneRadius(int32_t a);
  int32_t MaxBorderRadius();
  // No box shadow, or an empty one.
  bool NoShadow() const;
  TElementShadow* CreateBoxShadow();
  TElementShadow* CreateTextShadow();
  TTransform* CreateTransform();
  // Clip, created (four 0 px edges bound to this style) on first use.
  TMeasure* OwnClip();
  // The first time declarations are applied: fBase := a copy of this style,
  // shared with the document's elements that have an equal one.
  void SaveBaseStyle();
  // fBase as a copy this style alone holds (made first when there is none or
  // it is shared), for writing.
  TElementStyle* OwnBase();
  // True when Assign would copy the same values from s as from this style:
  // what decides that two elements can share a base.
  bool SameAsCopy(const TElementStyle& s) const;
  // A hash of some of what SameAsCopy compares (equal for equal copies).
  size_t CopyHash() const;
  // Nothing ties this style to its one element: no transition, previous style,
  // style counter or own style class, so an equal sibling may hold it instead.
  bool Shareable() const;
  // Every field and percentage base equal, so that two siblings can hold one
  // of the two styles (both must be Shareable). AcrossContainers: the styles
  // of elements in different containers (cousins under parents that hold one
  // style), whose bases differ; equal when no percentage reads a base that
  // differs, as every other length ignores its base.
  bool SameForSharing(const TElementStyle& s, bool AcrossContainers = false) const;
  // A private copy of shared style s for element E: the same values and bases,
  // bound to this style.
  void CopyShared(const TElementStyle& s, TElement* E);
  // Drops Old once a restyle is done, unless the next one needs it: running
  // transitions, a style counter (form controls) or a faded-out box shadow.
  void ReleaseOldStyle();
  // Forgets the element, surface and percentage bases: a copy shared between
  // elements belongs to none of them.
  void DetachFromTree();
  // Old := a copy of this style (created with the element's style class).
  void SaveOldStyle();
  // Records one "transition" declaration: property name and duration.
  void AddTransition(TCSSTokenSequence& TS);
  // Starts the transitions of properties that changed since Old. Animations live
  // above the engine layer, which installs TransitionHandler; without Old, on a
  // paged surface or without a handler nothing happens.
  void ApplyTransitions();
  static void (*TransitionHandler)(TElementStyle& Style);
  // Start one transition of a changed float or colour: P is the field in this
  // style, OldP the same field in Old, PropName the entry in Transitions. A
  // float of -1 stands for an unknown (auto) value, replaced by DefNew / DefOld.
  // Defined by the animation layer (animation/style_transitions.cpp), which is
  // the only caller.
  void SetFloat(float* P, float* OldP, const std::u16string& PropName, TFloatSetter Setter,
                bool NeedRecalc, bool ChangeStyle, float DefNew = -1, float DefOld = -1);
  void SetColor(uint32_t* P, uint32_t* OldP, const std::u16string& PropName, TColorSetter Setter,
                bool NeedRecalc, bool ChangeStyle);
  // Adds or removes one pseudo-class; when the set changed the element's style is
  // marked for recomputation and true is returned.
  bool ApplyPseudoClass(TCSSPseudoClass PClass, bool Add);

  // Standards mode: a font size that is a multiple of the medium size
  // follows the family, as browsers give monospace a medium of 13 px.
  void FitFontToFamily();

  // ---- Context used by length conversion ----
  // Resolution of the document surface (96 without one).
  int32_t SurfaceDPI() const;
  // The parent element's style when it is a different object, else null.
  TElementStyle* ParentStyle() const;
  // The style of the document element, or null.
  TElementStyle* RootStyle() const;
  // The document's drawing rectangle (empty without a document).
  TRect ViewRect() const;

 protected:
  // The layout run in declaration order (Margin[0] .. BorderSpacingY).
  static constexpr int32_t LayoutMeasureCount = 22;
  std::array<TMeasure*, LayoutMeasureCount> LayoutMeasures();
  // Every measure the style embeds or owns.
  template <class F>
  void ForAllMeasures(F f);

  void DecodeMargins(const std::u16string& Name, TCSSTokenSequence& TS, TMeasure* Sides);
  void DecodeBorders(const std::u16string& Name, TCSSTokenSequence& TS);
  void DecodeOutline(const std::u16string& Name, TCSSTokenSequence& TS);
  void DecodeClip(TCSSTokenSequence& TS);
  // The border shorthands and longhands of line style, width and colour.
  void DecodeBorderSides(const std::u16string& Name, TCSSTokenSequence& TS);
  void DecodeFont(TCSSTokenSequence& TS);
  // FontSizeFactor after a font-size length was decoded into FontSize.
  void NoteFontSizeFactor();
  // A list-style-type keyword; false when v names none.
  bool ApplyListStyleType(const std::u16string& v);
  // DoApplyValue's property families; each answers false for a name it does not own.
  bool ApplyBoxValue(const std::u16string& Name, TCSSTokenSequence& TS);
  bool ApplyFontValue(const std::u16string& Name, TCSSTokenSequence& TS);
  bool ApplyTextValue(const std::u16string& Name, TCSSTokenSequence& TS);
  void ApplyCssVAlign(TCSSTokenSequence& TS);
  bool ApplyPlacementValue(const std::u16string& Name, TCSSTokenSequence& TS);
  bool ApplyBackgroundValue(const std::u16string& Name, TCSSTokenSequence& TS);
  bool ApplyEffectValue(const std::u16string& Name, TCSSTokenSequence& TS);
  bool ApplyPageValue(const std::u16string& Name, TCSSTokenSequence& TS);
  void ApplyZoomValue(TCSSTokenSequence& TS);
  void SetFontPointer();
  // Points every measure's Style back at this style.
  void BindMeasures();
  // "color: inherit": the parent element's text colour, black at the root.
  uint32_t InheritedTextColor() const;
  // "content": the generated text (with counter(page) filled in) given to the element.
  void SetGeneratedContent(std::u16string s);
  // "content", "counter-reset", "counter-increment" and "quotes".
  bool ApplyGeneratedValue(const std::u16string& Name, TCSSTokenSequence& TS);
  // Tells the document that its generated content needs the counter pass.
  void NoteCounters();
  // Applies Change to a copy of Generated that this style owns alone.
  template <class F>
  void ChangeGenerated(F Change);
};

// text-align value: none or empty -> left; else by the first letter (any case):
// c centre, j justify, r right, anything else left.
THAlign DecodeAlign(std::u16string_view s);
// The size attribute of font elements: "12pt" -> 12 (points kept as they are),
// HTML sizes 1..7 -> 10, 12, 14, 18, 22, 26, 36, other numbers as they are, and
// 10 for anything that is not a non-negative integer.
int32_t DecodeFontSize(std::u16string_view s);
