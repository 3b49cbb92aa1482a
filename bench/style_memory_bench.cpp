// Heap held by computed styles: live heap per element after parsing and laying
// out at 800 pixels (the counter bytes_per_element, read with mallinfo2 like
// the peer benchmark), for many <br> (each with generated line-break content),
// for paragraphs that share one base style, and the cost of a hover restyle
// that starts every paragraph again from its shared base.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_qt.h"
#include "bench/peers/heap_meter.h"
#include "engine/dom/document.h"

namespace {

std::unique_ptr<THtDocument> LaidOut(const std::u16string& Html) {
  auto Doc = std::make_unique<THtDocument>();
  Doc->Parse(Html);
  Doc->DrawRect = TRect{0, 0, 800, 600};
  Doc->CalcSize(0);
  return Doc;
}

std::u16string Repeat(const std::u16string& Piece, int64_t N) {
  std::u16string Html;
  Html.reserve(Piece.size() * static_cast<size_t>(N));
  for (int64_t i = 0; i < N; ++i) Html += Piece;
  return Html;
}

// Piece holds Elements elements; it is repeated State.range(0) times.
void HeapPerElement(benchmark::State& State, const std::u16string& Piece, int64_t Elements = 1) {
  EnsureQtPlatform();
  const int64_t N = State.range(0);
  const std::u16string Html = Repeat(Piece, N);
  int64_t Heap = INT64_MAX;
  for (auto _ : State) {
    const int64_t Before = LiveHeapBytes();
    auto Doc = LaidOut(Html);
    State.PauseTiming();
    Heap = std::min(Heap, LiveHeapBytes() - Before);
    Doc.reset();
    State.ResumeTiming();
  }
  State.counters["bytes_per_element"] =
      static_cast<double>(Heap) / static_cast<double>(N * Elements);
}

void BM_HeapPerBreak(benchmark::State& S) {
  HeapPerElement(S, u"<br>");
}
void BM_HeapPerParagraph(benchmark::State& S) {
  HeapPerElement(S, u"<p>a b</p>");
}
void BM_HeapPerInlineElement(benchmark::State& S) {
  HeapPerElement(S, u"<b>a</b> <i>b</i> <a href=x>c</a> ", 3);
}

void CollectTag(TElement* E, const std::u16string& Tag, std::vector<TElement*>& Out) {
  if (E->fTag == Tag) Out.push_back(E);
  for (int32_t i = 0; i < E->GetCount(); ++i) CollectTag(E->E(i), Tag, Out);
}

// Hovering every paragraph in turn, each time restyling the document.
void BM_HoverRestyle(benchmark::State& State) {
  EnsureQtPlatform();
  auto Doc = LaidOut(u"<style>p:hover { color: red; margin-left: 4px }</style>" +
                     Repeat(u"<p>a b</p>", State.range(0)));
  std::vector<TElement*> Paragraphs;
  CollectTag(Doc.get(), u"p", Paragraphs);
  if (Paragraphs.size() < 2) {
    State.SkipWithError("no paragraphs");
    return;
  }
  size_t i = 0;
  for (auto _ : State) {
    Paragraphs[i % Paragraphs.size()]->SetPseudoClass(pcHover, false);
    Paragraphs[(i + 1) % Paragraphs.size()]->SetPseudoClass(pcHover, true);
    Doc->CalcStyle(Doc->Styles.get());
    ++i;
  }
}

BENCHMARK(BM_HeapPerBreak)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapPerParagraph)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeapPerInlineElement)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverRestyle)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
