#!/usr/bin/env bash
# check_backend_contract.sh — holds BackendContract.txt against what the core really links of a backend.
# Usage: check_backend_contract.sh NM CONTRACT INCLUDE_DIR CORE_LIST BACKEND_LIBRARY
#   CORE_LIST names the core's libraries and object files, one a line.
# Fails, naming each name, when the core links a call of the backend that the contract does not list as must,
# when a must is no longer linked, when a call declared in INCLUDE_DIR is listed nowhere, or when a listed name
# is declared nowhere.
set -euo pipefail
nm=$1 contract=$2 include=$3 core_list=$4 backend=$5
mapfile -t core <"$core_list"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A symbol's name without its parameter list (C++ names are demangled).
names() { sed -E 's/^[0-9a-f]* *[A-Za-z] //; s/\(.*//' | sort -u; }
"$nm" -C --defined-only "${core[@]}" 2>/dev/null | grep -E '^[0-9a-f]+ [TDBRVWi] ' | names >"$work/core_defined"
"$nm" -C -u "${core[@]}" 2>/dev/null | grep -E '^ +U ' | names >"$work/core_undefined"
"$nm" -C --defined-only "$backend" 2>/dev/null | grep -E '^[0-9a-f]+ [TDBRVWi] ' | names >"$work/backend_defined"
comm -12 "$work/core_undefined" "$work/backend_defined" | comm -23 - "$work/core_defined" >"$work/linked"
[ -s "$work/linked" ] || { echo "FAIL: the core links nothing of $backend: the check reads nothing"; exit 1; }

awk '$1 == "must" { print $2 }' "$contract" | sort -u >"$work/must"
awk '$1 == "may" { print $2 }' "$contract" | sort -u >"$work/may"
sort -u "$work/must" "$work/may" >"$work/listed"
# The calls the layer's headers declare for a backend to define: declarations, not the inline helpers, macros
# and types that the headers define themselves.
grep -hE '^[A-Za-z_][A-Za-z0-9_ ]*[ *][A-Za-z_][A-Za-z0-9_]*\(' "$include"/*.h |
  grep -vE '^(constexpr|inline|typedef|static|#)' |
  sed -E 's/^[^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\(.*/\1/' | sort -u >"$work/declared"

status=0
report() { # report FILE WHAT
  if [ -s "$1" ]; then
    status=1
    awk -v what="$2" '{ print "FAIL: " $0 ": " what }' "$1"
  fi
}
comm -23 "$work/linked" "$work/must" >"$work/a"
report "$work/a" "the core calls it, so every backend must define it: add it as must to $contract"
comm -13 "$work/linked" "$work/must" >"$work/b"
report "$work/b" "listed as must, but the core no longer calls it: make it may"
comm -23 "$work/declared" "$work/listed" >"$work/c"
report "$work/c" "declared in $include but listed neither must nor may"
comm -13 "$work/declared" "$work/listed" >"$work/d"
report "$work/d" "listed but declared nowhere in $include"
[ "$status" = 0 ] && echo "the core links $(wc -l <"$work/linked") calls of the backend, all listed as must"
exit "$status"
