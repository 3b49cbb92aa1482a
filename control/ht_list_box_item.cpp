#include "control/ht_list_box_item.h"

#include <QEvent>
#include <QFontInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "control/ht_panel.h"
#include "engine/dom/document.h"
#include "engine/dom/mouse_event.h"
#include "graphics/bitmap.h"
#include "graphics/canvas.h"
#include "platform/qt/qt_platform.h"

THtListBoxItem::THtListBoxItem(const QString& Html, QListWidget* List)
    : QListWidgetItem(List, Type) {
  SetText(Html);
}

THtListBoxItem::~THtListBoxItem() = default;

int32_t THtListBoxItem::FontPixels() const {
  const QFont f = font();
  if (f.pixelSize() > 0) return f.pixelSize();
  if (listWidget()) return QFontInfo(listWidget()->font()).pixelSize();
  return static_cast<int32_t>(std::lround(f.pointSizeF() * 96.0 / 72.0));
}

void THtListBoxItem::CreateDoc() {
  if (Doc) return;
  Doc = std::make_unique<THtDocument>();
  THtDocument& d = *Doc;
  d.fStyle->Background.Color = 0xFFFFFFFF;
  d.HostBackground = 0xFFFFFFFF;
  const int32_t px = std::max(1, FontPixels());
  d.fStyle->FontSize.SetPixels(px);
  d.fStyle->IntFontSize = px;
  d.fStyle->fTextColor = 0xFF000000;
  d.DoubleBuffered = true;
  d.Parse(text().toStdU16String());
  d.fOnRepaint = [this](TElement*) { OnRepaint(); };
  d.fOnURLEnter = [this](TElement* Sender) {
    std::u16string href;
    if (Sender && Sender->CSSGetAttribute(u"href", href))
      fHoveredUrl = QString::fromStdU16String(href);
  };
  d.fOnUrlExit = [this](TElement*) { fHoveredUrl.clear(); };
  fBufferValid = false;
  fHoveredUrl.clear();
  const int32_t width = listWidget() ? listWidget()->viewport()->width() : 0;
  HeightFor(width);
}

int32_t THtListBoxItem::HeightFor(int32_t Width) {
  CreateDoc();
  if (Width != LastWidth || Doc->NeedRecalc) {
    LastWidth = static_cast<float>(Width);
    Doc->DrawRect = TRect{0, 0, Width, 0};
    Doc->CalcSize(Width);
    // The picture was made at the old width.
    Doc->B.reset();
    fBufferValid = false;
  }
  // The whole document box: its content extent alone (ContentHeight) would
  // leave out the document's own bottom padding and cut the last line.
  return Doc->CalcHeight;
}

void THtListBoxItem::Paint(QPainter& Painter, const QRect& R, bool Selected) {
  CreateDoc();
  // Laid out at the width the row heights were asked for, so that painting
  // never lays out again at a slightly different row width.
  const int32_t width = listWidget() ? listWidget()->viewport()->width() : R.width();
  if (width != LastWidth) HeightFor(width);
  // A change of selection shows at once: the buffer holds the other colour.
  if (Selected != fBufferSelected) fBufferValid = false;
  THtDocument& d = *Doc;
  d.fStyle->Background.Color = Selected ? SelectedColor : NormalColor;
  Painter.save();
  Painter.translate(R.topLeft());
  Painter.setClipRect(QRect(0, 0, R.width(), R.height()), Qt::IntersectClip);
  std::unique_ptr<TCanvas> canvas = CreateCanvasOnPainter(Painter);
  const TRectF local{0, 0, static_cast<float>(R.width()), static_cast<float>(R.height())};
  if (fBufferValid && d.B && d.B->Width() > 0) {
    const TRectF src{0, 0, static_cast<float>(d.B->Width()), static_cast<float>(d.B->Height())};
    canvas->DrawBitmap(*d.B, src, local, 1, false);
  } else {
    d.Draw(canvas.get(), TRect{0, 0, R.width(), R.height()});
    fBufferValid = true;
    fBufferSelected = Selected;
  }
  // The canvas lives for this paint only.
  d.DestCanvas = nullptr;
  d.Surface->SetCanvas(nullptr);
  Painter.restore();
}

void THtListBoxItem::OnRepaint() {
  // The document changed (hover, a loaded picture): the buffer is stale.
  fBufferValid = false;
  if (QListWidget* list = listWidget()) list->viewport()->update(list->visualItemRect(this));
}

void THtListBoxItem::MouseDown(int32_t X, int32_t Y) {
  if (Doc) Doc->OnMouseDown(X, Y, true);
}

void THtListBoxItem::MouseMove(int32_t X, int32_t Y, int32_t Shift) {
  if (Doc) Doc->OnMouseMove(X, Y, Shift);
}

void THtListBoxItem::DoMouseLeave() {
  if (Doc) Doc->OnMouseMove(-100, -100, 0);
}

uint16_t THtListBoxItem::Cursor() const {
  return Doc ? Doc->Cursor : HtCursorDefault;
}

void THtListBoxItem::SetText(const QString& Value) {
  setText(Value);
}

void THtListBoxItem::setData(int Role, const QVariant& Value) {
  QListWidgetItem::setData(Role, Value);
  if (Role != Qt::DisplayRole) return;
  Doc.reset();
  LastWidth = 0;
  CreateDoc();
}

QListWidgetItem* THtListBoxItem::clone() const {
  auto* copy = new THtListBoxItem(text());
  copy->setFlags(flags());
  return copy;
}

// ---- Delegate ----

THtListBoxDelegate::THtListBoxDelegate(QListWidget* List) : QStyledItemDelegate(List), fList(List) {
  List->setItemDelegate(this);
  List->setMouseTracking(true);
  List->viewport()->setMouseTracking(true);
  List->viewport()->installEventFilter(this);
  // Rows are laid out again on every resize, asking sizeHint at the new width.
  List->setResizeMode(QListView::Adjust);
  List->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Items wrap to the width: nothing to scroll sideways.
  List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

THtListBoxDelegate* THtListBoxDelegate::Install(QListWidget* List) {
  for (int i = 0; i < List->count(); ++i) {
    QListWidgetItem* plain = List->item(i);
    if (plain->type() == THtListBoxItem::Type) continue;
    auto* html = new THtListBoxItem(plain->text());
    html->setFlags(plain->flags());
    delete List->takeItem(i);
    List->insertItem(i, html);
    html->SetText(html->text());  // laid out now that it knows its list
  }
  return new THtListBoxDelegate(List);
}

THtListBoxItem* THtListBoxDelegate::ItemAt(const QPoint& P) const {
  QListWidgetItem* item = fList->itemAt(P);
  return item && item->type() == THtListBoxItem::Type ? static_cast<THtListBoxItem*>(item)
                                                      : nullptr;
}

void THtListBoxDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                               const QModelIndex& Index) const {
  QListWidgetItem* item = fList->itemFromIndex(Index);
  if (!item || item->type() != THtListBoxItem::Type) {
    QStyledItemDelegate::paint(Painter, Option, Index);
    return;
  }
  try {
    static_cast<THtListBoxItem*>(item)->Paint(*Painter, Option.rect,
                                              Option.state & QStyle::State_Selected);
  } catch (...) {
    // A broken paint must not unwind through Qt's event loop.
  }
}

QSize THtListBoxDelegate::sizeHint(const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index) const {
  QListWidgetItem* item = fList->itemFromIndex(Index);
  if (!item || item->type() != THtListBoxItem::Type)
    return QStyledItemDelegate::sizeHint(Option, Index);
  const int width = fList->viewport()->width();
  return QSize(width, static_cast<THtListBoxItem*>(item)->HeightFor(width));
}

void THtListBoxDelegate::Hover(THtListBoxItem* Item) {
  QListWidgetItem* old = fHovered.isValid() ? fList->itemFromIndex(fHovered) : nullptr;
  if (old && old != Item && old->type() == THtListBoxItem::Type)
    static_cast<THtListBoxItem*>(old)->DoMouseLeave();
  fHovered = Item ? QPersistentModelIndex(fList->indexFromItem(Item)) : QPersistentModelIndex();
}

bool THtListBoxDelegate::eventFilter(QObject* Watched, QEvent* Event) {
  // While the list is being destroyed it is no longer a list widget, and its
  // viewport's last events must not reach into it.
  if (qobject_cast<QListWidget*>(Watched->parent()) != fList || Watched != fList->viewport())
    return false;
  switch (Event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(Event);
      const QPoint p = e->position().toPoint();
      THtListBoxItem* item = ItemAt(p);
      Hover(item);
      if (!item) {
        fList->viewport()->unsetCursor();
        break;
      }
      const QPoint local = p - fList->visualItemRect(item).topLeft();
      if (Event->type() == QEvent::MouseMove) {
        item->MouseMove(local.x(), local.y(), THtPanel::ShiftState(e->buttons(), e->modifiers()));
      } else {
        item->MouseDown(local.x(), local.y());
      }
      const QString url = item->HoveredUrl();
      if (item->Cursor() == HtCursorHand)
        fList->viewport()->setCursor(Qt::PointingHandCursor);
      else
        fList->viewport()->unsetCursor();
      // Last: a handler may remove the item.
      if (Event->type() == QEvent::MouseButtonPress && !url.isEmpty()) Q_EMIT linkPressed(url);
      break;
    }
    case QEvent::Leave:
      Hover(nullptr);
      fList->viewport()->unsetCursor();
      break;
    default:
      break;
  }
  return false;
}
