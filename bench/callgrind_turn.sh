#!/usr/bin/env bash
# callgrind_turn.sh — instructions of one turn of the frame loop, counted by callgrind (they repeat to one part in
# a million): a turn with no frame due (messages, the frame rule, the present with nothing to show: the loop's
# fixed part) and a turn of the show phase (its frame draws the same picture again), each over TURNS turns, on
# an 800 x 600 Xvfb of its own. The sleep between turns is not an instruction count (measured_run.sh counts its
# system calls).
# Usage: bench/callgrind_turn.sh [TURNS]   (default 200; the build folder is $ZEROD_BENCH_BUILD, default
# build-bench)
set -euo pipefail
turns=${1:-200}
case "$turns" in '' | *[!0-9]* | 0) echo "usage: $0 [TURNS]" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_BENCH_BUILD:-$top/build-bench}
command -v valgrind >/dev/null || { echo "callgrind_turn: valgrind is not installed" >&2; exit 1; }
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEROD_TESTS=OFF -DZEROD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_turn >/dev/null
work=$(mktemp -d)
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
trap 'kill -TERM "$xpid" 2>/dev/null || true; wait "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.05; done
(cd "$top" && DISPLAY=":$n" ZEROD_TURNS="$turns" valgrind --tool=callgrind --collect-atstart=no \
  --toggle-collect='*CountedTurnsNothingDue*' --callgrind-out-file="$work/nothing.out" \
  "$build/bench/bench_turn" >"$work/run1.log" 2>&1) || { cat "$work/run1.log" >&2; exit 1; }
(cd "$top" && DISPLAY=":$n" ZEROD_TURNS="$turns" valgrind --tool=callgrind --collect-atstart=no \
  --toggle-collect='*CountedTurnsShowFrame*' --callgrind-out-file="$work/show.out" \
  "$build/bench/bench_turn" >"$work/run2.log" 2>&1) || { cat "$work/run2.log" >&2; exit 1; }
total() { awk '/^summary:/ { print $2 }' "$1"; }
echo "Instructions a turn (callgrind, $turns turns each, on an 800x600 Xvfb):"
awk -v a="$(total "$work/nothing.out")" -v b="$(total "$work/show.out")" -v t="$turns" 'BEGIN {
  printf "  no frame due (the loop'"'"'s fixed part): %12.0f\n  a show frame (drawn again, nothing sent): %10.0f\n", a / t, b / t }'
