#!/usr/bin/env bash
# The credit scroll's sample form through the form viewer: it renders, and normalizing writes
# it back byte for byte.
set -euo pipefail
formview=$(realpath "$1")
form=$(realpath "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$formview" "$form" --check >/dev/null || fail "--check rejected the credit scroll form"
"$formview" "$form" --png "$out/creditscroll.png" || fail "--png failed"
[[ -s "$out/creditscroll.png" ]] || fail "no picture written"
"$formview" "$form" --normalize -o "$out/creditscroll.vfm" || fail "--normalize failed"
cmp "$form" "$out/creditscroll.vfm" || fail "normalizing changed the text: $(diff "$form" "$out/creditscroll.vfm" | head -20)"
echo "credit scroll form: all checks passed"
