#!/usr/bin/env bash
# The layer check fails on each kind of break and passes a tree that keeps the rules.
set -euo pipefail
check=${1:?usage: check_layers_test.sh CHECK_LAYERS}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check_layers_test: $*" >&2; exit 1; }

put() { mkdir -p "$tmp/$(dirname "$1")"; printf '#include "%s"\n' "$2" >"$tmp/$1"; }

# A tree that keeps the rules.
put foundation/backend/x11/x.cpp foundation/pixels/surface.h
put foundation/winapi/user/u.cpp foundation/winapi/gdi/gdi_internal.h
put foundation/vcl/controls/c.cpp foundation/vcl/core/classes.h
put indicators/led.cpp services/vcalc.h
put tests/foundation/winapi/t.cpp foundation/winapi/user/user_internal.h
put tests/apps/g.cpp apps/gallery/gallery.h
put bench/b.cpp testing/user_driver.h
"$check" "$tmp" >"$tmp/out" 2>&1 || fail "a sound tree was refused: $(cat "$tmp/out")"

# Each break, one at a time: file, included header, words of the message.
cases=(
  "foundation/backend/b.cpp|foundation/winapi/wintypes.h|higher layer"
  "foundation/pixels/p.cpp|foundation/backend/backend.h|higher layer"
  "foundation/winapi/gdi/g.cpp|foundation/winapi/user/user.h|higher layer"
  "foundation/vcl/core/c.cpp|foundation/vcl/controls/forms.h|higher layer"
  "indicators/l.cpp|designtime/editors.h|higher layer"
  "tests/indicators/t.cpp|apps/gallery/gallery.h|higher layer"
  "foundation/vcl/controls/r.cpp|foundation/winapi/gdi/gdi_internal.h|private to foundation/winapi"
  "apps/formview/m.cpp|testing/image_testing.h|test support"
  "indicators/s.cpp|tests/indicators/dot_test_util.h|test support"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file inc words <<<"$c"
  put "$file" "$inc"
  if "$check" "$tmp" >"$tmp/out" 2>&1; then fail "$file including $inc passed"; fi
  grep -q "^$file:1: .*$words" "$tmp/out" || fail "$file including $inc: unexpected report: $(cat "$tmp/out")"
  rm "$tmp/$file"
done
echo "check_layers_test: ok"
