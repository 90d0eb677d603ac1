#!/usr/bin/env bash
# The gauge's sample form through the form viewer: it renders, and normalizing writes
# it back byte for byte.
set -euo pipefail
formview=$(realpath "$1")
form=$(realpath "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$formview" "$form" --check >/dev/null || fail "--check rejected the gauge form"
"$formview" "$form" --png "$out/gauge.png" || fail "--png failed"
[[ -s "$out/gauge.png" ]] || fail "no picture written"
"$formview" "$form" --normalize -o "$out/gauge.vfm" || fail "--normalize failed"
cmp "$form" "$out/gauge.vfm" || fail "normalizing changed the text: $(diff "$form" "$out/gauge.vfm" | head -20)"
echo "gauge form: all checks passed"
