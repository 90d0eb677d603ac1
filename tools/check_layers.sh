#!/usr/bin/env bash
# Fails when a source includes a header of a higher layer, a private header of another
# layer, or test support outside the tests.
#   tools/check_layers.sh [ROOT]     (ROOT defaults to the repository of this script)
#
# Layers, lowest first (docs/layers.md): foundation/pixels, foundation/backend,
# foundation/winapi (gdi; text and image; user), foundation/vcl (core, util, graphics,
# controls), foundation/timer, the component folders, designtime, apps and examples. testing/ and
# tests/ may include anything below apps (tests/apps also apps); tools/ and bench/
# anything. A header named *_internal.h belongs to its layer: only that layer, tests/,
# testing/ and bench/ include it. Only tests/, testing/, tools/ and bench/ include
# testing/ or tests/ headers.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -co --exclude-standard -- '*.h' '*.hpp' '*.c' '*.cc' '*.cpp'
  else
    find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' \) \
      -not -path './build*' | sed 's#^\./##'
  fi
}

list_sources | grep -v '^build' | while read -r f; do
  [[ -f $f ]] && grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/[^"]*"' "$f" || true
done | awk -F: '
function rank(p,   a) {
  if (p ~ /^foundation\/pixels\//) return 10
  if (p ~ /^foundation\/backend\//) return 20
  if (p ~ /^foundation\/winapi\/wintypes\.h$/) return 30
  if (p ~ /^foundation\/winapi\/gdi\//) return 30
  if (p ~ /^foundation\/winapi\/(text|image)\//) return 31
  if (p ~ /^foundation\/winapi\/user\//) return 32
  if (p ~ /^foundation\/winapi\//) return 33
  if (p ~ /^foundation\/vcl\/core\//) return 40
  if (p ~ /^foundation\/vcl\/util\//) return 41
  if (p ~ /^foundation\/vcl\/graphics\//) return 42
  if (p ~ /^foundation\/vcl\//) return 43
  if (p ~ /^foundation\/timer\//) return 50
  if (p ~ /^(indicators|panels|switches|buttons|backgrounds|labels|services|utilities)\//) return 60
  if (p ~ /^designtime\//) return 70
  if (p ~ /^(testing|tests)\//) return 75
  if (p ~ /^(apps|examples)\//) return 80
  if (p ~ /^(tools|bench)\//) return 90
  return -1
}
# The highest layer a file may include.
function reach(p) {
  if (p ~ /^tests\/apps\//) return 80
  if (p ~ /^(tests|testing)\//) return 75
  return rank(p)
}
function layer(p,   a, n) {
  n = split(p, a, "/")
  if (a[1] == "foundation") return a[1] "/" a[2]
  return a[1]
}
function test_side(p) { return p ~ /^(tests|testing|tools|bench)\// }
{
  file = $1
  line = $2
  inc = $0
  sub(/^[^"]*"/, "", inc)
  sub(/".*$/, "", inc)
  r = rank(inc)
  if (r < 0) next   # not a header of ours (or a path the checker does not know)
  from = reach(file)
  if (from < 0) { printf "%s:%s: file outside every layer includes %s\n", file, line, inc; bad++; next }
  if (inc ~ /^(testing|tests)\// && !test_side(file)) {
    printf "%s:%s: test support %s included outside tests\n", file, line, inc; bad++; next
  }
  if (r > from) {
    printf "%s:%s: includes %s of a higher layer\n", file, line, inc; bad++; next
  }
  if (inc ~ /_internal\.h$/ && layer(inc) != layer(file) && file !~ /^(tests|testing|bench)\//) {
    printf "%s:%s: includes %s, private to %s\n", file, line, inc, layer(inc); bad++; next
  }
}
END {
  if (bad) { printf "check_layers: %d include(s) break the layering\n", bad; exit 1 }
}'
