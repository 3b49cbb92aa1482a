#include "tools/tool_session.h"

#include <QGuiApplication>
#include <cstdio>
#include <utility>

#include "css/ht_style_sheet.h"
#include "engine/dom/document.h"
#include "graphics/graphics_platform.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_text_decode.h"
#include "tools/tool_resources.h"
#include "utils/str_utils.h"

namespace {

void QtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
  if (Type == QtCriticalMsg || Type == QtFatalMsg)
    std::fprintf(stderr, "lumenweave: %s\n", qPrintable(Message));
}

}  // namespace

TToolQtSession::TToolQtSession() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QtMessages);
  fApp = std::make_unique<QGuiApplication>(fArgc, fArgv);
  InstallQtPlatform();
}

TToolQtSession::~TToolQtSession() {
  SetGraphicsPlatform(nullptr);
}

void LoadToolDocument(THtDocument& Doc, const TToolResources& Resources, std::u16string Html,
                      const std::u16string& ExtraCss) {
  // A sheet that names no encoding of its own is in the document's.
  const std::u16string DocCharset =
      Utf8ToUtf16(DeclaredDocumentCharset(Utf16ToUtf8(Html.substr(0, 1024))));
  Doc.fOnGetUrl = [&Resources, DocCharset](THtDocument*, const std::u16string& Url,
                                           TElement* Element) {
    // Linked sheets (a link element) and their imports (no element) are CSS.
    const bool Sheet = !Element || Element->fTag == u"link";
    if (!Sheet) return Resources.LoadText(Url);
    const std::u16string Given = Element ? Element->GetAttr(u"charset") : u"";
    return Resources.LoadStyleSheet(Url, Given.empty() ? DocCharset : Given);
  };
  Doc.fOnGetImage = [&Resources](THtDocument*, const std::u16string& Url, TElement*) {
    return Resources.LoadImage(Url);
  };
  Doc.Limits.fOnWarning = [](THtDocument*, const std::u16string& Message) {
    std::fprintf(stderr, "lumenweave: warning: %s\n", Utf16ToUtf8(Message).c_str());
  };
  Doc.fStyle->fTextColor = 0xFF000000;
  Doc.fStyle->Background.Color = 0xFFFFFFFF;
  // White is the canvas's, not the html element's: the body's background still goes to the canvas.
  Doc.HostBackground = 0xFFFFFFFF;
  if (!ExtraCss.empty()) Doc.Styles->Parse(ExtraCss);
  Doc.ParseTaken(std::move(Html));
}
