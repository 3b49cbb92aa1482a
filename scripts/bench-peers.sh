#!/usr/bin/env bash
# bench-peers.sh: Lumenweave next to its peer engines, measured in one run on the
# same inputs, printed as a Markdown table of ratios (Lumenweave / peer).
#
#   Parse   markup to a tree            Lumenweave against Gumbo
#   Layout  parse + style + layout      Lumenweave against litehtml (width 1024)
#   LayoutCold  the same, with both engines' word widths forgotten before each run
#   Paint   one 1024x768 viewport       Lumenweave against litehtml (QPainter on a QImage)
#   Memory  live heap bytes per HTML element after layout, same allocator counter
#
# A ratio below 1 means Lumenweave is faster (or smaller). Inputs: generated
# documents in four shapes (text, nested, inline, floats) at several sizes, and
# the hand-written pages in bench/data. Times are CPU time per run.
#
# Usage: scripts/bench-peers.sh [--quick] [--sizes KB,KB,...] [--repetitions N]
#                               [--min-time S] [--filter REGEX] [--no-build] [--out DIR]
#   --quick        100 KB and 1 MB documents, short runs (about 1-2 minutes)
#   --sizes        generated document sizes in KB (default 100,1024,10240: 100 KB to 10 MB)
#   --repetitions  runs of each benchmark; the median is used (default 1)
#   --min-time     Google Benchmark minimum time per benchmark in seconds (default 0.5)
#   --filter       only benchmarks whose name matches, e.g. 'Layout/.*/text_'
#   --no-build     use the existing build-bench binary
#   --out DIR      where the JSON results and the table go (default build-bench/peers)
# A full run takes about 6 minutes on the 2-core development machine and needs
# about 6 GB of free memory (the largest documents hold up to 2.5 GB of heap, and
# the benchmark keeps 300 times the largest document size resident: see
# bench/peers/peer_bench.cpp). Run it with nothing else busy: the figures are
# only as quiet as the machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"
sizes=100,1024,10240
reps=1
min_time=0.5
filter=.
do_build=1
out="$build/peers"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) sizes=100,1024; min_time=0.1 ;;
    --sizes) sizes=$2; shift ;;
    --repetitions) reps=$2; shift ;;
    --min-time) min_time=$2; shift ;;
    --filter) filter=$2; shift ;;
    --no-build) do_build=0 ;;
    --out) out=$2; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench-peers.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

if [ "$do_build" = 1 ]; then
  bash "$root/scripts/deps.sh"
  # Tests are not needed here; the benchmarks need an optimised build with symbols.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLW_BENCH=ON \
        -DLW_TESTS=OFF >/dev/null
  cmake --build "$build" -j2 --target lumenweave_peer_bench
fi
bin="$build/bench/lumenweave_peer_bench"
if [ ! -x "$bin" ]; then
  echo "bench-peers.sh: $bin was not built (are libgumbo-dev and liblitehtml-dev installed?)" >&2
  exit 1
fi

mkdir -p "$out"
json="$out/peers.json"
echo "Running $bin (sizes $sizes KB, min time $min_time s, repetitions $reps) ..." >&2
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LW_PEER_SIZES="$sizes" "$bin" \
  --benchmark_filter="$filter" --benchmark_min_time="$min_time" \
  --benchmark_repetitions="$reps" --benchmark_out="$json" --benchmark_out_format=json \
  --benchmark_counters_tabular=false >&2

python3 "$root/bench/peers/ratio_table.py" "$json" | tee "$out/peers.md"
echo >&2
echo "JSON: $json  table: $out/peers.md" >&2
