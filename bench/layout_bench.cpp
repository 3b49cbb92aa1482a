// Layout cost against document size: generated documents of about 100 KB to
// 5 MB in three shapes (paragraphs of running text, deeply nested boxes, text
// flowing around floats) are laid out by CalcSize with text measured by the Qt
// platform. The "per_element" counter is the time per laid-out element, so a
// cost that grows faster than the document shows as a rising figure.
//
// Relayout: a document parsed and laid out once, then laid out again at a
// width alternating between 800 and 801 pixels, as a window being resized
// asks for (fonts and text widths already measured). First layout: the first
// CalcSize of a freshly parsed document, every string measured (parsing is not
// timed). The "Standards" variants lay the same documents out in standards mode
// (collapsing margins, font-metric line heights): their figures should stay
// within a tenth of the default mode's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bench/bench_qt.h"
#include "engine/dom/document.h"
#include "engine/layout/table_layout.h"

namespace {

const char* const Words[] = {"layout", "engine", "paragraph", "of",     "the",   "box",
                             "line",   "flows",  "around",    "floats", "while", "text",
                             "wraps",  "at",     "container", "width",  "and",   "a"};

std::string Sentence(size_t Seed, int Count) {
  std::string s;
  for (int i = 0; i < Count; ++i) {
    if (i) s += ' ';
    s += Words[(Seed * 7 + static_cast<size_t>(i) * 13) % std::size(Words)];
  }
  return s;
}

// Paragraphs of running text with a few inline elements.
std::string Paragraphs(size_t Bytes) {
  std::string html = "<div style=\"padding: 10px\">";
  for (size_t i = 0; html.size() < Bytes; ++i)
    html += "<p>" + Sentence(i, 30) + " <b>" + Sentence(i + 1, 3) + "</b> " + Sentence(i + 2, 40) +
            "</p>\n";
  return html + "</div>";
}

// Boxes nested 40 deep, each level with padding and a short text.
std::string Nested(size_t Bytes) {
  std::string html;
  for (size_t i = 0; html.size() < Bytes; ++i) {
    for (int d = 0; d < 40; ++d)
      html += "<div style=\"padding-left: 2px; border-left: 1px solid\">" + Sentence(i + d, 4);
    for (int d = 0; d < 40; ++d) html += "</div>";
    html += '\n';
  }
  return html;
}

// Sections with a left and a right float and text flowing between them.
std::string Floats(size_t Bytes) {
  std::string html;
  for (size_t i = 0; html.size() < Bytes; ++i)
    html += "<div><div style=\"float: left; width: 120px; height: 60px\">" + Sentence(i, 5) +
            "</div><div style=\"float: right; width: 100px\">" + Sentence(i + 3, 8) + "</div><p>" +
            Sentence(i + 1, 60) + "</p><div style=\"clear: both\"></div></div>\n";
  return html;
}

// A data table of Rows rows by 6 columns with a header row, as reports and
// API references have: short text, one longer column that wraps.
std::string TableRows(int64_t Rows) {
  std::string html =
      "<table border=1 cellpadding=3><tr><th>id</th><th>name</th><th>kind</th><th>size</th>"
      "<th>state</th><th>notes</th></tr>\n";
  for (int64_t i = 0; i < Rows; ++i) {
    const size_t n = static_cast<size_t>(i);
    html += "<tr><td>" + std::to_string(i) + "</td><td>" + Sentence(n, 2) + "</td><td>" +
            Sentence(n + 1, 1) + "</td><td class=float>" + std::to_string(i * 37 % 1000) + "</td><td>" +
            Sentence(n + 2, 1) + "</td><td>" + Sentence(n + 3, 12) + "</td></tr>\n";
  }
  return html + "</table>";
}

int64_t CountElements(TElement& E) {
  int64_t n = 1;
  for (int32_t i = 0; i < E.GetCount(); ++i) n += CountElements(*E.E(i));
  return n;
}

void SetCounters(benchmark::State& State, int64_t Elements, size_t Bytes) {
  State.counters["elements"] = static_cast<double>(Elements);
  State.counters["per_element"] = benchmark::Counter(
      static_cast<double>(Elements),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * static_cast<int64_t>(Bytes));
}

// Prepare, when given, runs on the laid-out document before the timing.
// Standards: the document is laid out in standards mode.
void RunRelayoutOf(benchmark::State& State, const std::string& html,
                   const std::function<void(THtDocument&)>& Prepare = {}, bool Standards = false);

// Relayout: the document was laid out once before, so fonts and the text
// width caches are warm, as when a window is resized.
void RunRelayout(benchmark::State& State, std::string (*Make)(size_t), bool Standards = false) {
  RunRelayoutOf(State, Make(static_cast<size_t>(State.range(0)) * 1024), {}, Standards);
}

void RunRelayoutOf(benchmark::State& State, const std::string& html,
                   const std::function<void(THtDocument&)>& Prepare, bool Standards) {
  EnsureQtPlatform();
  THtDocument doc;
  doc.SetStandards(Standards);
  doc.Parse(std::u16string(html.begin(), html.end()));
  doc.DrawRect = TRect{0, 0, 801, 600};
  doc.CalcSize(0);
  if (Prepare) {
    Prepare(doc);
    if (doc.Changed()) doc.RecalcStyles();
    doc.CalcSize(0);
  }
  int32_t width = 800;
  for (auto _ : State) {
    doc.DrawRect = TRect{0, 0, width, 600};
    doc.CalcSize(0);
    benchmark::DoNotOptimize(doc.CalcHeight);
    width = width == 800 ? 801 : 800;
  }
  SetCounters(State, CountElements(doc), html.size());
}

// First layout of a freshly parsed document: every string is measured. The
// parse itself is not timed.
void RunFirstLayout(benchmark::State& State, std::string (*Make)(size_t)) {
  EnsureQtPlatform();
  const std::string html = Make(static_cast<size_t>(State.range(0)) * 1024);
  const std::u16string text(html.begin(), html.end());
  int64_t elements = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto doc = std::make_unique<THtDocument>();
    doc->Parse(text);
    doc->DrawRect = TRect{0, 0, 800, 600};
    State.ResumeTiming();
    doc->CalcSize(0);
    benchmark::DoNotOptimize(doc->CalcHeight);
    State.PauseTiming();
    elements = CountElements(*doc);
    doc.reset();
    State.ResumeTiming();
  }
  SetCounters(State, elements, html.size());
}

void BM_RelayoutParagraphs(benchmark::State& State) {
  RunRelayout(State, Paragraphs);
}
void BM_RelayoutNested(benchmark::State& State) {
  RunRelayout(State, Nested);
}
void BM_RelayoutFloats(benchmark::State& State) {
  RunRelayout(State, Floats);
}
void BM_RelayoutParagraphsStandards(benchmark::State& State) {
  RunRelayout(State, Paragraphs, true);
}
void BM_RelayoutFloatsStandards(benchmark::State& State) {
  RunRelayout(State, Floats, true);
}
void BM_FirstLayoutParagraphs(benchmark::State& State) {
  RunFirstLayout(State, Paragraphs);
}
void BM_FirstLayoutNested(benchmark::State& State) {
  RunFirstLayout(State, Nested);
}
void BM_FirstLayoutFloats(benchmark::State& State) {
  RunFirstLayout(State, Floats);
}

// Tables of 500 to 4,000 rows: "per_row" stays flat when the grid costs time
// linear in the rows.
void BM_RelayoutTableRows(benchmark::State& State) {
  RunRelayoutOf(State, TableRows(State.range(0)));
  State.counters["per_row"] = benchmark::Counter(
      static_cast<double>(State.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same tables sorted by their numeric "size" column (descending, after a
// first ascending sort): the sorted order lives in the tree, so a relayout
// costs what an unsorted table does.
void BM_RelayoutSortedTable(benchmark::State& State) {
  RunRelayoutOf(State, TableRows(State.range(0)), [](THtDocument& Doc) {
    for (TElement* E = Doc.NextElement(); E; E = E->NextElement())
      if (TTableLayout* T = AsTable(E)) {
        T->Sort(3, true);
        T->Sort(3, true);
        break;
      }
  });
  State.counters["per_row"] = benchmark::Counter(
      static_cast<double>(State.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Sizes in KB: 100 KB, 500 KB, 1 MB, 5 MB.
#define LW_LAYOUT_SIZES Arg(100)->Arg(500)->Arg(1024)->Arg(5120)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_RelayoutParagraphs)->LW_LAYOUT_SIZES;
BENCHMARK(BM_RelayoutNested)->LW_LAYOUT_SIZES;
BENCHMARK(BM_RelayoutFloats)->LW_LAYOUT_SIZES;
BENCHMARK(BM_RelayoutParagraphsStandards)->LW_LAYOUT_SIZES;
BENCHMARK(BM_RelayoutFloatsStandards)->LW_LAYOUT_SIZES;
BENCHMARK(BM_RelayoutTableRows)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelayoutSortedTable)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLayoutParagraphs)->LW_LAYOUT_SIZES->Iterations(2);
BENCHMARK(BM_FirstLayoutNested)->LW_LAYOUT_SIZES->Iterations(2);
BENCHMARK(BM_FirstLayoutFloats)->LW_LAYOUT_SIZES->Iterations(2);

}  // namespace
