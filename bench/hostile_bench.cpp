// Cost of hostile and huge input: each input class is parsed and laid out at
// 800 pixels (what `lumenweave render` does before painting) at three sizes,
// so the growth exponent k in time ~ size^k can be read off the CPU times:
// k = log(t2 / t1) / log(n2 / n1). Complexity() also fits a big-O curve.
// The classes: one element with many attributes, many <br>, tables nested
// deep, one unbreakable word, one long text line, a long data: image URL,
// many style rules with complex selectors, and divs nested far past the
// parser's depth cap. The heap is held (see HoldHeap) unless LW_BENCH_FREE_HEAP
// is set: glibc otherwise gives the memory of documents past its thresholds back
// after each run, and the kernel's zeroing of fresh pages then shows as growth
// at whichever size first crosses them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_qt.h"
#include "bench/heap_hold.h"
#include "engine/dom/document.h"

namespace {

std::u16string Widen(const std::string& S) {
  return std::u16string(S.begin(), S.end());
}

std::string ManyAttributes(int64_t N) {
  std::string html = "<p";
  for (int64_t i = 0; i < N; ++i) html += " a" + std::to_string((i * 7919) % N) + "=v";
  return html + ">x</p>";
}

std::string ManyBreaks(int64_t N) {
  std::string html;
  for (int64_t i = 0; i < N; ++i) html += "<br>";
  return html;
}

std::string NestedTables(int64_t N) {
  std::string html;
  for (int64_t i = 0; i < N; ++i) html += "<table><tr><td>";
  html += "x";
  for (int64_t i = 0; i < N; ++i) html += "</td></tr></table>";
  return html;
}

std::string LongWord(int64_t N) {
  return "<p>" + std::string(static_cast<size_t>(N), 'w') + "</p>";
}

std::string LongLine(int64_t N) {
  std::string html = "<p>";
  while (static_cast<int64_t>(html.size()) < N) html += "word and more ";
  return html + "</p>";
}

std::string DataUrl(int64_t N) {
  std::string html = "<img src=\"data:image/png;base64,";
  html.append(static_cast<size_t>(N), 'A');
  return html + "\">";
}

std::string ManyRules(int64_t N) {
  std::string html = "<style>";
  for (int64_t i = 0; i < N; ++i)
    html += "div.c" + std::to_string(i) + " > p:hover + span[title] ~ a.x" + std::to_string(i) +
            " { color: red }\n";
  html += "</style>";
  for (int i = 0; i < 50; ++i)
    html += "<div class=c1><p>a</p><span title=t>b</span><a class=x1>c</a></div>";
  return html;
}

std::string NestedDivs(int64_t N) {
  std::string html;
  for (int64_t i = 0; i < N; ++i) html += "<div>";
  html += "x";
  for (int64_t i = 0; i < N; ++i) html += "</div>";
  return html;
}

void ParseAndLayOut(benchmark::State& State, std::string (*Make)(int64_t)) {
  EnsureQtPlatform();
  const std::u16string html = Widen(Make(State.range(0)));
  for (auto _ : State) {
    auto doc = std::make_unique<THtDocument>();
    doc->Parse(html);
    doc->DrawRect = TRect{0, 0, 800, 600};
    doc->CalcSize(0);
    benchmark::DoNotOptimize(doc->CalcHeight);
  }
  State.SetComplexityN(State.range(0));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(html.size() * sizeof(char16_t)));
}

[[maybe_unused]] const bool HeapHeld = [] {
  const char* Free = std::getenv("LW_BENCH_FREE_HEAP");
  if (Free && *Free) return false;
  HoldHeap(size_t{512} * 1024 * 1024);
  return true;
}();

void BM_Attributes(benchmark::State& S) {
  ParseAndLayOut(S, ManyAttributes);
}
void BM_Breaks(benchmark::State& S) {
  ParseAndLayOut(S, ManyBreaks);
}
void BM_NestedTables(benchmark::State& S) {
  ParseAndLayOut(S, NestedTables);
}
void BM_LongWord(benchmark::State& S) {
  ParseAndLayOut(S, LongWord);
}
void BM_LongLine(benchmark::State& S) {
  ParseAndLayOut(S, LongLine);
}
void BM_DataUrl(benchmark::State& S) {
  ParseAndLayOut(S, DataUrl);
}
void BM_Rules(benchmark::State& S) {
  ParseAndLayOut(S, ManyRules);
}
void BM_NestedDivs(benchmark::State& S) {
  ParseAndLayOut(S, NestedDivs);
}

#define LW_HOSTILE(F, A, B, C) \
  BENCHMARK(F)->Arg(A)->Arg(B)->Arg(C)->Unit(benchmark::kMillisecond)->Complexity()

LW_HOSTILE(BM_Attributes, 10000, 40000, 160000);
LW_HOSTILE(BM_Breaks, 10000, 40000, 160000);
LW_HOSTILE(BM_NestedTables, 25, 50, 100);
LW_HOSTILE(BM_LongWord, 16384, 65536, 262144);
LW_HOSTILE(BM_LongLine, 262144, 1048576, 4194304);
LW_HOSTILE(BM_DataUrl, 1048576, 4194304, 16777216);
LW_HOSTILE(BM_Rules, 2500, 10000, 40000);
LW_HOSTILE(BM_NestedDivs, 2500, 10000, 40000);

}  // namespace
