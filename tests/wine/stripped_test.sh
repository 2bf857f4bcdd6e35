#!/usr/bin/env bash
# stripped_test.sh — zerod.scr as shipped holds no debug information; it lies beside it in zerod.scr.debug, which
# the shipped file names in its debug link. Usage: stripped_test.sh OBJDUMP ZEROD.SCR
set -euo pipefail
objdump=${1:?usage: stripped_test.sh OBJDUMP ZEROD.SCR}
scr=${2:?usage: stripped_test.sh OBJDUMP ZEROD.SCR}
fail() { echo "FAIL: $*" >&2; exit 1; }
sections=$("$objdump" -h "$scr")
if grep -q '\.debug_' <<<"$sections"; then fail "$scr holds debug sections: $(grep -o '\.debug_[a-z]*' <<<"$sections" | xargs)"; fi
grep -q '\.gnu_debuglink' <<<"$sections" || fail "$scr names no file of debug information"
"$objdump" -h "$scr.debug" | grep -q '\.debug_info' || fail "$scr.debug holds no debug information"
"$objdump" -s -j .gnu_debuglink "$scr" | grep -q 'zerod.scr.debug' || fail "$scr's debug link does not name zerod.scr.debug"
echo "$(basename "$scr"): $(stat -c %s "$scr") bytes, no debug sections; $(stat -c %s "$scr.debug") bytes of them beside it"
