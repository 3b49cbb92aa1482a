// TForm1: the demo's one window. A tool bar with a track bar that sets the
// panel's zoom (value / 10), and two pages in tabs. The first is an HTML panel
// that shows the built-in sample page, zooms by pinching and reads the page's
// images from files next to the executable; it is inactive: it scrolls and
// zooms but shows no hover effects and follows no links. The second holds a
// list of HTML items and an active panel with a frame set.
#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/ht_panel.h"
#include "demo/list_page.h"

class QDialog;
class QSlider;
class QTabWidget;
class QToolBar;
class THtDocument;
class TElement;

// The track bar's range: 1 (scale 0.1) to TrackBarMax (scale 4.0).
constexpr int TrackBarMax = 40;

class TForm1 : public QMainWindow {
 public:
  explicit TForm1(QWidget* Parent = nullptr);

  // ---- Fields, in declaration order ----
  QToolBar* ToolBar1 = nullptr;
  THtPanel* HtPanel1 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QTabWidget* Pages = nullptr;  // the sample page, then ListPage
  TListPage ListPage;
  // Qt's gesture framework stands in for a gesture manager component: the
  // panel's viewport grabs the pinch gesture.
  float FLastDistance = 0;  // finger distance of the previous zoom-gesture event
  // Where images are read from, ending with a separator: the executable's folder.
  QString ImageFolder;
  // The page's print document (A4) while the preview window shows it, and
  // that window with its panel.
  std::unique_ptr<THtDocument> PrintDoc;
  QDialog* PreviewWindow = nullptr;
  THtPanel* PreviewPanel = nullptr;

  // ---- Handlers ----
  void TrackBar1Change(QObject* Sender);
  void HtPanel1Gesture(QObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled);
  // The bytes of the file ImageFolder + Url; empty when it is missing or when
  // Url would leave that folder (absolute, with a scheme or drive, or through
  // ".." or a link pointing elsewhere).
  std::vector<uint8_t> HtPanel1GetImage(THtDocument* Sender, const std::u16string& Url,
                                        TElement* Element);
  // The Print button: the print dialog, then the printer.
  void PrintClick();
  // The Print preview button: the page cut for A4 shown page by page at Zoom
  // percent in a window of its own.
  void PrintPreviewClick(double Zoom = 50);
};

// The sample page compiled into the program.
QString DemoSampleHtml();
