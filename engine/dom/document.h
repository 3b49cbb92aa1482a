// THtDocument: one displayed document. It is the root element of its tree and
// plays the part of the body element. It owns the tree, the document style
// sheet, the drawing surface, the image cache, the animation list and the lock
// Sc, and carries the callbacks through which the host learns about clicks, link
// hovering, repaint requests and size changes and supplies URLs and images.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/dom/doc_selection.h"
#include "engine/dom/element.h"
#include "engine/dom/ht_global.h"
#include "engine/dom/ht_limits.h"
#include "engine/dom/ht_owned.h"
#include "engine/dom/layout_mode.h"
#include "engine/dom/mouse_event.h"
#include "engine/style/base_style_share.h"
#include "graphics/bitmap.h"
#include "graphics/geometry.h"
#include "graphics/surface.h"
#include "utils/object_list.h"

class TAbstractAnimation;
class TCanvas;
class TFlow;
class THtHostControl;
class THtImage;
class THtImages;
class THtPagination;
class THtScriptAdapter;
class THtStyleSheet;

// Bits of the shift state a host passes with pointer events: bit i = value i.
// ssLeft is the primary button.
enum TShiftStateBit : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The document lock: held for a whole style pass and a whole layout pass. It is
// recursive because a layout pass may first run the style pass.
using TCriticalSection = std::recursive_mutex;

class THtDocument : public TElement {
 public:
  // Registers the standard element classes if needed, creates the style (block,
  // 16 px "Times-Roman"), the style sheet (the default sheet, then the global
  // styles), the lock and the surface (scale 1, 96 DPI).
  THtDocument();
  // Frees the document's own objects, then the tree.
  ~THtDocument() override;

  // ---- Fields, in declaration order ----
  TNotifyEvent fOnClick;    // the clicked element as sender
  TNotifyEvent fOnRepaint;  // when set, Repaint calls it instead of painting
  TNotifyEvent fOnURLEnter;
  TNotifyEvent fOnUrlExit;
  TNotifyEvent fOnElementEnter;
  TNotifyEvent fOnElementExit;
  TNotifyEvent fBeforePaint;                         // at the start of every paint
  TNotifyEvent fOnSizeChanged;                       // CalcSize found another document height
  TGetUrlEvent fOnGetUrl;                            // URL -> text; THtGlobal::GetURL at creation
  TGetImageEvent fOnGetImage;                        // URL -> encoded image bytes
  THtOwned<TFlow> TempFlow;                          // flow of the paint pass
  std::unique_ptr<THtScriptAdapter> fScriptAdapter;  // created on first use
  std::unique_ptr<THtObjectList> Animations;         // running transitions; may be null
  TBaseStyleShare BaseStyles;  // styles before declarations, shared by equal elements
  // Parsed style attributes by their text, while more than one element holds
  // one (cascade/style_resolution.cpp).
  std::unordered_map<std::u16string, THtSheetRef> SelfSheets;
  TCriticalSection Sc;
  int32_t IndexCounter = 0;  // next number handed out by GenIndex
  // Highest paint layer seen by style calculation and block layout, and every
  // layer in use (stacking.h); never lowered.
  int32_t MaxZIndex = 0;
  std::set<int32_t> Layers{0};
  void NoteLayer(int32_t Layer) {
    MaxZIndex = std::max(MaxZIndex, Layer);
    Layers.insert(Layer);
  }
  THtOwned<THtImages> ImageCache;          // images by URL, created on first use
  THtGetParamEvent fOnGetParam;            // for hosts; the engine never calls it
  TElement* BodyElement = nullptr;         // whose content size counts as the page's: the document
  TRect CachedDrawRect;                    // last rectangle painted double-buffered
  TSRect CachedClipRect;                   // clip of the last paint
  std::vector<TElement*> RunningElements;  // elements with running position; not owned
  // Some style declared counters, quotes or attr() in generated content: the
  // counter pass runs after each style pass. Never cleared.
  bool UsesCounters = false;
  TPoint DragPoint;            // where a drag started
  bool fChanged = false;       // tree or class/attribute data changed: restyle before layout
  int32_t NextRealTop = 0;     // top of the next printed page
  std::unique_ptr<TBitmap> B;  // back buffer when DoubleBuffered
  std::unique_ptr<TSurface> Surface;
  bool EnableSelection = false;
  std::unique_ptr<THtStyleSheet> Styles;  // the document style sheet
  bool NeedRepaint = false;
  std::atomic<bool> NeedRecalc{false};  // also set by the image loader thread
  bool SubscribedtoAnimation = false;
  // Bumped by every layout and style change; paint caches that depend on
  // positions and decorations compare it.
  uint32_t LayoutStamp = 1;
  // Skip whole subtrees outside the clip while painting (off: every element is
  // visited and culls itself, as a reference for tests).
  bool SubtreeCulling = true;
  TCanvas* DestCanvas = nullptr;      // target of the next paint; not owned
  uint16_t Cursor = 0;                // pointer shape wanted by the element under the pointer
  THtHostControl* Control = nullptr;  // set by the host; not owned
  TDocSelection Selection;
  bool Painting = false;
  TRect DrawRect;  // rectangle of the last Draw; Left/Top = document offset on the canvas
  TElement* DragElement = nullptr;
  TElement* SizingElement = nullptr;
  bool BackgroundImageLoading = false;
  bool LazyImageLoading = false;
  int32_t DocOffsetX = 0;
  int32_t DocOffsetY = 0;
  bool HasFixedAttachment = false;
  float Opacity = 1.0f;  // of the whole document when drawn from the back buffer
  bool DoubleBuffered = false;
  bool AdaptiveZoom = false;  // lay out at the viewport size divided by the surface scale
  // The document is shown (the animation thread skips hidden ones). This field
  // hides the element operation Visible(); call TElement::Visible() for that.
  bool Visible = true;
  int32_t Page = 0;  // current page while printing
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
  TCSSOrientation Orientation = coPortrait;
  std::unique_ptr<THtMouseEvent> Event;  // last pointer event
  int32_t ClientWidth = 0;               // viewport of the last CalcSize
  int32_t ClientHeight = 0;
  // Size limits on input and their warning event (tool: standard error; panel:
  // OnLimitWarning).
  THtLimits Limits;
  // Engine rules or CSS 2.1 standards mode (host's choice or the page's meta tag).
  THtLayoutMode LayoutMode;
  // Pagination's own state while the document is cut into pages; null before.
  THtOwned<THtPagination> Pagination;

  // ---- Virtual operations ----
  // Builds the tree from Html, loads the imported sheets, computes every style.
  void Parse(std::u16string_view Html) override;
  // As Parse, taking the markup instead of copying it, so that a huge input
  // (a long data: URL) is not held twice; it is freed once the tree is built.
  void ParseTaken(std::u16string Html);
  // Steps every running animation by Step milliseconds and drops the finished
  // ones; sets NeedRepaint (and NeedRecalc or drops the paint cache) when
  // something moved. Called on the user-interface thread (doc_animation.cpp).
  virtual void Animate(int32_t Step);
  // fOnRepaint(this) when set, else Paint; then clears NeedRepaint.
  virtual void Repaint();
  // Pointer entry points for the host (input/document_pointer.cpp). X, Y and MousePos
  // are control pixels; the document adds its own offset. State and Shift are
  // shift states (TShiftStateBit). Down: true for a press, false for the
  // release, which is what produces clicks.
  virtual void OnMouseMove(int32_t X, int32_t Y, int32_t State);
  virtual void OnMouseDown(int32_t X, int32_t Y, bool Down);
  virtual void OnMouseWheel(int32_t Shift, int32_t WheelDelta, TPoint MousePos);
  // Raise fOnClick / fOnElementEnter / fOnElementExit with Sender, then run
  // Sender's "onclick" / "onmouseover" / "onmouseout" attribute through the
  // script adapter (input/element_pointer.cpp).
  // The topmost element under the control point (X, Y), restricted to the tag
  // and the class when they are not empty; null when none qualifies.
  TElement* GetElementAt(int32_t X, int32_t Y, const std::u16string& ATag = {},
                         const std::u16string& AStyleClass = {});
  // The selected text in document order: a line break ("\r\n") at every
  // selected "br" and between runs of different blocks, a tab between cells
  // of one table row (input/text_selection.cpp).
  std::u16string GetSelectedText();
  std::u16string SelectedText() { return GetSelectedText(); }
  // Forgets the drag, the resize and the selection ends that lie in Root's
  // subtree, before that subtree is freed.
  void ReleasePointerTargets(TElement* Root);
  void DoOnClick(TElement* Sender);
  void DoElementEnter(TElement* Sender);
  void DoElementExit(TElement* Sender);

  // Overrides.
  THtmlNodeClass GetElementClass(std::u16string_view ATag) override;
  // The markup of the children (the document's own tag is not written).
  std::u16string GetInnerHTML() override;
  int32_t GetRealTop() override { return 0; }
  // The document is its own container.
  void FindContainer() override;
  // Forces display block, clears the running elements and runs the element
  // cascade under Sc (cascade/style_resolution.cpp).
  bool CalcStyle(THtStyleSheet* AStyles) override;
  // Hands the body's background to the canvas when the root has none
  // (engine/cascade/style_resolution.cpp).
  void PropagateBodyBackground();
  // The canvas colour the host gave the root before styling (a panel's
  // background colour): it is no background of the html element, so the
  // body's still goes to the canvas over it.
  uint32_t HostBackground = NoColor;
  // Page := Page + 1, then the element version (pagination).
  void PageChanged() override;

  // ---- Pages and printing (layout/pagination.cpp, paint/printing.cpp) ----
  // Cuts the document into recorded pages (Surface->Pages) for paper of
  // PageWidthMM x PageHeightMM millimetres, which an @page rule may change.
  // A paper size that is not positive and finite raises EHtError "Bad paper
  // size". Pages past Limits.Values.MaxPrintPages are not made: the page list's
  // Truncated flag is set and the limit warning raised.
  void GeneratePagesforPrint(double PageWidthMM, double PageHeightMM);
  // Reads the @page rule: paper size, orientation and top margin.
  void GetPageBounds();
  // Lowest surface y where content may go on the current page: the page
  // height less the document's bottom margin, border and padding; without
  // pages the bottom of the content box.
  int32_t PageBottom();
  // Surface y where content starts on a printed page: the document's top
  // margin, border and padding.
  int32_t PageTop();
  // Adds E to RunningElements unless it is there.
  void AddRunningElement(TElement* E);
  // The markup of a preview showing PrintDoc's pages at Zoom percent: one
  // image per page, whose URL is the page index ("0", "1", ...); empty
  // without a document.
  static std::u16string GeneratePrintPreviewTemplate(THtDocument* PrintDoc, double Zoom);

  // ---- Operations ----
  // The first element (document order, the document excluded) whose fId equals
  // aid exactly; null when none.
  TElement* GetElementbyId(std::u16string_view aid);
  // IndexCounter, then increments it.
  int32_t GenIndex() { return IndexCounter++; }
  // fOnGetUrl(this, Url, Element) when set, else empty.
  std::u16string GetURL(const std::u16string& Url, TElement* Element);
  // The image for Url (data: URL, cache, background loader, fOnGetImage, then
  // GetURL), or null when nobody supplies it; images live as long as the
  // document. Element goes to the host callbacks (resources/images.cpp).
  THtImage* GetImage(const std::u16string& Url, TElement* Element);
  // Forgets the cached URLs; the images stay valid for the elements holding them.
  void ResetImageCache();
  // For hosts' image callbacks: the file re-encoded as PNG bytes (or packed two
  // bytes per character); empty for a blank name or on any failure.
  static std::vector<uint8_t> ImageFiletoBytes(const std::u16string& FileName);
  static std::u16string ImageFiletoString(const std::u16string& FileName);
  // Created from HtGlobal().ScriptAdapterClass on first use; null without a class.
  THtScriptAdapter* GetScriptAdapter();
  THtScriptAdapter* ScriptAdapter() { return GetScriptAdapter(); }
  // Marks the style as not calculated and recomputes every style.
  void RecalcStyles();
  // Lays the document out at FixedWidth (0: the width of DrawRect) and reports a
  // changed height through fOnSizeChanged.
  void CalcSize(int32_t FixedWidth);
  void Recalc() { CalcSize(0); }
  // Paints the document onto Canvas; R.Left/Top is where the document's origin
  // lies on the canvas, R.Right/Bottom the far edges of the area (paint pass).
  void Draw(TCanvas* Canvas, const TRect& R);
  using TElement::Draw;
  // The paint itself, onto DestCanvas within DrawRect (paint/document_paint.cpp).
  void Paint();
  // One walk of the tree per z-index layer onto Target, with the surface as it
  // stands (a step of Paint; tests record it through a recording surface).
  void PaintLayers(TCanvas* Target);
  // Intersects the surface clip with DrawRect; false when nothing is left.
  bool AdjustClipRect();
  // Whether a host scrolling by copying pixels must repaint everything.
  bool NeedFullRepaint() const { return HasFixedAttachment; }

  // Animation (doc_animation.cpp). AddAnimation takes ownership of Item and
  // subscribes; SubscribetoAnimation registers the document with the scheduler
  // once, so that its animations are ticked.
  void AddAnimation(TAbstractAnimation* Item);
  void SubscribetoAnimation();

  // Properties.
  // Standards mode: CSS 2.1 margin collapsing, the browsers' default margins and
  // line heights. Set it before Parse; the page's meta tag can switch it on too.
  bool Standards() const { return LayoutMode.Standards(); }
  void SetStandards(bool Value) { LayoutMode.SetRequested(*this, Value); }
  bool Changed() const { return fChanged; }
  void SetChanged(bool Value) { fChanged = Value; }

 protected:
  // The steps of Paint (paint/document_paint.cpp), in surface coordinates.
  bool PreparePaintClip(int32_t& W, int32_t& H);
  void BeginPaintTarget(int32_t W, int32_t H);
  void PaintRunningElements(TCanvas* Target);
  void PresentBackBuffer(int32_t W, int32_t H);
  // The block-layout step of CalcSize: a temporary flow over InnerRect, Calc on
  // the document, and CalcWidth/CalcHeight from the own flow.
  virtual void RunBlockLayout();  // layout/block_layout.cpp
  // Resets the document's own line flow, or creates it (line flow).
  virtual void ResetSelfFlow() {}
  // Drops the paint cache (paint/document_paint.cpp).
  virtual void ResetCache();

 private:
  void ParseText(std::u16string_view Html, std::u16string* Taken);
  // Leaves the scheduler; from the destructor.
  void UnsubscribeFromAnimation();
  // Fetches and parses the imported sheets not loaded yet (each URL once).
  void LoadImports();
  size_t fImportsLoaded = 0;
  std::set<std::u16string> fImportedUrls;
};
