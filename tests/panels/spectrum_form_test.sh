#!/usr/bin/env bash
# The spectrum's sample form through the form viewer: it renders, and normalizing writes
# it back byte for byte.
set -euo pipefail
formview=$(realpath "$1")
form=$(realpath "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$formview" "$form" --check >/dev/null || fail "--check rejected the spectrum form"
"$formview" "$form" --png "$out/spectrum.png" || fail "--png failed"
[[ -s "$out/spectrum.png" ]] || fail "no picture written"
"$formview" "$form" --normalize -o "$out/spectrum.vfm" || fail "--normalize failed"
cmp "$form" "$out/spectrum.vfm" || fail "normalizing changed the text: $(diff "$form" "$out/spectrum.vfm" | head -20)"
echo "spectrum form: all checks passed"
