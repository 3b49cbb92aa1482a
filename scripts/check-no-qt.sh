#!/usr/bin/env bash
# Fails when an engine-layer file includes a Qt header: only platform/qt and the hosts may.
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*|q[a-z]+\.h)[>"]' \
  utils markup css graphics engine svg animation 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Qt headers included in engine layers (only platform/qt may):"
  echo "$hits"
  exit 1
fi
echo "No Qt headers in engine layers."
