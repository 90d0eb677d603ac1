#!/usr/bin/env bash
# A component's sample form through the form viewer: it passes --check, renders, and
# normalizing writes it back byte for byte.  Usage: sample_form_test.sh FORMVIEW FORM
set -euo pipefail
formview=$(realpath "$1")
form=$(realpath "$2")
name=$(basename "$form" .vfm)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $name: $*"; exit 1; }

"$formview" "$form" --check >/dev/null || fail "--check rejected the form"
"$formview" "$form" --png "$out/$name.png" || fail "--png failed"
[[ -s "$out/$name.png" ]] || fail "no picture written"
"$formview" "$form" --normalize -o "$out/$name.vfm" || fail "--normalize failed"
cmp "$form" "$out/$name.vfm" || fail "normalizing changed the text: $(diff "$form" "$out/$name.vfm" | head -20)"
echo "$name form: all checks passed"
