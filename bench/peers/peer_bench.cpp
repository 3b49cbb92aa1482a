// Lumenweave next to peer engines on the same inputs, in one run:
//   Parse/<engine>/<input>   markup to a tree: Lumenweave's parse tree (UTF-8 to
//                            UTF-16 conversion included) against Gumbo.
//   Layout/<engine>/<input>  markup to a laid-out document at 1024 px: parse,
//                            style and layout, Lumenweave's THtDocument against
//                            litehtml (createFromString + render). Also reports
//                            the live heap the built document holds.
//   LayoutCold/<engine>/<input>  the same with both engines' word widths
//                            forgotten before each run (the first document a
//                            process lays out); Layout keeps them, as a host
//                            showing one document after another does.
//   Paint/<engine>/<input>   one 1024 x 768 viewport at the top of the laid-out
//                            document painted onto a QImage through QPainter.
// Both layout engines measure text with the same Qt text layout and fonts.
// Counters: "elements" is the number of HTML elements in the input as Gumbo
// counts them, the one denominator for both engines; "bytes_per_element" and
// "heap_bytes" are live heap bytes after layout (smallest over the iterations);
// "doc_height" shows that both engines laid out a comparable page.
// The heap is grown and touched once at start and never given back to the
// system (see HoldHeap), so no figure includes the first-touch page faults of
// whichever benchmark first reaches a new peak: on a virtual machine those cost
// more than parsing itself, and they would land on one engine or the other by
// the order of the runs.
// Environment: LW_PEER_SIZES = sizes of the generated documents in KB,
// comma-separated (default 100,1024,10240); LW_PEER_SNAPSHOTS = a folder where
// each paint benchmark saves its viewport as <engine>_<input>.png, to check by
// eye that both engines drew the same page; LW_PEER_HEAP_MB = how much heap to
// grow and keep at start (default 300 times the largest generated document).
#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <litehtml/litehtml.h>
#include <malloc.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_qt.h"
#include "bench/heap_hold.h"
#include "bench/peers/heap_meter.h"
#include "bench/peers/litehtml_container.h"
#include "bench/peers/peer_inputs.h"
#include "engine/dom/document.h"
#include "graphics/canvas.h"
#include "graphics/html_font.h"
#include "graphics/surface.h"
#include "markup/html_node.h"
#include "utils/str_utils.h"

namespace {

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 768;

// HTML elements in the markup as Gumbo builds them (html, head and body included).
int64_t CountElements(const std::string& Html) {
  static std::map<const std::string*, int64_t> Counts;
  auto it = Counts.find(&Html);
  if (it != Counts.end()) return it->second;
  GumboOutput* Out = gumbo_parse_with_options(&kGumboDefaultOptions, Html.data(), Html.size());
  int64_t n = 0;
  std::vector<const GumboNode*> Stack{Out->document};
  while (!Stack.empty()) {
    const GumboNode* N = Stack.back();
    Stack.pop_back();
    const GumboVector* Children = nullptr;
    if (N->type == GUMBO_NODE_DOCUMENT) {
      Children = &N->v.document.children;
    } else if (N->type == GUMBO_NODE_ELEMENT || N->type == GUMBO_NODE_TEMPLATE) {
      ++n;
      Children = &N->v.element.children;
    }
    if (Children)
      for (unsigned i = 0; i < Children->length; ++i)
        Stack.push_back(static_cast<const GumboNode*>(Children->data[i]));
  }
  gumbo_destroy_output(&kGumboDefaultOptions, Out);
  Counts.emplace(&Html, n);
  return n;
}

void SetCommonCounters(benchmark::State& State, const std::string& Html) {
  State.counters["elements"] = static_cast<double>(CountElements(Html));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Html.size()));
}

void SetHeapCounters(benchmark::State& State, const std::string& Html, int64_t HeapBytes) {
  State.counters["heap_bytes"] = static_cast<double>(HeapBytes);
  State.counters["bytes_per_element"] =
      static_cast<double>(HeapBytes) /
      static_cast<double>(std::max<int64_t>(1, CountElements(Html)));
}

// ---- Parsing ----

void ParseGumbo(benchmark::State& State, const TPeerInput* In) {
  const std::string& Html = InputMarkup(*In);
  for (auto _ : State) {
    GumboOutput* Out = gumbo_parse_with_options(&kGumboDefaultOptions, Html.data(), Html.size());
    benchmark::DoNotOptimize(Out->root);
    State.PauseTiming();
    gumbo_destroy_output(&kGumboDefaultOptions, Out);
    State.ResumeTiming();
  }
  SetCommonCounters(State, Html);
}

void ParseLumenweave(benchmark::State& State, const TPeerInput* In) {
  const std::string& Html = InputMarkup(*In);
  for (auto _ : State) {
    auto Root = std::make_unique<THTMLNode>();
    Root->Parse(Utf8ToUtf16(Html));
    benchmark::DoNotOptimize(Root->GetCount());
    State.PauseTiming();
    Root.reset();
    State.ResumeTiming();
  }
  SetCommonCounters(State, Html);
}

// ---- Parse, style and layout ----

litehtml::context& LitehtmlContext() {
  static litehtml::context* Ctx = [] {
    auto* c = new litehtml::context();
    c->load_master_stylesheet(PeerMasterCss().c_str());
    return c;
  }();
  return *Ctx;
}

std::shared_ptr<litehtml::document> BuildLitehtml(const std::string& Html,
                                                  TQtLitehtmlContainer& Container) {
  auto Doc = litehtml::document::createFromString(Html.c_str(), &Container, &LitehtmlContext());
  Doc->render(kViewWidth);
  return Doc;
}

std::unique_ptr<THtDocument> BuildLumenweave(const std::string& Html) {
  auto Doc = std::make_unique<THtDocument>();
  // Black text, as the panel and the command-line tool set it up.
  Doc->fStyle->fTextColor = 0xFF000000;
  Doc->Parse(Utf8ToUtf16(Html));
  Doc->DrawRect = TRect{0, 0, kViewWidth, kViewHeight};
  Doc->CalcSize(0);
  return Doc;
}

// Fonts, the font database and the shaper's caches are made once per process by
// whichever engine comes first: a small page through both engines first keeps
// that out of every figure.
void WarmUp() {
  static bool Done = [] {
    EnsureQtPlatform();
    const std::string Html = GenerateDocument("inline", 4096) + GenerateDocument("floats", 4096);
    TQtLitehtmlContainer Container(kViewWidth, kViewHeight);
    BuildLitehtml(Html, Container);
    BuildLumenweave(Html);
    return true;
  }();
  (void)Done;
}

// Times Build(Html) (parse, style, layout) and records the smallest live-heap
// growth it left and the height of the page; Height reads it from a document.
// Forget, when given, runs untimed before each build (the cold variants drop the
// word widths there).
template <class TBuild, class THeight>
void MeasureLayout(benchmark::State& State, const std::string& Html, TBuild Build, THeight Height,
                   void (*Forget)() = nullptr) {
  int64_t Heap = std::numeric_limits<int64_t>::max();
  int PageHeight = 0;
  if (Forget) Forget();
  int64_t Before = LiveHeapBytes();
  for (auto _ : State) {
    auto Doc = Build(Html);
    State.PauseTiming();
    Heap = std::min(Heap, LiveHeapBytes() - Before);
    PageHeight = Height(*Doc);
    Doc.reset();
    if (Forget) Forget();
    Before = LiveHeapBytes();
    State.ResumeTiming();
  }
  SetCommonCounters(State, Html);
  SetHeapCounters(State, Html, Heap);
  State.counters["doc_height"] = PageHeight;
}

// Both engines keep the widths of the words they measured for the next
// document of the process; the cold variants (LayoutCold) forget them before
// each run, so every distinct word of the page is shaped again, as in the first
// document a process lays out.
void LayoutLitehtml(benchmark::State& State, const TPeerInput* In, bool Cold) {
  WarmUp();
  TQtLitehtmlContainer Container(kViewWidth, kViewHeight);
  MeasureLayout(
      State, InputMarkup(*In),
      [&Container](const std::string& Html) { return BuildLitehtml(Html, Container); },
      [](litehtml::document& Doc) { return static_cast<int>(Doc.height()); },
      Cold ? &TQtLitehtmlContainer::DropWidths : nullptr);
  if (Container.MeasureCalls() == 0) State.SkipWithError("litehtml measured no text");
}

void LayoutLumenweave(benchmark::State& State, const TPeerInput* In, bool Cold) {
  WarmUp();
  MeasureLayout(
      State, InputMarkup(*In), [](const std::string& Html) { return BuildLumenweave(Html); },
      [](THtDocument& Doc) { return static_cast<int>(Doc.CalcHeight); },
      Cold ? &DropSharedWordWidths : nullptr);
}

void LayoutLitehtmlWarm(benchmark::State& State, const TPeerInput* In) {
  LayoutLitehtml(State, In, false);
}
void LayoutLitehtmlCold(benchmark::State& State, const TPeerInput* In) {
  LayoutLitehtml(State, In, true);
}
void LayoutLumenweaveWarm(benchmark::State& State, const TPeerInput* In) {
  LayoutLumenweave(State, In, false);
}
void LayoutLumenweaveCold(benchmark::State& State, const TPeerInput* In) {
  LayoutLumenweave(State, In, true);
}

// The floor under any cache of word widths: each distinct word of the input's
// text measured once through Qt, in the font the generated documents start
// with, nothing else (no parse, no layout, no cache).
void WordFloorLumenweave(benchmark::State& State, const TPeerInput* In) {
  WarmUp();
  std::vector<std::u16string> Words;
  {
    const std::string& Html = InputMarkup(*In);
    std::string Text;
    bool InTag = false;
    for (const char c : Html) {
      if (c == '<') InTag = true;
      if (!InTag) Text += c;
      if (c == '>') InTag = false, Text += ' ';
    }
    std::vector<std::string> All;
    std::stringstream ss(Text);
    for (std::string w; ss >> w;) All.push_back(w);
    std::sort(All.begin(), All.end());
    All.erase(std::unique(All.begin(), All.end()), All.end());
    for (const std::string& w : All) Words.push_back(Utf8ToUtf16(w));
  }
  for (auto _ : State) {
    TSurface S;
    S.SetScale(1);
    THtmlFont* F = S.FontCache->GetFont(u"Times-Roman", 16, TFontStyles());
    double Sum = 0;
    for (const std::u16string& w : Words) Sum += S.TextWidth(w, F);
    benchmark::DoNotOptimize(Sum);
  }
  State.counters["words"] = static_cast<double>(Words.size());
  SetCommonCounters(State, InputMarkup(*In));
}

// ---- Painting one viewport ----

void SaveSnapshot(const QImage& Image, const char* Engine, const TPeerInput* In) {
  const char* Dir = std::getenv("LW_PEER_SNAPSHOTS");
  if (Dir && *Dir)
    Image.save(QString::fromUtf8(std::string(Dir) + "/" + Engine + "_" + In->Name + ".png"));
}

void PaintLitehtml(benchmark::State& State, const TPeerInput* In) {
  WarmUp();
  const std::string& Html = InputMarkup(*In);
  TQtLitehtmlContainer Container(kViewWidth, kViewHeight);
  auto Doc = BuildLitehtml(Html, Container);
  QImage Image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::white);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  const litehtml::position Clip(0, 0, kViewWidth, kViewHeight);
  Doc->draw(Container.BeginPaint(Painter), 0, 0, &Clip);  // steady state, as for Lumenweave
  for (auto _ : State) Doc->draw(Container.BeginPaint(Painter), 0, 0, &Clip);
  Painter.end();
  SaveSnapshot(Image, "litehtml", In);
  SetCommonCounters(State, Html);
}

void PaintLumenweave(benchmark::State& State, const TPeerInput* In) {
  WarmUp();
  const std::string& Html = InputMarkup(*In);
  auto Doc = BuildLumenweave(Html);
  QImage Image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::white);
  auto Canvas = CreateCanvasOnImage(Image);
  // Steady state: the first paint after a layout also fills per-layout caches.
  Doc->Surface->SetClipRect(0, 0, kViewWidth, kViewHeight);
  Doc->Draw(Canvas.get(), TRect{0, 0, kViewWidth, kViewHeight});
  for (auto _ : State) {
    Doc->Surface->SetClipRect(0, 0, kViewWidth, kViewHeight);
    Doc->Draw(Canvas.get(), TRect{0, 0, kViewWidth, kViewHeight});
  }
  Canvas.reset();
  SaveSnapshot(Image, "lumenweave", In);
  SetCommonCounters(State, Html);
}

// ---- Registration ----

std::vector<size_t> SizesFromEnvironment() {
  const char* Env = std::getenv("LW_PEER_SIZES");
  std::string Text = Env && *Env ? Env : "100,1024,10240";
  std::vector<size_t> Sizes;
  std::stringstream ss(Text);
  for (std::string Item; std::getline(ss, Item, ',');)
    if (const long KB = std::atol(Item.c_str()); KB > 0) Sizes.push_back(static_cast<size_t>(KB));
  return Sizes;
}

const bool Registered = [] {
  const std::vector<size_t> Sizes = SizesFromEnvironment();
  size_t HeapMB =
      (Sizes.empty() ? 1024 : *std::max_element(Sizes.begin(), Sizes.end())) * 300 / 1024;
  if (const char* Env = std::getenv("LW_PEER_HEAP_MB"); Env && *Env)
    HeapMB = static_cast<size_t>(std::atol(Env));
  HoldHeap(HeapMB * 1024 * 1024);
  static const std::vector<TPeerInput> Inputs = PeerInputs(Sizes, LW_BENCH_DATA_DIR);
  struct TCase {
    const char* Metric;
    const char* Engine;
    void (*Run)(benchmark::State&, const TPeerInput*);
  };
  const TCase Cases[] = {{"Parse", "Lumenweave", ParseLumenweave},
                         {"Parse", "Gumbo", ParseGumbo},
                         {"Layout", "Lumenweave", LayoutLumenweaveWarm},
                         {"Layout", "litehtml", LayoutLitehtmlWarm},
                         {"LayoutCold", "Lumenweave", LayoutLumenweaveCold},
                         {"LayoutCold", "litehtml", LayoutLitehtmlCold},
                         {"Paint", "Lumenweave", PaintLumenweave},
                         {"Paint", "litehtml", PaintLitehtml}};
  for (const TCase& C : Cases)
    for (const TPeerInput& In : Inputs) {
      const std::string Name = std::string(C.Metric) + "/" + C.Engine + "/" + In.Name;
      benchmark::RegisterBenchmark(Name.c_str(), C.Run, &In)->Unit(benchmark::kMillisecond);
    }
  for (const TPeerInput& In : Inputs)
    if (In.Kind == "text")
      benchmark::RegisterBenchmark(("WordFloor/Lumenweave/" + In.Name).c_str(), WordFloorLumenweave,
                                   &In)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
