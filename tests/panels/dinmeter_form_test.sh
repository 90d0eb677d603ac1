#!/usr/bin/env bash
# The dinmeter's sample form through the form viewer: it renders, and normalizing writes
# it back byte for byte.
set -euo pipefail
formview=$(realpath "$1")
form=$(realpath "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$formview" "$form" --check >/dev/null || fail "--check rejected the dinmeter form"
"$formview" "$form" --png "$out/dinmeter.png" || fail "--png failed"
[[ -s "$out/dinmeter.png" ]] || fail "no picture written"
"$formview" "$form" --normalize -o "$out/dinmeter.vfm" || fail "--normalize failed"
cmp "$form" "$out/dinmeter.vfm" || fail "normalizing changed the text: $(diff "$form" "$out/dinmeter.vfm" | head -20)"
echo "dinmeter form: all checks passed"
