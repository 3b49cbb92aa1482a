// Paint cost against the visible part: a document of 10,000 boxes (each with a
// background, a border and a line of text) is laid out once at 800 pixels and
// painted by THtDocument::Draw onto an 800 x 600 Qt image, either through a
// host clip of 800 x 600 scrolled to the middle of the document ("viewport") or
// with the whole document as the paint area ("whole"). Culling keeps the
// viewport paint near the cost of the few dozen visible boxes plus one walk of
// the tree per layer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <string>

#include "bench/bench_qt.h"
#include "engine/dom/document.h"
#include "graphics/canvas.h"
#include "graphics/surface.h"

namespace {

constexpr int kBoxes = 10000;

std::u16string ManyBoxes() {
  std::string html = "<body style='margin:0'>";
  for (int i = 0; i < kBoxes; ++i)
    html += "<div style='height:20px;background:#e0e0ff;border-bottom:1px solid #8080c0'>box " +
            std::to_string(i) + "</div>";
  html += "</body>";
  return std::u16string(html.begin(), html.end());
}

struct TPaintSetup {
  THtDocument Doc;
  QImage Image{800, 600, QImage::Format_ARGB32_Premultiplied};
  std::unique_ptr<TCanvas> Canvas;

  TPaintSetup() {
    EnsureQtPlatform();
    Doc.fStyle->fTextColor = 0xFF000000;
    Doc.Parse(ManyBoxes());
    Doc.DrawRect = TRect{0, 0, 800, 600};
    Doc.CalcSize(0);
    Canvas = CreateCanvasOnImage(Image);
  }
};

void BM_PaintViewport(benchmark::State& State) {
  TPaintSetup S;
  const int32_t Top = S.Doc.CalcHeight / 2;
  for (auto _ : State) {
    S.Doc.Surface->SetClipRect(0, 0, 800, 600);
    S.Doc.Draw(S.Canvas.get(), TRect{0, -Top, 800, 600});
  }
  State.counters["elements"] = kBoxes;
}
BENCHMARK(BM_PaintViewport)->Unit(benchmark::kMillisecond);

void BM_PaintWhole(benchmark::State& State) {
  TPaintSetup S;
  const int32_t H = S.Doc.CalcHeight;
  for (auto _ : State) S.Doc.Draw(S.Canvas.get(), TRect{0, 0, 800, H});
  State.counters["elements"] = kBoxes;
}
BENCHMARK(BM_PaintWhole)->Unit(benchmark::kMillisecond);

}  // namespace
