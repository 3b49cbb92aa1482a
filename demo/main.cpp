// lumenweave-demo: shows the sample page in the demo window.
//
// Hidden option for checking the window without a person at the screen:
//   lumenweave-demo --screenshot FILE.png [--page N] [--zoom Z] [--select X1,Y1,X2,Y2]
//                   [--preview]
// shows the window on page N (0, the sample page, by default; 1 the HTML list
// and frame set), sets the track bar to Z x 10 (Z = 1 by default), selects
// text by dragging the pointer over the panel from (X1, Y1) to (X2, Y2) (panel
// coordinates) when asked, writes a picture of the window (with --preview: of
// the print preview window) to FILE.png and exits (status 1 when it cannot be
// written).
#include <QApplication>
#include <QDialog>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "demo/form1.h"
#include "engine/dom/document.h"
#include "graphics/graphics_platform.h"
#include "platform/qt/qt_platform.h"

namespace {

// The demo panel is inactive; for the picture it takes one selecting drag.
void DragSelect(THtPanel& Panel, const QStringList& Points) {
  const float x1 = Points[0].toFloat(), y1 = Points[1].toFloat();
  const float x2 = Points[2].toFloat(), y2 = Points[3].toFloat();
  const int32_t held = 1 << ssLeft;
  Panel.SetActive(true);
  Panel.SetEnableSelection(true);
  Panel.MouseMove(0, x1, y1);
  Panel.MouseDown(Qt::LeftButton, held, x1, y1);
  Panel.MouseMove(held, (x1 + x2) / 2, (y1 + y2) / 2);
  Panel.MouseMove(held, x2, y2);
  Panel.MouseUp(Qt::LeftButton, 0, x2, y2);
  Panel.SetActive(false);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  InstallQtPlatform();
  QString screenshot;
  double zoom = 1;
  QStringList select;
  bool preview = false;  // the screenshot shows the print preview window
  int page = 0;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--screenshot") && i + 1 < args.size())
      screenshot = args[++i];
    else if (args[i] == QLatin1String("--zoom") && i + 1 < args.size())
      zoom = args[++i].toDouble();
    else if (args[i] == QLatin1String("--select") && i + 1 < args.size())
      select = args[++i].split(QLatin1Char(','));
    else if (args[i] == QLatin1String("--page") && i + 1 < args.size())
      page = args[++i].toInt();
    else if (args[i] == QLatin1String("--preview"))
      preview = true;
  }

  int status = 0;
  {
    TForm1 form;
    form.show();
    if (!screenshot.isEmpty()) {
      if (!(zoom > 0)) zoom = 1;
      form.TrackBar1->setValue(static_cast<int>(std::lround(zoom * 10)));
      if (page >= 0 && page < form.Pages->count()) form.Pages->setCurrentIndex(page);
      // Once the window has been shown and painted.
      QTimer::singleShot(300, &form, [&] {
        if (select.size() == 4) DragSelect(*form.HtPanel1, select);
        QWidget* shown = &form;
        if (preview) {
          form.PrintPreviewClick();
          form.PreviewPanel->repaint();
          shown = form.PreviewWindow;
        }
        if (!shown->grab().save(screenshot, "PNG")) {
          std::fprintf(stderr, "lumenweave-demo: cannot write '%s'\n", qPrintable(screenshot));
          status = 1;
        }
        QApplication::quit();
      });
    }
    const int loop = QApplication::exec();
    if (status == 0) status = loop;
  }
  SetGraphicsPlatform(nullptr);
  return status;
}
