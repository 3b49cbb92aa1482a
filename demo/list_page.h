// The demo's second page: a list of HTML items beside a frame set that the
// user can resize by dragging the borders between its frames.
#pragma once

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;
class THtListBoxDelegate;
class THtPanel;

struct TListPage {
  QWidget* Page = nullptr;  // the page itself, owned by its parent
  QListWidget* ListBox = nullptr;
  THtListBoxDelegate* ListDelegate = nullptr;
  THtPanel* FramePanel = nullptr;
};

// The HTML texts of the list's items: an icon, a bold title, coloured tags
// and a link each.
QStringList DemoListItems();
// The frame-set page: a banner row above a navigation and a main column.
QString DemoFrameSetHtml();
// Builds the page under Parent.
TListPage CreateListPage(QWidget* Parent);
