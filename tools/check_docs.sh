#!/usr/bin/env bash
# Fails when a document names what the code does not have: a path in backquotes that
# contains a slash and does not exist, a VCL_ macro that no header defines, or a
# vcl:: name that no framework header declares.
#   tools/check_docs.sh [ROOT]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
fail=0
docs=(README.md docs/*.md)
headers=$(find foundation -name '*.h')

while IFS= read -r hit; do
  file=${hit%%:*}
  ref=${hit#*:}
  path=${ref//\`/}
  path=${path%%:*}            # file:line references
  path=${path%% *}
  # Paths only: a file with an extension or a folder ending in "/"; no patterns, no
  # placeholders ("name.vfm", "..."), no arithmetic.
  [[ $path =~ ^[A-Za-z0-9_./-]+$ && $path == */* && $path != *...* ]] || continue
  [[ $path == */ || $(basename "$path") == *.* ]] || continue
  [[ $(basename "$path") == name.* ]] && continue
  [[ -e $path || -e $(dirname "$file")/$path || -e build/$path ]] && continue
  # A layer folder named on its own ("gdi/"): somewhere in the tree, or a layer that
  # tools/check_layers.sh already knows.
  if [[ $path == */ && $path != */*/ ]]; then
    [[ -n $(find . -path ./build -prune -o -type d -name "${path%/}" -print -quit) ]] && continue
    grep -q "${path%/}" tools/check_layers.sh && continue
  fi
  # Outputs of the build and installed locations are not in the tree.
  [[ $path == build/* || $path == build-*/* || $path == /* || $path == ~/* || $path == lib/* ||
     $path == include/* || $path == share/* || $path == bin/* ]] && continue
  echo "$file: no such path: $path"
  fail=1
done < <(grep -oHE '`[^` ]+`' "${docs[@]}")

for macro in $(grep -ohE '\bVCL_[A-Z_]+\b' "${docs[@]}" | sort -u); do
  grep -qE "#define ${macro}\b" $headers || { echo "docs: macro $macro is not defined"; fail=1; }
done

for name in $(grep -ohE '\bvcl::[A-Za-z_][A-Za-z0-9_]*' "${docs[@]}" | sed 's/vcl:://' | sort -u); do
  grep -qwE "$name" $(find foundation/vcl -name '*.h') || { echo "docs: vcl::$name is not declared"; fail=1; }
done
exit $fail
