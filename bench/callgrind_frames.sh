#!/usr/bin/env bash
# callgrind_frames.sh — the instruction count of one frame of each phase (bench_frames under callgrind, counted
# inside GameCycle only), beside the count of the plain 800 x 600 frame copy (BM_Memcpy's memcpy): the stable
# measure of a frame's cost on a machine without hardware counters. Prints one line per phase, then the bars.
# Usage: bench/callgrind_frames.sh BUILD_DIR   (a Release build with bench/bench_frames built)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
prog="$build/bench/bench_frames"
[ -x "$prog" ] || { echo "callgrind_frames: $prog is missing" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "callgrind_frames: valgrind is missing (scripts/deps.sh bench)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Inclusive count and calls of a function in a callgrind profile.
count_of() { callgrind_annotate --inclusive=yes "$1" 2>/dev/null | awk -v f="$2" 'index($0, f) { gsub(",", "", $1); print $1; exit }'; }
calls_of() {
  callgrind_annotate --tree=caller "$1" 2>/dev/null | grep -E "< .*$2 \([0-9,]+x\)" | head -1 | sed -E 's/.*\(([0-9,]+)x\).*/\1/' | tr -d ,
}

(cd "$build" && valgrind --tool=callgrind --callgrind-out-file="$work/copy" --toggle-collect='*BM_Memcpy*' \
  "$prog" --benchmark_filter='BM_Memcpy$' --benchmark_min_time=0.2 >/dev/null 2>&1)
copy_ir=$(callgrind_annotate "$work/copy" 2>/dev/null | awk '/memcpy/ { gsub(",", "", $1); print $1; exit }')
copy_calls=$(calls_of "$work/copy" "BM_Memcpy")
copy=$((copy_ir / copy_calls))
echo "plain copy of an 800 x 600 frame: $copy instructions"

for phase in Reveal Show Dissolve Building Wipe; do
  (cd "$build" && valgrind --tool=callgrind --callgrind-out-file="$work/$phase" --toggle-collect='GameCycle()' \
    "$prog" --benchmark_filter="BM_Frame$phase\$" --benchmark_min_time=1 >/dev/null 2>&1) &
done
wait
rows=()
for phase in Reveal Show Dissolve Building Wipe; do
  total=$(callgrind_annotate "$work/$phase" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
  # GameCycle is what is counted, so its calls are read from the one call of GamePaint in each.
  frames=$(callgrind_annotate --tree=caller "$work/$phase" 2>/dev/null | grep -A1 -E "GameCycle\(\) \([0-9,]+x\)" |
    grep -B1 -E "\* .*:GamePaint" | grep -oE "GameCycle\(\) \([0-9,]+x\)" | head -1 | grep -oE "[0-9,]+" | tr -d ,)
  rows+=("$phase $((total / frames)) $(awk -v a="$total" -v n="$frames" -v c="$copy" 'BEGIN { printf "%.3f", a / n / c }') $frames")
done
printf "%-10s %14s %8s %8s\n" phase instructions x_copy frames
for row in "${rows[@]}"; do printf "%-10s %14s %8s %8s\n" $row; done
echo
echo "Bars (instructions per frame over the plain copy's):"
printf '%s\n' "${rows[@]}" | awk '
  function bar(what, v, limit) { printf "  %-24s %8s <= %-4s %s\n", what, v, limit, (v + 0 <= limit) ? "met" : "NOT met" }
  $1 == "Building" { bar("building frame", $3, 1.5) }
  $1 == "Dissolve" { bar("dissolve frame", $3, 3) }
  $1 == "Show" { bar("show frame", $3, 0.2) }'
