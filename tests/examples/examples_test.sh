#!/usr/bin/env bash
# Each example runs headless, exits 0 and draws its picture; the ones with behaviour
# show it in their output or their picture.
#   examples_test.sh EXAMPLES_DIR
set -euo pipefail
dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "examples_test: $*" >&2; exit 1; }
png_size() {   # width and height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

"$dir/panel_in_code" --png "$out/code.png" >/dev/null || fail "panel_in_code"
[[ -s $out/code.png ]] || fail "panel_in_code drew nothing"

"$dir/panel_from_form" --png "$out/form.png" >/dev/null || fail "panel_from_form"
[[ -s $out/form.png ]] || fail "panel_from_form drew nothing"
if "$dir/panel_from_form" --png "$out/x.png" /nonexistent.vfm 2>/dev/null; then
  fail "panel_from_form accepted a missing form file"
fi

"$dir/headless_render" "$out" >"$out/render.txt" || fail "headless_render"
for n in 1 2 3; do [[ -s $out/segments-$n.png ]] || fail "segments-$n.png missing"; done
read -r w1 h1 < <(png_size "$out/segments-1.png")
read -r w2 h2 < <(png_size "$out/segments-2.png")
(( w2 > w1 && h2 > h1 )) || fail "size 2 is not larger than size 1 ($w1x$h1, $w2x$h2)"

text=$("$dir/custom_component" --png "$out/custom.png") || fail "custom_component"
[[ $text == *"level now 2"* ]] || fail "custom_component: no OnChange: $text"
[[ $text == *"object Bars1: TSignalBars"* && $text == *"Level = 2"* && $text == *"BarColor = clRed"* ]] ||
  fail "custom_component wrote: $text"
[[ $text != *"Bars1"*"Width = 60"*"Bars2"* ]] || fail "custom_component wrote a default"

"$dir/timer_events" --png "$out/timer.png" --ticks 3 >/dev/null || fail "timer_events"
[[ -s $out/timer.png ]] || fail "timer_events drew nothing"
echo "examples_test: ok"
