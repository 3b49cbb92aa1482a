#!/usr/bin/env bash
# fuzz.sh TARGET [SECONDS]: builds the libFuzzer targets with clang (address + undefined
# sanitizers) and runs one of them, e.g. `scripts/fuzz.sh html 300`.
# FUZZ_TIMEOUT sets libFuzzer's limit per input in seconds (default 10; raise it on a loaded
# machine so slowness is not reported as a hang). FUZZ_NO_BUILD=1 runs the targets already built,
# e.g. a second target started beside a running one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: fuzz.sh TARGET [SECONDS]}; secs=${2:-300}
if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  bash "$root/scripts/deps.sh"
  CXX=clang++ bash "$root/scripts/build.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLW_FUZZ=ON -DLW_QT=OFF -DLW_TESTS=OFF -DLW_BENCH=OFF
fi
corpus="$root/build-fuzz/corpus-$target"; mkdir -p "$corpus"
seeds="$root/fuzz/seeds/$target"
args=("$corpus"); [ -d "$seeds" ] && args+=("$seeds")
"$root/build-fuzz/fuzz/fuzz_$target" -max_total_time="$secs" -max_len=4096 \
  -timeout="${FUZZ_TIMEOUT:-10}" "${args[@]}"
