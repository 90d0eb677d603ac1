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

# The slide bar sample writes back byte for byte and renders.
bars="$here/../../data/forms/slidebar.vfm"
"$formview" "$bars" --normalize -o "$out/bars.vfm" || fail "--normalize of the slide bars failed"
cmp -s "$bars" "$out/bars.vfm" || fail "the slide bar sample did not write back byte for byte"
"$formview" "$bars" --png "$out/bars.png" || fail "--png of the slide bars failed"
[[ -s "$out/bars.png" ]] || fail "no picture of the slide bars written"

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
# Sizes from outside meet their budgets: a clear error, exit status 1, no picture.
huge="$here/../../data/forms/huge"
for f in form-100000 form-int-max; do
  for mode in --check --png; do
    args=("$mode"); [[ $mode == --png ]] && args+=("$out/$f.png")
    if "$formview" "$huge/$f.vfm" "${args[@]}" 2>"$out/err"; then fail "$f accepted by $mode"; fi
    grep -q "Out of system resources" "$out/err" || fail "$f $mode: $(cat "$out/err")"
  done
  [[ ! -e "$out/$f.png" ]] || fail "$f: a picture was written"
done
"$formview" "$huge/led-int-max.vfm" --check >/dev/null || fail "--check of a huge lamp failed"
if "$formview" "$huge/led-int-max.vfm" --png "$out/led.png" 2>"$out/err"; then fail "a lamp too big to paint rendered"; fi
grep -q "Out of system resources" "$out/err" || fail "huge lamp: $(cat "$out/err")"
[[ ! -e "$out/led.png" ]] || fail "a failed rendering wrote a picture"
if "$formview" "$huge/icon-huge-png.vfm" --check 2>"$out/err"; then fail "a huge icon accepted"; fi
grep -q "too large" "$out/err" || fail "huge icon: $(cat "$out/err")"
for endless in /dev/zero "$here"; do
  if timeout 20 "$formview" "$endless" --check 2>"$out/err"; then fail "$endless accepted"; fi
  grep -q "Cannot read file" "$out/err" || fail "$endless: $(cat "$out/err")"
done

if "$formview" 2>/dev/null; then fail "no arguments accepted"; fi
echo "formview: all checks passed"
