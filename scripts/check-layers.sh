#!/usr/bin/env bash
# Fails when an engine stage folder includes a folder of a later stage. The
# stages, lowest first; a file may include its own folder and those before it.
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root/engine" || exit 2
stages=(style dom cascade resources layout paint input elements)
rank() {
  local i
  for i in "${!stages[@]}"; do [ "${stages[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
bad=0
for dir in "${stages[@]}"; do
  [ -d "$dir" ] || continue
  own=$(rank "$dir")
  while IFS=: read -r file line inc; do
    target=$(sed -E 's#.*"engine/([a-z_]+)/.*#\1#' <<<"$inc")
    tr=$(rank "$target")
    if [ "$tr" -gt "$own" ]; then
      echo "engine/$file:$line: $dir/ includes $target/ (a later stage)"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/[a-z_]+/' "$dir" 2>/dev/null)
done
# The engine sits below svg/, animation/, the platform and the hosts.
up=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(svg|animation|platform|control|demo|tools)/' . 2>/dev/null | sed 's#^\./#engine/#')
if [ -n "$up" ]; then
  echo "engine files including a layer above the engine:"; echo "$up"; bad=1
fi
# Every engine source lives in a stage folder.
loose=$(find . -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./#engine/#')
if [ -n "$loose" ]; then
  echo "engine files outside a stage folder:"; echo "$loose"; bad=1
fi
unknown=$(find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | while read -r d; do [ "$(rank "$d")" -lt 0 ] && echo "engine/$d"; done)
if [ -n "$unknown" ]; then
  echo "engine folders that are not a known stage (add them to scripts/check-layers.sh):"; echo "$unknown"; bad=1
fi
[ $bad -eq 0 ] && echo "Engine stages include only earlier stages."
exit $bad
