#!/usr/bin/env bash
# gdiplay end to end: a script renders; what is not a script is a clear error, exit
# status 1 and no picture.
set -euo pipefail
gdiplay=$(realpath "$1")
root=$(realpath "$2")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$gdiplay" "$root/tools/gdiplay/demo.gdi" "$out/demo.png" || fail "the demo did not render"
[[ -s "$out/demo.png" ]] || fail "no picture written"

printf 'canvas 4294967297 4294967297\n' >"$out/huge.gdi"
for bad in "$out/huge.gdi:canvas size out of range" "$out:Is a directory" "/dev/zero:larger than"; do
  script=${bad%%:*} says=${bad#*:}
  if timeout 20 "$gdiplay" "$script" "$out/bad.png" 2>"$out/err"; then fail "$script accepted"; fi
  grep -q "$says" "$out/err" || fail "$script: $(cat "$out/err")"
  [[ ! -e "$out/bad.png" ]] || fail "$script: a picture was written"
done
echo "gdiplay: all checks passed"
