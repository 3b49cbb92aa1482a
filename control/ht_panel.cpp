#include "control/ht_panel.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGestureEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QPointingDevice>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "animation/animation_thread.h"
#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "engine/dom/text_element.h"
#include "engine/input/text_find.h"
#include "graphics/canvas.h"
#include "graphics/matrix.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_text_decode.h"

namespace {

// An element's href attribute, empty when it has none.
QString Href(const TElement* E) {
  std::u16string value;
  if (!E || !E->CSSGetAttribute(u"href", value)) return QString();
  return QString::fromStdU16String(value);
}

// Document units of a panel coordinate at scale s.
int32_t Unscale(double V, double s) {
  return RoundToInt(V / s);
}

}  // namespace

TGestureEventInfo PinchGestureInfo(Qt::GestureState State, double TotalScaleFactor,
                                   QPointF Location) {
  TGestureEventInfo info;
  info.GestureID = igiZoom;
  if (State == Qt::GestureStarted)
    info.Flags = gfBegin;
  else if (State == Qt::GestureFinished || State == Qt::GestureCanceled)
    info.Flags = gfEnd;
  info.Distance = RoundToInt(NominalPinchDistance * TotalScaleFactor);
  info.Location = Location;
  return info;
}

THtPanel::THtPanel(QWidget* AOwner) : QAbstractScrollArea(AOwner) {
  DocumentClass = [] { return std::make_unique<THtDocument>(); };
  fStyles = std::make_unique<THtStrings>();
  fStyles->OnChange = [this] { HTMLChange(); };
  fHTML = std::make_unique<THtStrings>();
  fHTML->OnChange = [this] { HTMLChange(); };
  setFrameShape(QFrame::NoFrame);
  // A vertical bar that came and went with the document's height would change
  // the layout width, which could change the height again.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Moves without a button held are hover input for the document.
  viewport()->setMouseTracking(true);
  InstallAnimation();
}

THtPanel::~THtPanel() {
  fHTML.reset();
  Doc.reset();
  fStyles.reset();
}

// ---- Properties ----

void THtPanel::SetStyles(const QStringList& Value) {
  fStyles->Assign(Value);
}

void THtPanel::SetHTML(const QStringList& Value) {
  fHTML->Assign(Value);
}

void THtPanel::SetOnUrlClick(TNotifyEvent Value) {
  // Every document calls DoUrlClick, which reads the handler when it runs.
  fOnUrlClick = std::move(Value);
}

void THtPanel::SetAutoHeight(bool Value) {
  fAutoHeight = Value;
  // The panel grows with the document, so it never scrolls vertically.
  setVerticalScrollBarPolicy(Value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
  AdjustSize();
}

void THtPanel::SetStandards(bool Value) {
  if (fStandards == Value) return;
  fStandards = Value;
  HTMLChange();
}

void THtPanel::SetContentScale(float x) {
  if (!std::isfinite(x) || x <= 0) return;
  // The same document point stays at the top left.
  OffsetX = RoundToInt(static_cast<double>(x) / fContentScale * OffsetX);
  OffsetY = RoundToInt(static_cast<double>(x) / fContentScale * OffsetY);
  const bool changed = x != fContentScale;
  fContentScale = x;
  // The layout width is the client width in document units, so it changes too.
  AdjustSize();
  viewport()->update();
  if (changed) Q_EMIT contentScaleChanged(fContentScale);
}

// ---- Building and sizing ----

template <class F>
void THtPanel::CallDocument(F&& Call) {
  if (!Doc) return;
  struct TGuard {
    THtPanel& Panel;
    ~TGuard() {
      if (--Panel.fDocumentCalls == 0) Panel.fRetiredDocs.clear();
    }
  } guard{*this};
  ++fDocumentCalls;
  Call(*Doc);
}

void THtPanel::HTMLChange() {
  // The document may be the one whose event is running (a handler set new
  // text): it is freed once that event is over.
  if (fDocumentCalls > 0 && Doc)
    fRetiredDocs.push_back(std::move(Doc));
  else
    Doc.reset();
  std::unique_ptr<THtDocument> d = DocumentClass ? DocumentClass() : nullptr;
  if (!d) d = std::make_unique<THtDocument>();
  THtDocument* doc = d.get();
  Doc = std::move(d);

  doc->fOnGetUrl = [this](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
    return DoGetUrl(Sender, Url, Element);
  };
  doc->fOnGetImage = [this](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
    return DoGetImage(Sender, Url, Element);
  };
  doc->Limits.fOnWarning = [this](THtDocument* Sender, const std::u16string& Message) {
    if (fOnLimitWarning) fOnLimitWarning(Sender, Message);
  };
  doc->fOnRepaint = [this](TElement* Sender) { DoRepaint(Sender); };
  doc->fOnURLEnter = [this](TElement* Sender) { DoUrlEnter(Sender); };
  doc->fOnUrlExit = [this](TElement* Sender) { DoUrlExit(Sender); };
  doc->fOnSizeChanged = [this](TElement* Sender) { DocSizeChanged(Sender); };
  doc->fOnClick = [this](TElement* Sender) { DoUrlClick(Sender); };
  fHoveredLink = nullptr;

  // The panel's CSS comes after the default and global sheets and before the
  // document's own.
  const QString styles = fStyles->Text();
  if (!styles.isEmpty()) doc->Styles->Parse(styles.toStdU16String());
  doc->Control = this;
  doc->EnableSelection = fEnableSelection;
  // A selection being dragged belonged to the old document.
  fSelecting = false;
  doc->fStyle->Background.Color = fBackground;
  doc->HostBackground = fBackground;
  doc->fStyle->fTextColor = 0xFF000000;
  doc->SetStandards(fStandards);
  doc->Parse(fHTML->Text().toStdU16String());

  if (fAutoHeight) {
    doc->CalcSize(LayoutWidth());
    setFixedHeight(RoundToInt(doc->CalcHeight * static_cast<double>(fContentScale)) + height() -
                   ClientHeight());
  }
  doc->DrawRect = TRect{0, 0, LayoutWidth(), Unscale(ClientHeight(), fContentScale)};
  // Qt offers a canvas only inside a paint event; Painting supplies it.
  doc->DestCanvas = nullptr;
  doc->DoubleBuffered = false;
  Resize();
  viewport()->update();
}

void THtPanel::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  Resize();
}

void THtPanel::Resize() {
  AdjustSize();
}

void THtPanel::AdjustSize() {
  // Changing the scroll ranges may show or hide a bar, which resizes the
  // viewport and comes back here.
  if (!Doc || fAdjusting) return;
  struct TGuard {
    bool& Flag;
    ~TGuard() { Flag = false; }
  } guard{fAdjusting};
  fAdjusting = true;

  Doc->fStyleCalculated = false;
  const double s = fContentScale;
  if (fAutoHeight) {
    Doc->CalcSize(LayoutWidth());
    setFixedHeight(RoundToInt(Doc->CalcHeight * s) + height() - ClientHeight());
  } else {
    Doc->DrawRect = TRect{0, 0, LayoutWidth(), Unscale(ClientHeight(), s)};
    Doc->Recalc();
  }
  RealignContent();
}

void THtPanel::SyncDocOffset() {
  // Pointer input may arrive before the next paint places the document.
  if (!Doc) return;
  Doc->DocOffsetX = -Unscale(OffsetX, fContentScale);
  Doc->DocOffsetY = -Unscale(OffsetY, fContentScale);
}

QRectF THtPanel::DoCalcContentBounds() const {
  if (!Doc) return QRectF(0, 0, ClientWidth(), ClientHeight());
  const double s = fContentScale;
  return QRectF(0, 0, Doc->CalcWidth * s, std::max(Doc->CalcHeight, Doc->ContentHeight) * s);
}

void THtPanel::RealignContent() {
  const QRectF bounds = DoCalcContentBounds();
  const int32_t wantX = OffsetX, wantY = OffsetY;
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, RoundToInt(bounds.width()) - ClientWidth()));
  h->setPageStep(std::max(1, ClientWidth()));
  h->setSingleStep(20);
  v->setRange(0, std::max(0, RoundToInt(bounds.height()) - ClientHeight()));
  v->setPageStep(std::max(1, ClientHeight()));
  v->setSingleStep(20);
  // Shrinking a range clamps the bar, which reports through scrollContentsBy;
  // the offsets wanted before that are what the view should show.
  h->setValue(wantX);
  v->setValue(wantY);
  OffsetX = h->value();
  OffsetY = v->value();
  SyncDocOffset();
}

int32_t THtPanel::ClientWidth() const {
  return viewport()->width();
}

int32_t THtPanel::ClientHeight() const {
  return viewport()->height();
}

int32_t THtPanel::LayoutWidth() const {
  return std::max(1, Unscale(ClientWidth(), fContentScale));
}

// ---- Scrolling ----

void THtPanel::Scroll(int32_t DX, int32_t DY, bool AUpdateScrollBars) {
  if (!Doc) return;
  const QRectF bounds = DoCalcContentBounds();
  const double contentW = bounds.width(), contentH = bounds.height();
  const int32_t cw = ClientWidth(), ch = ClientHeight();
  if (contentW <= cw) DX = 0;
  if (contentH <= ch) DY = 0;
  if (DX == 0 && DY == 0) return;
  int32_t x = OffsetX + DX, y = OffsetY + DY;
  if (contentW - x < cw) x = RoundToInt(contentW - cw);
  if (contentH - y < ch) y = RoundToInt(contentH - ch);
  x = std::max(0, x);
  y = std::max(0, y);
  OffsetX = x;
  OffsetY = y;
  // The bars are the viewport position; moving them repaints.
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  OffsetX = horizontalScrollBar()->value();
  OffsetY = verticalScrollBar()->value();
  SyncDocOffset();
}

void THtPanel::ScrollIntoView(TElement* E) {
  if (!Doc || !E) return;
  // In panel units throughout: the document position scaled, against the
  // client height.
  const double s = fContentScale;
  const TPoint p = E->ClienttoDocument(TPoint{0, 0});
  const double y = (p.Y + Doc->DocOffsetY) * s;
  const double h = E->CalcHeight * s;
  if (y < 0)
    Scroll(0, RoundToInt(y));
  else if (y > ClientHeight() - h)
    Scroll(0, RoundToInt(y - ClientHeight() + h));
}

void THtPanel::scrollContentsBy(int DX, int DY) {
  OffsetX = horizontalScrollBar()->value();
  OffsetY = verticalScrollBar()->value();
  SyncDocOffset();
  viewport()->update();
}

// ---- Painting ----

void THtPanel::paintEvent(QPaintEvent* Event) {
  // Qt sends paint events only when pixels are wanted (shown, or rendered
  // with grab/render), so there is no visibility test here.
  if (!Doc) return;
  QPainter painter(viewport());
  try {
    Painting(painter);
  } catch (...) {
    // A broken paint must not unwind through Qt's event loop; the next paint
    // tries again.
  }
}

void THtPanel::Painting(QPainter& Painter) {
  if (!Doc) return;
  const double s = fContentScale;
  const int32_t cw = ClientWidth(), ch = ClientHeight();
  std::unique_ptr<TCanvas> canvas = CreateCanvasOnPainter(Painter);
  struct TRestore {
    TCanvas& Canvas;
    TCanvasSaveState State;
    THtDocument& Doc;
    ~TRestore() {
      Canvas.RestoreState(State);
      // The canvas lives for this paint only: nothing may keep pointing at it.
      Doc.DestCanvas = nullptr;
      Doc.Surface->SetCanvas(nullptr);
    }
  } restore{*canvas, canvas->SaveState(), *Doc};
  canvas->IntersectClipRect(TRectF{0, 0, static_cast<float>(cw), static_cast<float>(ch)});

  const TRect R{-Unscale(OffsetX, s), -Unscale(OffsetY, s), Unscale(cw, s), Unscale(ch, s)};
  if (s != 1)
    canvas->MultiplyMatrix(TMatrix::CreateScaling(static_cast<float>(s), static_cast<float>(s)));
  // A pending layout runs here at the client width in document units rather
  // than at the paint rectangle's width, which includes the scroll offset.
  if (Doc->NeedRecalc) {
    Doc->DrawRect = TRect{0, 0, LayoutWidth(), Unscale(ch, s)};
    Doc->CalcSize(LayoutWidth());
  }
  Doc->Surface->SetClipRect(0, 0, static_cast<float>(cw / s), static_cast<float>(ch / s));
  Doc->Draw(canvas.get(), R);
  // A picture loaded while painting (lazy loading) asks for a new layout:
  // paint once more so it shows without waiting for the next event.
  if (Doc->NeedRecalc) QTimer::singleShot(0, this, [this] { viewport()->update(); });
}

// ---- Pointer input ----

int32_t THtPanel::ShiftState(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers,
                             bool DoubleClick) {
  int32_t state = 0;
  if (Modifiers & Qt::ShiftModifier) state |= 1 << ssShift;
  if (Modifiers & Qt::AltModifier) state |= 1 << ssAlt;
  if (Modifiers & Qt::ControlModifier) state |= 1 << ssCtrl;
  if (Buttons & Qt::LeftButton) state |= 1 << ssLeft;
  if (Buttons & Qt::RightButton) state |= 1 << ssRight;
  if (Buttons & Qt::MiddleButton) state |= 1 << ssMiddle;
  if (DoubleClick) state |= 1 << ssDouble;
  return state;
}

void THtPanel::MouseDown(Qt::MouseButton Button, int32_t Shift, float X, float Y) {
  MouseDownPos = QPointF(X, Y);
  fPressPos = MouseDownPos;
  fTouchScrolled = false;
  if (fActive && Doc) {
    const double s = fContentScale;
    CallDocument([&](THtDocument& D) { D.OnMouseDown(Unscale(X, s), Unscale(Y, s), true); });
    // A press on text begins a selection: the drag that follows selects
    // rather than scrolls. A finger on a touch screen still scrolls.
    fSelecting = fEnableSelection && !fPressByTouch && Doc && Doc->Selection.StartElement;
  }
}

void THtPanel::MouseMove(int32_t Shift, float X, float Y) {
  const bool dragging = Doc && (Doc->DragElement || Doc->SizingElement);
  if (fTouchScroll && !dragging && !fSelecting && (Shift & (1 << ssLeft))) {
    if (QPointF(X, Y) != MouseDownPos) {
      Scroll(RoundToInt(MouseDownPos.x() - X), RoundToInt(MouseDownPos.y() - Y));
      // Measured from the press, so a slow drag in small steps is a scroll
      // too and does not end in a click.
      if (std::abs(X - fPressPos.x()) > 1 || std::abs(Y - fPressPos.y()) > 1) fTouchScrolled = true;
    }
    MouseDownPos = QPointF(X, Y);
    return;
  }
  if (fActive && Doc && X < ClientWidth() && Y < ClientHeight()) {
    const double s = fContentScale;
    CallDocument([&](THtDocument& D) { D.OnMouseMove(Unscale(X, s), Unscale(Y, s), Shift); });
    ShowDocumentCursor();
  }
}

void THtPanel::MouseUp(Qt::MouseButton Button, int32_t Shift, float X, float Y) {
  if (fActive && !fTouchScrolled && Doc) {
    const double s = fContentScale;
    CallDocument([&](THtDocument& D) { D.OnMouseDown(Unscale(X, s), Unscale(Y, s), false); });
  }
  fSelecting = false;
  fPressByTouch = false;
}

void THtPanel::DoMouseLeave() {
  if (!fActive || !Doc) return;
  // Document point (-100, -100), outside every element whatever the scroll
  // offset: the document adds its offset to what it is given.
  CallDocument([](THtDocument& D) { D.OnMouseMove(-100 + D.DocOffsetX, -100 + D.DocOffsetY, 0); });
  ShowDocumentCursor();
}

void THtPanel::ShowDocumentCursor() {
  if (!Doc) return;
  switch (Doc->Cursor) {
    case HtCursorHand:
      viewport()->setCursor(Qt::PointingHandCursor);
      break;
    case HtCursorHResize:
      viewport()->setCursor(Qt::SizeHorCursor);
      break;
    case HtCursorVResize:
      viewport()->setCursor(Qt::SizeVerCursor);
      break;
    default:
      viewport()->unsetCursor();
  }
}

void THtPanel::mousePressEvent(QMouseEvent* Event) {
  const QPointF p = Event->position();
  fPressByTouch = Event->pointingDevice() &&
                  Event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
  MouseDown(Event->button(), ShiftState(Event->buttons(), Event->modifiers()), p.x(), p.y());
  // Accepted, so the following moves and the release come here too.
  Event->accept();
}

void THtPanel::mouseDoubleClickEvent(QMouseEvent* Event) {
  // Qt sends press, release, double click, release: the double click is the
  // second press.
  const QPointF p = Event->position();
  MouseDown(Event->button(), ShiftState(Event->buttons(), Event->modifiers(), true), p.x(), p.y());
  Event->accept();
}

void THtPanel::mouseMoveEvent(QMouseEvent* Event) {
  const QPointF p = Event->position();
  MouseMove(ShiftState(Event->buttons(), Event->modifiers()), p.x(), p.y());
  Event->accept();
}

void THtPanel::mouseReleaseEvent(QMouseEvent* Event) {
  const QPointF p = Event->position();
  MouseUp(Event->button(), ShiftState(Event->buttons(), Event->modifiers()), p.x(), p.y());
  Event->accept();
}

void THtPanel::wheelEvent(QWheelEvent* Event) {
  if (!Doc) {
    QAbstractScrollArea::wheelEvent(Event);
    return;
  }
  if (!Doc->DragElement && !Doc->SizingElement) QAbstractScrollArea::wheelEvent(Event);
  OffsetX = horizontalScrollBar()->value();
  OffsetY = verticalScrollBar()->value();
  SyncDocOffset();
  if (fActive) {
    // Qt's wheel event carries the pointer position: it goes over in the same
    // units as moves do.
    const double s = fContentScale;
    const QPointF p = Event->position();
    const int32_t shift = ShiftState(Event->buttons(), Event->modifiers());
    CallDocument([&](THtDocument& D) {
      D.OnMouseWheel(shift, Event->angleDelta().y(), TPoint{Unscale(p.x(), s), Unscale(p.y(), s)});
    });
  }
  Event->accept();
}

void THtPanel::keyPressEvent(QKeyEvent* Event) {
  if (Event->matches(QKeySequence::Copy)) {
    CopyToClipboard();
    Event->accept();
  } else if (Event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    Event->accept();
  } else {
    QAbstractScrollArea::keyPressEvent(Event);
  }
}

void THtPanel::leaveEvent(QEvent* Event) {
  QAbstractScrollArea::leaveEvent(Event);
  DoMouseLeave();
}

// ---- Selection, copy and find ----

void THtPanel::SetEnableSelection(bool Value) {
  fEnableSelection = Value;
  if (!Doc) return;
  Doc->EnableSelection = Value;
  if (!Value && !Doc->Selection.Empty()) ClearSelection();
}

QString THtPanel::SelectedText() const {
  return Doc ? QString::fromStdU16String(Doc->GetSelectedText()) : QString();
}

void THtPanel::CopyToClipboard() const {
  QString text = SelectedText();
  if (text.isEmpty()) return;
    // The document separates lines the Windows way; other platforms' editors
    // want bare line feeds.
#ifndef Q_OS_WIN
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
  QString html = text.toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  html.replace(QLatin1Char('\t'), QStringLiteral("&#9;"));
  auto* mime = new QMimeData;
  mime->setText(text);
  mime->setHtml(QStringLiteral("<meta charset=\"utf-8\">") + html);
  QGuiApplication::clipboard()->setMimeData(mime);
}

void THtPanel::SelectAll() {
  if (Doc && SelectAllText(*Doc)) viewport()->update();
}

void THtPanel::ClearSelection() {
  if (!Doc) return;
  Doc->Selection.Clear();
  viewport()->update();
}

bool THtPanel::FindText(const QString& Text, bool Forward, bool CaseSensitive) {
  if (!Doc || !::FindText(*Doc, Text.toStdU16String(), Forward, CaseSensitive)) return false;
  ScrollToSelection();
  viewport()->update();
  return true;
}

void THtPanel::ScrollToSelection() {
  if (!Doc || Doc->Selection.Empty()) return;
  const TDocSelection& S = Doc->Selection;
  const bool inv = S.Inverted();
  auto* run = dynamic_cast<TTextElement*>(inv ? S.EndElement : S.StartElement);
  const int32_t pos = inv ? S.EndPos : S.StartPos;
  if (!run) return;
  const int32_t line = run->CharLine(pos);
  if (line < 0 || line >= static_cast<int32_t>(run->SelfRects.size())) return;
  // The line's box in viewport coordinates (panel units).
  const double s = fContentScale;
  const TPoint p = run->CharPoint(pos);
  const double x = p.X * s - OffsetX, y = p.Y * s - OffsetY;
  const double h = run->DocumentRect(line).Height() * s;
  int32_t dx = 0, dy = 0;
  if (y < 0)
    dy = RoundToInt(y);
  else if (y + h > ClientHeight())
    dy = RoundToInt(y + h - ClientHeight());
  if (x < 0)
    dx = RoundToInt(x);
  else if (x >= ClientWidth())
    dx = RoundToInt(x - ClientWidth() / 2.0);
  if (dx != 0 || dy != 0) Scroll(dx, dy);
}

// ---- Gestures ----

bool THtPanel::GestureEvent(QEvent* Event) {
  auto* ge = static_cast<QGestureEvent*>(Event);
  QGesture* g = ge->gesture(Qt::PinchGesture);
  if (!g) return false;
  auto* pinch = static_cast<QPinchGesture*>(g);
  const TGestureEventInfo info = PinchGestureInfo(pinch->state(), pinch->totalScaleFactor(),
                                                  viewport()->mapFromGlobal(pinch->centerPoint()));
  bool handled = false;
  if (OnGesture) OnGesture(this, info, handled);
  ge->accept(g);
  return true;
}

bool THtPanel::event(QEvent* Event) {
  if (Event->type() == QEvent::Gesture && GestureEvent(Event)) return true;
  return QAbstractScrollArea::event(Event);
}

bool THtPanel::viewportEvent(QEvent* Event) {
  if (Event->type() == QEvent::Gesture && GestureEvent(Event)) return true;
  return QAbstractScrollArea::viewportEvent(Event);
}

// ---- Document callbacks ----

std::u16string THtPanel::DoGetUrl(THtDocument* Sender, const std::u16string& Url,
                                  TElement* Element) {
  if (fOnGetURL) return fOnGetURL(Sender, Url, Element);
  const QByteArray bytes = loadResource(ResolveUrl(Url));
  if (!bytes.isEmpty()) {
    // Style sheets (a link's, or an import's) name their encoding; other
    // linked texts are UTF-8. A leading byte order mark is dropped.
    const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (!Element || Element->fTag == u"link")
      return DecodeStyleSheetBytes(view, Element ? Element->GetAttr(u"charset") : u"");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return text.toStdU16String();
  }
  return HtGlobal().GetURL(Sender, Url, nullptr);
}

std::vector<uint8_t> THtPanel::DoGetImage(THtDocument* Sender, const std::u16string& Url,
                                          TElement* Element) {
  if (fOnGetImage) return fOnGetImage(Sender, Url, Element);
  const QByteArray bytes = loadResource(ResolveUrl(Url));
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void THtPanel::DoRepaint(TElement* Sender) {
  viewport()->update();
}

void THtPanel::DoUrlEnter(TElement* Sender) {
  const QString url = Href(Sender);
  if (fOnUrlEnter) fOnUrlEnter(Sender);
  fHoveredLink = Sender;
  Q_EMIT urlHovered(url);
}

void THtPanel::DoUrlExit(TElement* Sender) {
  if (fOnUrlExit) fOnUrlExit(Sender);
  // Another link may have been entered first (nested or adjoining links):
  // the empty report is only for the link last reported.
  if (Sender != fHoveredLink) return;
  fHoveredLink = nullptr;
  Q_EMIT urlHovered(QString());
}

void THtPanel::DocSizeChanged(TElement* Sender) {
  RealignContent();
}

// ---- Qt interface ----

void THtPanel::setHtml(const QString& Html, const QUrl& BaseUrl) {
  fBaseUrl = BaseUrl;
  SetHTML(Html.split(u'\n'));
}

QByteArray THtPanel::loadResource(const QUrl& Url) {
  return fResourceHandler ? fResourceHandler(Url) : QByteArray();
}

QUrl THtPanel::ResolveUrl(const std::u16string& Url) const {
  const QUrl url(QString::fromStdU16String(Url));
  return fBaseUrl.isValid() ? fBaseUrl.resolved(url) : url;
}

void THtPanel::DoUrlClick(TElement* Sender) {
  // Read before the handler runs: it may load another page.
  const QString url = Href(Sender);
  if (fOnUrlClick) fOnUrlClick(Sender);
  Q_EMIT urlClicked(url);
}

// ---- Animation ----
//
// Transitions tick on the user-interface thread: the animation thread posts
// each tick here through Qt's queued invocation, and the tick steps the
// documents, restyles, lays out and calls Repaint (DoRepaint above), so the
// panel repaints only while something animates.

void THtPanel::InstallAnimation() {
  HtInstallAnimation([](std::function<void()> Tick) {
    // No application (the program is ending): the tick is dropped.
    if (QCoreApplication* App = QCoreApplication::instance())
      QMetaObject::invokeMethod(App, std::move(Tick), Qt::QueuedConnection);
  });
}

void THtPanel::showEvent(QShowEvent* Event) {
  QAbstractScrollArea::showEvent(Event);
  if (Doc) Doc->Visible = true;
}

void THtPanel::hideEvent(QHideEvent* Event) {
  QAbstractScrollArea::hideEvent(Event);
  // A hidden document's animations are not stepped.
  if (Doc) Doc->Visible = false;
}
