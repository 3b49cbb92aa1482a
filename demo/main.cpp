// lumenweave-demo: shows the sample page in the demo window.
//
// Hidden option for checking the window without a person at the screen:
//   lumenweave-demo --screenshot FILE.png [--zoom Z]
// shows the window, sets the track bar to Z x 10 (Z = 1 by default), writes a
// picture of the window to FILE.png and exits (status 1 when it cannot be
// written).
#include <QApplication>
#include <QSlider>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "demo/form1.h"
#include "graphics/graphics_platform.h"
#include "platform/qt/qt_platform.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  InstallQtPlatform();
  QString screenshot;
  double zoom = 1;
  const QStringList args = QApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--screenshot") && i + 1 < args.size())
      screenshot = args[++i];
    else if (args[i] == QLatin1String("--zoom") && i + 1 < args.size())
      zoom = args[++i].toDouble();
  }

  int status = 0;
  {
    TForm1 form;
    form.show();
    if (!screenshot.isEmpty()) {
      if (!(zoom > 0)) zoom = 1;
      form.TrackBar1->setValue(static_cast<int>(std::lround(zoom * 10)));
      // Once the window has been shown and painted.
      QTimer::singleShot(300, &form, [&] {
        if (!form.grab().save(screenshot, "PNG")) {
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
