#!/usr/bin/env bash
# The analog clock's sample form through the form viewer: it renders, and normalizing writes
# it back byte for byte.
set -euo pipefail
formview=$(realpath "$1")
form=$(realpath "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$formview" "$form" --check >/dev/null || fail "--check rejected the analog clock form"
"$formview" "$form" --png "$out/analogclock.png" || fail "--png failed"
[[ -s "$out/analogclock.png" ]] || fail "no picture written"
"$formview" "$form" --normalize -o "$out/analogclock.vfm" || fail "--normalize failed"
cmp "$form" "$out/analogclock.vfm" || fail "normalizing changed the text: $(diff "$form" "$out/analogclock.vfm" | head -20)"
echo "analog clock form: all checks passed"
