#!/usr/bin/env bash
# Builds Lumenweave and shows the sample page: in the demo window when there is a display,
# otherwise rendered to a PNG by the command-line tool (the path is printed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
demo="$root/build/lumenweave-demo"
tool="$root/build/lumenweave"
if [ -x "$demo" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo"
fi
sample="$root/samples/sample.html"
if "$tool" render "$sample" -o "$root/build/sample.png" --width 1024 2>/dev/null; then
  echo "No display: rendered the sample page to $root/build/sample.png"
else
  # Until rendering lands, show what the parser makes of the sample page.
  "$tool" tree "$sample"
fi
