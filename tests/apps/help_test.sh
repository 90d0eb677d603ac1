#!/usr/bin/env bash
# Every program answers --help with its usage on standard output and exit status 0,
# and a bad option with the usage on standard error and a non-zero status.
#   help_test.sh PROGRAM...
set -u
fail=0
for prog in "$@"; do
  name=$(basename "$prog")
  out=$("$prog" --help 2>/dev/null); rc=$?
  if [[ $rc -ne 0 ]]; then echo "$name --help: exit $rc"; fail=1; fi
  if [[ $out != *usage* ]]; then echo "$name --help: no usage on stdout"; fail=1; fi
  err=$("$prog" --no-such-option 2>&1 >/dev/null); rc=$?
  if [[ $rc -eq 0 ]]; then echo "$name --no-such-option: exit 0"; fail=1; fi
  if [[ $err != *usage* ]]; then echo "$name --no-such-option: no usage on stderr"; fail=1; fi
done
exit $fail
