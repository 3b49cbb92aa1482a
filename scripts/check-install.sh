#!/usr/bin/env bash
# check-install.sh BUILD_DIR: installs an already built tree into a temporary
# prefix, builds examples/minimal-viewer against the installed package, and runs
# both the example and the installed tool headless. Fails when packaging breaks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
"$tmp/prefix/bin/lumenweave" --version

# Only the prefix is searched, so the example cannot pick up the source tree.
cmake -S "$root/examples/minimal-viewer" -B "$tmp/example" -G Ninja \
  -DCMAKE_PREFIX_PATH="$tmp/prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tmp/example" -j2 >/dev/null

mkdir "$tmp/site"
cat >"$tmp/site/index.html" <<'HTML'
<link rel="stylesheet" href="site.css">
<h1>Installed</h1><p>A <a href="next.html">link</a> to the next page.</p>
HTML
echo 'h1 { color: #c00000 }' >"$tmp/site/site.css"
"$tmp/example/minimal-viewer" "$tmp/site/index.html" --screenshot "$tmp/viewer.png"
"$tmp/prefix/bin/lumenweave" render "$tmp/site/index.html" -o "$tmp/tool.png" --width 400
for png in "$tmp/viewer.png" "$tmp/tool.png"; do
  # A PNG starts with the bytes 89 50 4E 47.
  [ "$(head -c 4 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e47 ] || {
    echo "check-install: $png is not a PNG" >&2
    exit 1
  }
done
echo "Install check passed: the example built against $tmp/prefix and rendered."
