// THtPanel: the scrollable, zoomable widget that shows one HTML document.
//
// It is a QAbstractScrollArea. The services of a scroll box map onto it so:
//  - content bounds: the scroll bars' ranges (content size minus the viewport
//    size, page step = the viewport size), set by RealignContent;
//  - viewport position: the scroll bars' values; scrollContentsBy is the one
//    place where a changed position (from the bars, the wheel or Scroll)
//    reaches OffsetX / OffsetY, so it stands for the position-change and both
//    bar-change notifications;
//  - client size: the viewport's size; painting happens on the viewport;
//  - touch panning: the panel's own drag handling in MouseMove (no kinetic
//    scroller), so there is no scroll animation to switch off while an
//    element is dragged.
//
// The panel holds the HTML text and extra CSS as line lists and builds a new
// document whenever either changes; it zooms by ContentScale (a canvas matrix)
// and hands pointer input to the document in document units when Active.
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "control/ht_strings.h"
#include "engine/dom/host_control.h"
#include "engine/dom/ht_global.h"
#include "engine/dom/ht_limits.h"

class QPainter;
class QPrinter;
class THtDocument;

// A gesture as the panel reports it to its host.
struct TGestureEventInfo {
  int32_t GestureID = 0;  // igiZoom, igiPan
  uint32_t Flags = 0;     // gfBegin, gfEnd; neither for the events in between
  int32_t Distance = 0;   // zoom: the finger distance
  QPointF Location;       // viewport coordinates
};
constexpr int32_t igiZoom = 259;
constexpr int32_t igiPan = 260;
constexpr uint32_t gfBegin = 1;
constexpr uint32_t gfInertia = 2;
constexpr uint32_t gfEnd = 4;

// Qt's pinch reports scale factors, not finger positions: the distance handed
// on is this nominal start distance times the pinch's total scale factor.
constexpr double NominalPinchDistance = 100.0;
// The panel's report of a pinch in the given state with the given total scale.
TGestureEventInfo PinchGestureInfo(Qt::GestureState State, double TotalScaleFactor,
                                   QPointF Location);

class THtPanel : public QAbstractScrollArea, public THtHostControl {
  Q_OBJECT
  Q_PROPERTY(qreal contentScale READ contentScale WRITE setContentScale NOTIFY contentScaleChanged)

 public:
  using TDocumentClass = std::function<std::unique_ptr<THtDocument>()>;
  using TGestureEvent =
      std::function<void(QObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;

  explicit THtPanel(QWidget* AOwner = nullptr);
  ~THtPanel() override;

  // ---- Public state ----
  QPointF MouseDownPos;              // pointer at the last press or touch-scroll step, panel units
  std::unique_ptr<THtDocument> Doc;  // the current document; null before the first build
  int32_t OffsetX = 0;               // scroll offset in panel (scaled) units
  int32_t OffsetY = 0;
  // Makes each new document; plain THtDocument at creation. Hosts may return a
  // subclass. Takes effect at the next rebuild.
  TDocumentClass DocumentClass;
  // Host gesture handler; gestures arrive when the host grabs them on the
  // viewport (Qt::PinchGesture is reported as igiZoom).
  TGestureEvent OnGesture;

  // ---- Properties ----
  THtStrings& Styles() { return *fStyles; }
  void SetStyles(const QStringList& Value);
  THtStrings& HTML() { return *fHTML; }
  void SetHTML(const QStringList& Value);
  const TGetUrlEvent& OnGetURL() const { return fOnGetURL; }
  void SetOnGetURL(TGetUrlEvent Value) { fOnGetURL = std::move(Value); }
  const TGetImageEvent& OnGetImage() const { return fOnGetImage; }
  void SetOnGetImage(TGetImageEvent Value) { fOnGetImage = std::move(Value); }
  const TNotifyEvent& OnUrlClick() const { return fOnUrlClick; }
  void SetOnUrlClick(TNotifyEvent Value);
  bool AutoHeight() const { return fAutoHeight; }
  void SetAutoHeight(bool Value);
  const TNotifyEvent& OnURLEnter() const { return fOnUrlEnter; }
  void SetOnURLEnter(TNotifyEvent Value) { fOnUrlEnter = std::move(Value); }
  const TNotifyEvent& OnURLExit() const { return fOnUrlExit; }
  void SetOnURLExit(TNotifyEvent Value) { fOnUrlExit = std::move(Value); }
  // Raised when input passes one of the document's size limits (THtLimits): what
  // was cut, in words; the document still shows what fits.
  const TLimitWarningEvent& OnLimitWarning() const { return fOnLimitWarning; }
  void SetOnLimitWarning(TLimitWarningEvent Value) { fOnLimitWarning = std::move(Value); }
  // Given to each new document; changing it does not rebuild.
  uint32_t BackgroundColor() const { return fBackground; }
  void SetBackgroundColor(uint32_t Value) { fBackground = Value; }
  bool Active() const { return fActive; }
  void SetActive(bool Value) { fActive = Value; }
  bool TouchScroll() const { return fTouchScroll; }
  void SetTouchScroll(bool Value) { fTouchScroll = Value; }
  float ContentScale() const { return fContentScale; }
  // Zooms keeping the same document line at the top. Values that are not
  // finite and positive are ignored.
  void SetContentScale(float x);
  // Standards mode for the documents the panel builds (THtDocument::Standards):
  // CSS 2.1 margin collapsing, browser default margins and line heights. A
  // change builds the document again. A page can also ask for it itself.
  bool Standards() const { return fStandards; }
  void SetStandards(bool Value);
  // Stored only; it does not influence layout or painting.
  bool AdaptiveZoom() const { return fAdaptiveZoom; }
  void SetAdaptiveZoom(bool Value) { fAdaptiveZoom = Value; }

  // ---- Operations ----
  // Builds a new document from HTML and Styles (the old one goes).
  virtual void HTMLChange();
  // Sizing after a change of the client size, AutoHeight or ContentScale.
  void Resize();
  void AdjustSize();
  // The content size in panel units: the document's size times the scale.
  QRectF DoCalcContentBounds() const;
  // Sets the scroll ranges from the content bounds and the viewport position
  // from OffsetX / OffsetY (clamped to the ranges).
  void RealignContent();
  // Moves the view by (DX, DY) panel units, kept within the content.
  // AUpdateScrollBars is not used: the bars always follow.
  void Scroll(int32_t DX, int32_t DY, bool AUpdateScrollBars = true);
  // Only add to the offsets; the view follows at the next realignment.
  void ScrollX(int32_t DX) { OffsetX += DX; }
  void ScrollY(int32_t DY) { OffsetY += DY; }
  void ScrollIntoView(TElement* E);
  // Client (viewport) size in panel units.
  int32_t ClientWidth() const;
  int32_t ClientHeight() const;

  // ---- Selection, copy and find ----
  // Text selection with the pointer: a press on text followed by a drag
  // selects (a press elsewhere still scrolls by touch). Off at creation, so a
  // drag scrolls as before unless the host asks for selection; passed to each
  // new document. Copy, select-all and find work either way.
  bool EnableSelection() const { return fEnableSelection; }
  void SetEnableSelection(bool Value);
  // The document's selected text: blocks and "br" on lines of their own, the
  // cells of a table row separated by tabs. Empty without a selection.
  QString SelectedText() const;
  // Puts the selection on the clipboard as plain text and as HTML; nothing
  // happens without a selection. Ctrl+C (the platform's copy key) calls it.
  void CopyToClipboard() const;
  // Selects the whole text (the platform's select-all key calls it).
  void SelectAll();

  // ---- Printing (control/ht_panel_print.cpp) ----
  // A second document with the panel's HTML, styles and callbacks, cut into
  // pages for paper of WidthMM x HeightMM (an @page rule may change it). The
  // panel's own document stays as it is: a paginated document is print-only.
  std::unique_ptr<THtDocument> CreatePrintDocument(double WidthMM, double HeightMM);
  // Prints the document: the pages are made for Printer's paper, then the
  // print dialog (when ShowDialog) lets the user pick printer and range. With
  // no printer given the default one is used. Returns the pages printed; 0
  // when the dialog was cancelled.
  int32_t Print(QPrinter* Printer = nullptr, bool ShowDialog = true);
  void ClearSelection();
  // Selects the next (Forward) or previous match of Text after the current
  // selection, wrapping round the document once, and scrolls it into view.
  // False when Text occurs nowhere; the selection then stays as it was.
  bool FindText(const QString& Text, bool Forward = true, bool CaseSensitive = false);

  // Pointer input in viewport coordinates; Shift is a shift state
  // (TShiftStateBit). The Qt event handlers call these; tests may too.
  virtual void MouseDown(Qt::MouseButton Button, int32_t Shift, float X, float Y);
  virtual void MouseMove(int32_t Shift, float X, float Y);
  virtual void MouseUp(Qt::MouseButton Button, int32_t Shift, float X, float Y);
  virtual void DoMouseLeave();
  // The shift state for Qt's buttons and modifiers.
  static int32_t ShiftState(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers,
                            bool DoubleClick = false);

  // ---- Qt interface ----
  // The callbacks above again in Qt's idiom: signals, a property and a
  // resource hook. Callbacks and signals may be used together; for one event
  // the callback runs first, then the signal.
  using TResourceHandler = std::function<QByteArray(const QUrl& Url)>;

  qreal contentScale() const { return fContentScale; }
  // SetContentScale; contentScaleChanged follows when the value changed.
  void setContentScale(qreal Scale) { SetContentScale(static_cast<float>(Scale)); }
  // Replaces the document with Html (any line breaks) and sets baseUrl() to
  // BaseUrl (an invalid one clears it).
  void setHtml(const QString& Html, const QUrl& BaseUrl = QUrl());
  QUrl baseUrl() const { return fBaseUrl; }
  // Takes effect for the resources the current and later documents ask for.
  void setBaseUrl(const QUrl& Url) { fBaseUrl = Url; }
  // Supplies the bytes of pictures and linked texts that OnGetImage / OnGetURL
  // do not. It receives the URL as written resolved against baseUrl() (when
  // valid); an empty result means not found.
  void setResourceHandler(TResourceHandler Handler) { fResourceHandler = std::move(Handler); }
  // The resource behind Url (already resolved): the resource handler's answer,
  // or nothing. Subclasses may override it instead of setting a handler.
  virtual QByteArray loadResource(const QUrl& Url);

 Q_SIGNALS:
  // A click on a link (or on an element with an onclick attribute): its href
  // as written, empty when it has none. Follows OnUrlClick.
  void urlClicked(const QString& Url);
  // The pointer entered a link (its href as written) or left it (empty).
  // Follows OnURLEnter / OnURLExit.
  void urlHovered(const QString& Url);
  void contentScaleChanged(qreal Scale);

 protected:
  // Qt's side of the scroll box.
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int DX, int DY) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool event(QEvent* Event) override;
  bool viewportEvent(QEvent* Event) override;

  // Paints the document on the viewport with the scroll offset and the zoom.
  void Painting(QPainter& Painter);

  // Document callbacks installed on every new document.
  virtual std::u16string DoGetUrl(THtDocument* Sender, const std::u16string& Url,
                                  TElement* Element);
  std::vector<uint8_t> DoGetImage(THtDocument* Sender, const std::u16string& Url,
                                  TElement* Element);
  void DoRepaint(TElement* Sender);
  void DoUrlEnter(TElement* Sender);
  void DoUrlExit(TElement* Sender);
  void DocSizeChanged(TElement* Sender);

  // ---- Fields, in declaration order ----
  uint32_t fBackground = 0xFFFFFFFF;
  bool fActive = true;
  bool fTouchScroll = true;
  float fContentScale = 1.0f;
  bool fAdaptiveZoom = false;
  bool fStandards = false;
  TNotifyEvent fOnUrlClick, fOnUrlEnter, fOnUrlExit;
  TGetUrlEvent fOnGetURL;
  TGetImageEvent fOnGetImage;
  TLimitWarningEvent fOnLimitWarning;
  std::unique_ptr<THtStrings> fHTML;
  bool fAutoHeight = false;
  std::unique_ptr<THtStrings> fStyles;
  bool fTouchScrolled = false;
  // Selection: the switch, and whether the current press started a selection
  // (its moves then select instead of scrolling).
  bool fEnableSelection = false;
  bool fSelecting = false;
  bool fPressByTouch = false;  // the current press came from a touch screen

 private:
  // Runs F on the current document. A host handler called from inside (a
  // click that loads another page) may rebuild the document: the old one then
  // lives on until the outermost call has returned.
  template <class F>
  void CallDocument(F&& Call);
  // The width the document is laid out at: the client width in document units.
  int32_t LayoutWidth() const;
  // The document's offset on the canvas from OffsetX / OffsetY.
  void SyncDocOffset();
  bool GestureEvent(QEvent* Event);
  // Animation: ticks arrive on the user-interface thread (see the .cpp).
  static void InstallAnimation();
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void ShowDocumentCursor();
  // Scrolls the start of the selection into view.
  void ScrollToSelection();
  bool fAdjusting = false;  // AdjustSize runs (the scroll bars may resize the viewport)
  QPointF fPressPos;        // where the current press began, panel units
  int fDocumentCalls = 0;   // nesting of CallDocument
  std::vector<std::unique_ptr<THtDocument>> fRetiredDocs;  // replaced during a call

  // ---- Qt interface state ----
  void DoUrlClick(TElement* Sender);
  QUrl ResolveUrl(const std::u16string& Url) const;
  QUrl fBaseUrl;
  TResourceHandler fResourceHandler;
  // The link last reported by urlHovered; only compared, never followed, so a
  // rebuilt document cannot leave it dangling in use.
  const TElement* fHoveredLink = nullptr;
};
