// Printing cost against the number of pages: a generated report of N A4 pages
// (a heading and paragraphs per page, a running footer with the page number)
// is cut into pages (GeneratePagesforPrint, which includes its layout at the
// page width), and the pages are then written as a PDF through Qt into
// a sink that only counts the bytes.
#include <benchmark/benchmark.h>

#include <QIODevice>
#include <QPageSize>
#include <QPdfWriter>
#include <string>

#include "bench/bench_qt.h"
#include "engine/dom/document.h"
#include "graphics/pages.h"
#include "graphics/printer.h"
#include "graphics/surface.h"
#include "platform/qt/qt_printer.h"

namespace {

// About one A4 page of text per unit at 96 DPI (Liberation Serif 16 px): a
// heading and nine paragraphs.
std::u16string Report(int Pages) {
  std::string html =
      "<style>body { margin: 40px } #f { position: running(footer); height: 30px }"
      " .n:before { content: counter(page) } h2 { margin: 10px 0 }</style>"
      "<div id=f>Page <span class=n></span></div>";
  for (int p = 0; p < Pages; ++p) {
    html += "<h2>Section " + std::to_string(p + 1) + "</h2>";
    for (int i = 0; i < 9; ++i)
      html +=
          "<p>The quarterly figures for this part of the report are summed up here, with the "
          "notes that explain each change and the people who made it happen, in plain words "
          "over several lines so that the page fills the way a real report does.</p>";
  }
  return std::u16string(html.begin(), html.end());
}

// The PDF's bytes, counted and dropped, so the figure holds the writer and the
// page replay only, not the growth of an in-memory file.
class TByteSink : public QIODevice {
 public:
  qint64 Bytes = 0;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 Len) override {
    Bytes += Len;
    return Len;
  }
};

void BM_GeneratePages(benchmark::State& State) {
  EnsureQtPlatform();
  const std::u16string Html = Report(static_cast<int>(State.range(0)));
  int32_t Pages = 0;
  for (auto _ : State) {
    THtDocument Doc;
    Doc.Limits.Values.MaxPrintPages = 100000;
    Doc.Parse(Html);
    Doc.GeneratePagesforPrint(210, 297);
    Pages = Doc.Surface->Pages->Count();
  }
  State.counters["pages"] = Pages;
  State.counters["per_page"] = benchmark::Counter(
      Pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  State.SetComplexityN(Pages);
}
BENCHMARK(BM_GeneratePages)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The report of N pages, cut into pages.
void CutReport(THtDocument& Doc, int64_t N) {
  EnsureQtPlatform();
  Doc.Limits.Values.MaxPrintPages = 100000;
  Doc.Parse(Report(static_cast<int>(N)));
  Doc.GeneratePagesforPrint(210, 297);
}

// The pages (those Range picks, or all) written as one A4 PDF; its size in bytes.
qint64 WritePdf(THtPages& Pages, TPrintDialog* Range) {
  TByteSink Out;
  Out.open(QIODevice::WriteOnly);
  QPdfWriter Pdf(&Out);
  Pdf.setPageSize(QPageSize(QPageSize::A4));
  Pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  TQtPrinter Printer(Pdf);
  benchmark::DoNotOptimize(Pages.Print(Printer, Range));
  return Out.Bytes;  // Print ended the document: the file is complete
}

void BM_PrintPdf(benchmark::State& State) {
  THtDocument Doc;
  CutReport(Doc, State.range(0));
  THtPages& Pages = *Doc.Surface->Pages;
  qint64 Bytes = 0;
  for (auto _ : State) Bytes = WritePdf(Pages, nullptr);
  State.counters["pages"] = Pages.Count();
  State.counters["bytes_per_page"] = static_cast<double>(Bytes) / Pages.Count();
  State.SetComplexityN(Pages.Count());
}
BENCHMARK(BM_PrintPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The last 100 pages of a document of N pages: a page costs the same however
// many pages come before it.
class TLastPages : public TPrintDialog {
 public:
  int32_t Last = 0;
  bool Execute(int32_t LastPage) override {
    Last = LastPage;
    return true;
  }
  int32_t FromPage() const override { return Last - 99; }
  int32_t ToPage() const override { return Last; }
};

void BM_PrintPdfLast100Pages(benchmark::State& State) {
  THtDocument Doc;
  CutReport(Doc, State.range(0));
  THtPages& Pages = *Doc.Surface->Pages;
  for (auto _ : State) {
    TLastPages Range;
    WritePdf(Pages, &Range);
  }
  State.counters["pages"] = Pages.Count();
}
BENCHMARK(BM_PrintPdfLast100Pages)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
