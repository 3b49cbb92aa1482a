#!/usr/bin/env bash
# Runs every test: a normal build, an install of it with the example program
# built against the installed package, a second build under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the threaded tests under ThreadSanitizer.
# Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen
bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$root/build" && ctest --output-on-failure -j2)
bash "$root/scripts/check-install.sh" "$root/build"
bash "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DLW_SANITIZE=ON -DLW_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j2)
# The threads (animation ticks, image loading) under ThreadSanitizer: only the
# tests that start them, without Qt, whose libraries are not instrumented.
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLW_TSAN=ON \
  -DLW_QT=OFF -DLW_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j2 --target test_animation test_engine
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
"$root/build-tsan/tests/test_animation"
"$root/build-tsan/tests/test_engine" --gtest_filter='ImageLoader*'
echo "All tests passed."
