// lumenweave render FILE.html -o OUT.png [--width W] [--height H] [--scale S]
// [--css FILE] [--allow-any-file]: the document painted onto a white canvas
// and written as PNG. The layout width is W (default 800); the picture is as
// tall as the document unless H is given; S scales the picture (the layout
// stays at W) for sharper output.
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/dom/document.h"
#include "graphics/canvas.h"
#include "platform/qt/qt_platform.h"
#include "tools/tool_args.h"
#include "tools/tool_command.h"
#include "tools/tool_io.h"
#include "tools/tool_resources.h"
#include "tools/tool_session.h"

namespace {

constexpr int32_t DefaultWidth = 800;
// A picture larger than this in either direction is refused rather than
// allocated (a 16384 x 16384 image already takes a gigabyte).
constexpr int32_t MaxPixels = 16384;

bool ParseScale(const std::string& Text, double& Value) {
  char* end = nullptr;
  Value = std::strtod(Text.c_str(), &end);
  return !Text.empty() && end && *end == 0 && std::isfinite(Value) && Value > 0 && Value <= 16;
}

int RunRender(const TToolCommand& Self, const std::vector<std::string>& Args) {
  TToolArgs args;
  if (int status = ReadToolArgs(Self, Args, {"--allow-any-file"},
                                {"-o", "--width", "--height", "--scale", "--css"}, args))
    return status;
  int32_t width = DefaultWidth, height = 0;
  if (int status = ReadPixelsOption(Self, args, "--width", width)) return status;
  if (int status = ReadPixelsOption(Self, args, "--height", height)) return status;
  double scale = 1;
  if (const std::string* s = args.Value("--scale"); s && !ParseScale(*s, scale))
    return ToolUsageError(&Self, "bad scale '" + *s + "'");
  const std::string& file = args.File;
  const std::string out = args.Value("-o") ? *args.Value("-o") : "";
  const std::string css = args.Value("--css") ? *args.Value("--css") : "";
  const bool allowAnyFile = args.Has("--allow-any-file");
  if (out.empty()) return ToolUsageError(&Self, "missing -o OUT.png");

  std::u16string html, cssText;
  std::string error;
  if (!ReadInputText(file, html, error)) return ToolFailure(error);
  if (!css.empty() && !ReadInputText(css, cssText, error)) return ToolFailure(error);

  TToolQtSession session;
  const TToolResources resources(file, allowAnyFile);
  THtDocument doc;
  doc.SetStandards(args.Has(StandardsFlag));
  // The document takes the markup: a long data: URL in it is not held once more.
  LoadToolDocument(doc, resources, std::move(html), cssText);
  // Lay out at the width against a viewport of the requested (or a nominal)
  // height; the document may come out taller.
  doc.DrawRect = TRect{0, 0, width, height > 0 ? height : 600};
  doc.CalcSize(0);
  int32_t docHeight = height > 0 ? height : std::max(doc.CalcHeight, 1);
  const double pw = std::ceil(width * scale);
  double ph = std::ceil(docHeight * scale);
  if (pw > MaxPixels)
    return ToolFailure("picture of " + std::to_string(static_cast<long long>(pw)) + "x" +
                       std::to_string(static_cast<long long>(ph)) + " pixels is too large");
  if (ph > MaxPixels) {
    // A long page is still worth seeing: its top, as much as fits.
    const int32_t cut = static_cast<int32_t>(std::floor(MaxPixels / scale));
    std::fprintf(stderr,
                 "lumenweave: warning: the page is %d pixels tall; the picture is cut at %d "
                 "(--height H renders the top H pixels)\n",
                 docHeight, cut);
    docHeight = cut;
    ph = std::ceil(docHeight * scale);
  }

  QImage image(static_cast<int>(pw), static_cast<int>(ph), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return ToolFailure("cannot allocate the picture");
  image.fill(Qt::white);
  {
    std::unique_ptr<TCanvas> canvas = CreateCanvasOnImage(image);
    // The zoom is a canvas matrix, as in the panel; the document paints in its
    // own pixels.
    TMatrix m = canvas->GetMatrix();
    m.m11 = static_cast<float>(scale);
    m.m22 = static_cast<float>(scale);
    canvas->SetMatrix(m);
    doc.Draw(canvas.get(), TRect{0, 0, width, docHeight});
    canvas->EndScene();
  }
  QFile png(QString::fromStdString(out));
  if (!png.open(QIODevice::WriteOnly) || !image.save(&png, "PNG") || !png.flush())
    return ToolFailure("cannot write '" + out + "': " + png.errorString().toStdString());
  return ToolExitOk;
}

}  // namespace

LW_TOOL_COMMAND(Render, "render",
                "FILE.html -o OUT.png [--width W (default 800)] [--height H] [--scale S] "
                "[--css FILE] [--allow-any-file] [--standards]",
                "paint the document onto a white canvas and write it as PNG", RunRender);
