// minimal-viewer FILE.html [--screenshot OUT.png]: shows an HTML file in a
// THtPanel. Links to pages in the same folder open in place; Ctrl+wheel zooms.
// With --screenshot the window is written to OUT.png and the program exits.
#include <lumenweave/control/ht_panel.h>
#include <lumenweave/graphics/graphics_platform.h>
#include <lumenweave/platform/qt/qt_platform.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>

namespace {

// The file behind Url when it lies inside Folder, so that a page can reach
// nothing else on the disk; empty otherwise.
QByteArray ReadInside(const QDir& Folder, const QUrl& Url) {
  const QString path = QFileInfo(Url.toLocalFile()).canonicalFilePath();
  if (!Url.isLocalFile() || !path.startsWith(Folder.canonicalPath() + '/')) return {};
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Open(THtPanel& Panel, const QDir& Folder, const QUrl& Url) {
  const QByteArray html = ReadInside(Folder, Url);
  if (html.isEmpty()) return false;
  Panel.setHtml(QString::fromUtf8(html), Url);
  Panel.setWindowTitle(Url.fileName());
  return true;
}

// Ctrl+wheel on the page zooms in steps of 10 %; the plain wheel scrolls.
class TWheelZoom : public QObject {
 public:
  explicit TWheelZoom(THtPanel& Panel) : fPanel(Panel) {}
  bool eventFilter(QObject*, QEvent* Event) override {
    auto* wheel = static_cast<QWheelEvent*>(Event);
    if (Event->type() != QEvent::Wheel || !(wheel->modifiers() & Qt::ControlModifier)) return false;
    const qreal scale = fPanel.contentScale() * (wheel->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
    fPanel.setContentScale(qBound(0.25, scale, 8.0));
    return true;
  }

 private:
  THtPanel& fPanel;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const bool screenshot = args.size() == 4 && args[2] == "--screenshot";
  if (args.size() != 2 && !screenshot) {
    std::fprintf(stderr, "usage: minimal-viewer FILE.html [--screenshot OUT.png]\n");
    return 2;
  }
  InstallQtPlatform();
  const QFileInfo start(args[1]);
  const QDir folder = start.absoluteDir();
  int status = 0;
  {
    THtPanel panel;
    panel.setResourceHandler([&](const QUrl& Url) { return ReadInside(folder, Url); });
    QObject::connect(&panel, &THtPanel::urlClicked, [&](const QString& Href) {
      if (!Href.isEmpty()) Open(panel, folder, panel.baseUrl().resolved(QUrl(Href)));
    });
    TWheelZoom zoom(panel);
    panel.viewport()->installEventFilter(&zoom);
    if (!Open(panel, folder, QUrl::fromLocalFile(start.absoluteFilePath()))) {
      std::fprintf(stderr, "minimal-viewer: cannot read '%s'\n", qPrintable(args[1]));
      return 1;
    }
    panel.resize(800, 600);
    panel.show();
    if (screenshot)
      QTimer::singleShot(0, &panel, [&] {
        if (!panel.grab().save(args[3], "PNG")) {
          std::fprintf(stderr, "minimal-viewer: cannot write '%s'\n", qPrintable(args[3]));
          status = 1;
        }
        app.quit();
      });
    if (app.exec() != 0) status = 1;
  }
  SetGraphicsPlatform(nullptr);
  return status;
}
