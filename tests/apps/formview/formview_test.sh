#!/usr/bin/env bash
# formview end to end: check, normalize (canonical and stable), render, and errors
# that name the line.
set -euo pipefail
formview=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$formview" "$here/lamps.vfm" --check >/dev/null || fail "--check rejected a good file"

"$formview" "$here/lamps.vfm" --normalize -o "$out/one.vfm" || fail "--normalize failed"
"$formview" "$out/one.vfm" --normalize -o "$out/two.vfm" || fail "second --normalize failed"
cmp -s "$out/one.vfm" "$out/two.vfm" || fail "normalizing twice changed the text"
grep -q "OnChange = Led2Change" "$out/one.vfm" || fail "handler name lost"
grep -q "BlinkInterval = 250" "$out/one.vfm" || fail "BlinkInterval lost"
if grep -q "LedStyle = lstRound" "$out/one.vfm"; then fail "a default was written"; fi

"$formview" "$here/lamps.vfm" --png "$out/lamps.png" || fail "--png failed"
[[ -s "$out/lamps.png" ]] || fail "no picture written"

"$formview" "$here/displays.vfm" --normalize -o "$out/d1.vfm" || fail "--normalize of the displays failed"
"$formview" "$out/d1.vfm" --normalize -o "$out/d2.vfm" || fail "second --normalize of the displays failed"
cmp -s "$out/d1.vfm" "$out/d2.vfm" || fail "normalizing the displays twice changed the text"
"$formview" "$here/displays.vfm" --png "$out/displays.png" || fail "--png of the displays failed"

for bad in bad_enum truncated; do
  if "$formview" "$here/$bad.vfm" --check 2>"$out/err"; then fail "$bad accepted"; fi
  grep -Eq "$bad.vfm:[0-9]+:[0-9]+: " "$out/err" || fail "$bad: no line and column in: $(cat "$out/err")"
done
grep -q "bad_enum.vfm:4:" <(cd "$here" && "$formview" bad_enum.vfm --check 2>&1 || true) ||
  fail "bad enum not reported on line 4"

# A form of its own class is viewed as TForm, with a note.
printf 'object Form1: TForm1\n  Caption = %s\n  TextHeight = 13\nend\n' "'x'" >"$out/own.dfm"
"$formview" "$out/own.dfm" --check >/dev/null 2>"$out/err" || fail "a form of its own class was rejected: $(cat "$out/err")"
grep -q "TForm1 is not known; shown as TForm" "$out/err" || fail "no note for an unknown form class"

if "$formview" 2>/dev/null; then fail "no arguments accepted"; fi
echo "formview: all checks passed"
