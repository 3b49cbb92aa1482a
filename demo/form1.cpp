#include "demo/form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/dom/document.h"
#include "graphics/pages.h"

QString DemoSampleHtml() {
  QFile file(QStringLiteral(":/sample.html"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

TForm1::TForm1(QWidget* Parent) : QMainWindow(Parent) {
  setWindowTitle(QStringLiteral("Lumenweave Demo"));
  resize(1253, 897);
  ImageFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');

  ToolBar1 = new QToolBar(this);
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setFixedHeight(40);
  ToolBar1->layout()->setContentsMargins(0, 0, 0, 0);
  ToolBar1->layout()->setSpacing(0);
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  // The track bar sits at a fixed place in the bar, as on the form.
  auto* holder = new QWidget(ToolBar1);
  holder->setFixedSize(15 + 241, 40);
  ToolBar1->addWidget(holder);

  TrackBar1 = new QSlider(Qt::Horizontal, holder);
  TrackBar1->setGeometry(15, 8, 241, 20);
  TrackBar1->setMinimum(1);
  TrackBar1->setMaximum(TrackBarMax);
  TrackBar1->setSingleStep(1);
  TrackBar1->setValue(10);
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(TrackBar1); });
  ToolBar1->addAction(QStringLiteral("Print..."), this, [this] { PrintClick(); });
  ToolBar1->addAction(QStringLiteral("Print preview"), this, [this] { PrintPreviewClick(); });

  Pages = new QTabWidget(this);
  Pages->setDocumentMode(true);
  setCentralWidget(Pages);
  HtPanel1 = new THtPanel(Pages);
  Pages->addTab(HtPanel1, QStringLiteral("Sample page"));
  ListPage = CreateListPage(Pages);
  Pages->addTab(ListPage.Page, QStringLiteral("HTML list and frame set"));
  HtPanel1->viewport()->grabGesture(Qt::PinchGesture);
  HtPanel1->OnGesture = [this](QObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled) {
    HtPanel1Gesture(Sender, EventInfo, Handled);
  };
  // Set before the page is assigned, so that the first layout finds the images.
  HtPanel1->SetOnGetImage(
      [this](THtDocument* Sender, const std::u16string& Url, TElement* Element) {
        return HtPanel1GetImage(Sender, Url, Element);
      });
  HtPanel1->SetStyles({QStringLiteral("body {width: 100%; background-color: white}")});
  HtPanel1->HTML().SetText(DemoSampleHtml());
  HtPanel1->SetAutoHeight(false);
  // Stored after the document is built, so the page keeps the panel's default
  // white background.
  HtPanel1->SetBackgroundColor(0);
  HtPanel1->SetActive(false);
  HtPanel1->SetTouchScroll(true);
  HtPanel1->SetContentScale(1);
  HtPanel1->SetAdaptiveZoom(false);
}

void TForm1::TrackBar1Change(QObject* Sender) {
  HtPanel1->SetContentScale(TrackBar1->value() / 10.0f);
}

void TForm1::HtPanel1Gesture(QObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled) {
  if (EventInfo.GestureID != igiZoom) return;
  const int32_t d = EventInfo.Distance;
  const bool middle = (EventInfo.Flags & (gfBegin | gfEnd)) == 0;
  if (middle) {
    // A distance of 0 gives no ratio: the event is skipped and not remembered,
    // so the next one compares with the last real distance.
    if (d <= 0) return;
    const double factor = (static_cast<double>(d) - FLastDistance) / d + 1;
    HtPanel1->SetContentScale(static_cast<float>(factor * HtPanel1->ContentScale()));
  }
  FLastDistance = static_cast<float>(d);
}

std::vector<uint8_t> TForm1::HtPanel1GetImage(THtDocument* Sender, const std::u16string& Url,
                                              TElement* Element) {
  const QString url = QString::fromStdU16String(Url);
  // Only relative paths below the folder: no root, no scheme or drive letter.
  if (url.isEmpty() || QDir::isAbsolutePath(url) || url.startsWith(QLatin1Char('/')) ||
      url.startsWith(QLatin1Char('\\')) || url.contains(QLatin1Char(':')))
    return {};
  const QString base = QFileInfo(ImageFolder).canonicalFilePath();
  // Empty when the file is missing; links and ".." are resolved, so what is
  // left must still lie inside the folder.
  const QString path = QFileInfo(ImageFolder + url).canonicalFilePath();
  if (base.isEmpty() || path.isEmpty() || !path.startsWith(base + QLatin1Char('/'))) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void TForm1::PrintClick() {
  HtPanel1->Print();
}

void TForm1::PrintPreviewClick(double Zoom) {
  PrintDoc = HtPanel1->CreatePrintDocument(210, 297);
  if (!PreviewWindow) {
    PreviewWindow = new QDialog(this);
    PreviewWindow->setWindowTitle(QStringLiteral("Print preview"));
    PreviewWindow->resize(900, 860);
    auto* layout = new QVBoxLayout(PreviewWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    PreviewPanel = new THtPanel(PreviewWindow);
    layout->addWidget(PreviewPanel);
    PreviewPanel->SetStyles(
        {QStringLiteral("body {background-color: #808080} "
                        ".page {background-color: white; float: left}")});
    // The preview's pictures are the pages: the URL is the page index.
    PreviewPanel->SetOnGetImage([this](THtDocument*, const std::u16string& Url, TElement*) {
      THtPages* Pages = PrintDoc ? PrintDoc->Surface->Pages.get() : nullptr;
      bool ok = false;
      const int index = QString::fromStdU16String(Url).toInt(&ok);
      if (!Pages || !ok || index < 0 || index >= Pages->Count()) return std::vector<uint8_t>();
      THtPage* P = Pages->Page(index);
      return P->AsBitmap(P->Width);
    });
  }
  PreviewPanel->HTML().SetText(
      QString::fromStdU16String(THtDocument::GeneratePrintPreviewTemplate(PrintDoc.get(), Zoom)));
  PreviewWindow->show();
}
