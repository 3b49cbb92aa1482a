// THtListBoxItem: an item of a QListWidget whose text is HTML. The item owns a
// small document made from its text, is as high as that document at the
// list's width, and passes pointer moves and presses to it, so hover styles
// work inside items.
//
// Qt's list items are not widgets: they neither paint nor see the pointer
// themselves. A delegate (THtListBoxDelegate) paints them and routes the
// list's pointer events to the item under the pointer. A delegate rather than
// an item widget per item: a thousand widgets cost a thousand native children
// and their layouts, while a delegate paints only the rows in view, each from
// its item's back buffer.
//
// Forms declare such lists as plain QListWidgets (Qt's form files cannot name
// an item class); THtListBoxDelegate::Install turns the items a form declared
// into HTML items with the same text, and new items are THtListBoxItems made
// in code. Their type() is THtListBoxItem::Type.
#pragma once

#include <QListWidgetItem>
#include <QPersistentModelIndex>
#include <QString>
#include <QStyledItemDelegate>
#include <cstdint>
#include <memory>

class QListWidget;
class QPainter;
class THtDocument;
class TElement;

class THtListBoxItem : public QListWidgetItem {
 public:
  static constexpr int Type = QListWidgetItem::UserType + 1;

  explicit THtListBoxItem(const QString& Html = QString(), QListWidget* List = nullptr);
  ~THtListBoxItem() override;

  // ---- Fields, in declaration order ----
  float LastWidth = 0;               // the list width the document was last laid out for
  std::unique_ptr<THtDocument> Doc;  // made from the text; null before the first use

  // Colours of the document's background while painting.
  static constexpr uint32_t SelectedColor = 0xFFADD8E6;  // light blue
  // White at alpha 0x1F, which is also the engine's "no colour": the list's
  // own background shows through.
  static constexpr uint32_t NormalColor = 0x1FFFFFFF;

  // Makes the document from the text when there is none: white background,
  // the list's font size in pixels, black text, double-buffered; laid out at
  // the list's width.
  void CreateDoc();
  // The height the item needs at list width Width: the document's height with
  // no viewport height to fill, laid out again when the width changed.
  int32_t HeightFor(int32_t Width);
  // Paints the item into R (viewport coordinates of the list): from the
  // document's back buffer when it is still good, else by drawing the
  // document, which renders into the buffer and keeps it.
  void Paint(QPainter& Painter, const QRect& R, bool Selected);
  // Pointer input in item coordinates (0, 0 = the item's top left). Releases
  // are not passed on, so the document sees no clicks; a press on a link is
  // reported by the delegate's linkPressed instead.
  void MouseDown(int32_t X, int32_t Y);
  void MouseMove(int32_t X, int32_t Y, int32_t Shift);
  void MouseUp(int32_t X, int32_t Y) {}
  // Ends hover inside the item.
  void DoMouseLeave();
  // New HTML text: a new document.
  void SetText(const QString& Value);
  // The href of the link under the pointer, empty when there is none.
  QString HoveredUrl() const { return fHoveredUrl; }
  // The pointer shape the document wants (a HtCursor value).
  uint16_t Cursor() const;

  // The display text is the HTML: setting it (setText, setData) makes a new
  // document.
  void setData(int Role, const QVariant& Value) override;
  QListWidgetItem* clone() const override;

 private:
  // The document's repaint callback: the buffer no longer shows the document.
  void OnRepaint();
  int32_t FontPixels() const;
  bool fBufferValid = false;     // the back buffer shows the document as it is
  bool fBufferSelected = false;  // ... in this selection state
  QString fHoveredUrl;
};

class THtListBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Paints List's HTML items and routes the viewport's pointer events to them.
  // The list lays its rows out again whenever it is resized, so heights follow
  // the width.
  explicit THtListBoxDelegate(QListWidget* List);
  // A delegate for List, with the items already on it (declared by a form)
  // turned into HTML items.
  static THtListBoxDelegate* Install(QListWidget* List);

  void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
             const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

 Q_SIGNALS:
  // A press on a link inside an item: its href as written.
  void linkPressed(const QString& Url);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  THtListBoxItem* ItemAt(const QPoint& P) const;
  void Hover(THtListBoxItem* Item);
  QListWidget* fList;
  // The row the pointer is over; persistent, so a removed item is never touched.
  QPersistentModelIndex fHovered;
};
