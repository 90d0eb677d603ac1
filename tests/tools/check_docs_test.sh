#!/usr/bin/env bash
# The document check passes documents that name what exists and fails on a missing
# path, an undefined macro and an undeclared framework name.
set -euo pipefail
check=${1:?usage: check_docs_test.sh CHECK_DOCS}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check_docs_test: $*" >&2; exit 1; }

mkdir -p "$tmp/docs" "$tmp/foundation/vcl/core" "$tmp/tools"
printf '#define VCL_CLASS(a, b)\nnamespace vcl { void GetPropText(); }\n' >"$tmp/foundation/vcl/core/object.h"
: >"$tmp/tools/check_layers.sh"
printf 'See `foundation/vcl/core/object.h`, `VCL_CLASS` and `vcl::GetPropText`; `w/2` is arithmetic.\n' \
  >"$tmp/README.md"
"$check" "$tmp" >"$tmp/out" 2>&1 || fail "sound documents were refused: $(cat "$tmp/out")"

printf 'Also `foundation/vcl/core/gone.h`, `VCL_GONE` and `vcl::Gone`.\n' >"$tmp/docs/bad.md"
if "$check" "$tmp" >"$tmp/out" 2>&1; then fail "a bad document passed"; fi
for words in "no such path: foundation/vcl/core/gone.h" "macro VCL_GONE" "vcl::Gone is not declared"; do
  grep -qF "$words" "$tmp/out" || fail "no report of '$words' in: $(cat "$tmp/out")"
done
echo "check_docs_test: ok"
