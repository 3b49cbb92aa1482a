// A list of 1,000 HTML items: building it (every item's document parsed and
// laid out once at the list's width) and scrolling it, one frame per
// iteration. A frame moves the list by 48 pixels and paints the viewport as a
// screen update would: only the rows in view, from their back buffers once
// they have been painted.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <memory>

#include "bench/bench_qt.h"
#include "control/ht_list_box_item.h"

namespace {

constexpr int ItemCount = 1000;

QString ItemHtml(int i) {
  return QStringLiteral(
             "<style>body {margin: 0; padding: 6px} .tag {color: white; background: #3aa17e; "
             "padding: 1px 6px; border-radius: 7px} a:hover {color: red}</style>"
             "<span style=\"display: inline-block; width: 24px; height: 24px; "
             "border-radius: 12px; background: #5b8def; float: left; margin-right: 8px\"></span>"
             "<b>Item %1</b> <span class=\"tag\">tag</span><br>Some plain text of the item "
             "and <a href=\"https://example.org/%1\">a link</a>.")
      .arg(i);
}

std::unique_ptr<QListWidget> MakeList() {
  auto list = std::make_unique<QListWidget>();
  list->resize(400, 600);
  list->show();
  THtListBoxDelegate::Install(list.get());
  for (int i = 0; i < ItemCount; ++i) new THtListBoxItem(ItemHtml(i), list.get());
  list->doItemsLayout();
  return list;
}

void BM_ListBuild1000(benchmark::State& State) {
  EnsureQtPlatform();
  for (auto _ : State) {
    std::unique_ptr<QListWidget> list = MakeList();
    benchmark::DoNotOptimize(list->count());
  }
}
BENCHMARK(BM_ListBuild1000)->Unit(benchmark::kMillisecond);

void BM_ListScrollFrame(benchmark::State& State) {
  EnsureQtPlatform();
  std::unique_ptr<QListWidget> list = MakeList();
  QImage frame(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* bar = list->verticalScrollBar();
  int64_t frames = 0;
  for (auto _ : State) {
    const int next = bar->value() + 48;
    bar->setValue(next > bar->maximum() ? 0 : next);
    QPainter painter(&frame);
    list->viewport()->render(&painter);
    ++frames;
  }
  State.counters["range_px"] = bar->maximum();
  State.SetItemsProcessed(frames);
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
