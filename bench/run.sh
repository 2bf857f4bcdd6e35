#!/usr/bin/env bash
# run.sh — builds a Release folder, runs every benchmark program with repetitions and prints one table of
# medians, each beside its own program's plain 800 x 600 frame copy (BM_Memcpy) where it has one, then the
# project's bars. The present and start-up benchmarks run in a private Xvfb (800 x 600, and the present also at
# 1920 x 1080) when Xvfb is installed, else on SDL's offscreen driver.
# Usage: bench/run.sh [REPETITIONS]   (default 10; the build folder is $ZEROD_BENCH_BUILD, default build-bench)
set -euo pipefail

reps=${1:-10}
case "$reps" in '' | *[!0-9]* | 0) echo "usage: $0 [REPETITIONS]" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_BENCH_BUILD:-$top/build-bench}

# Every bench/bench_*.cpp, the scene's own first.
progs=()
for p in bench_frames bench_present bench_startup bench_transfers bench_jpeg bench_joystick; do
  [ -f "$top/bench/$p.cpp" ] && progs+=("$p")
done
for f in "$top"/bench/bench_*.cpp; do
  p=$(basename "$f" .cpp)
  [[ " ${progs[*]} " == *" $p "* ]] || progs+=("$p")
done

echo "Building ${progs[*]} in $build (Release) ..." >&2
work=$(mktemp -d)
if ! { cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEROD_TESTS=OFF -DZEROD_BENCH=ON &&
       cmake --build "$build" --target "${progs[@]}"; } >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  rm -rf "$work"
  exit 1
fi
xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
trap 'stop_xvfb; rm -rf "$work"' EXIT

# Starts a private Xvfb of the given size: sets xvfb_pid and xvfb_display.
xvfb_display=
start_xvfb() {
  local n=160 i=0
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.$n.log" 2>&1 &
  xvfb_pid=$!
  xvfb_display=":$n"
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "Xvfb $xvfb_display did not start" >&2; exit 1; }
}

# run_bench PROGRAM TAG [SIZE]: one program, its JSON in $work/TAG.json; with SIZE, in an Xvfb of that size.
tags=()
run_bench() {
  local prog=$1 tag=$2 size=${3:-} disp=
  if [ -n "$size" ]; then
    start_xvfb "$size"
    disp=$xvfb_display
  fi
  echo "running $tag${disp:+ on Xvfb $disp}" >&2
  if (cd "$build" && if [ -n "$disp" ]; then export DISPLAY=$disp; else unset DISPLAY; fi &&
      "$build/bench/$prog" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/$tag.json" --benchmark_out_format=json >/dev/null 2>"$work/$tag.err"); then
    tags+=("$tag")
  else
    echo "$tag failed:" >&2
    cat "$work/$tag.err" >&2
  fi
  stop_xvfb
}

for prog in "${progs[@]}"; do
  case "$prog" in
    bench_present)
      if command -v Xvfb >/dev/null; then
        run_bench "$prog" "present@800x600" 800x600
        run_bench "$prog" "present@1920x1080" 1920x1080
      else
        run_bench "$prog" "present@offscreen"
      fi
      ;;
    bench_startup)
      command -v Xvfb >/dev/null && run_bench "$prog" "startup@800x600" 800x600
      run_bench "$prog" "startup@offscreen"
      ;;
    *) run_bench "$prog" "${prog#bench_}" ;;
  esac
done

# One row per benchmark: the median over the repetitions (a benchmark with one repetition: that run).
table() {
  local tag
  for tag in "${tags[@]}"; do
    awk -v tag="$tag" '
      function flush() {
        if (name == "") return
        if (agg == "median" || (rtype == "iteration" && repsn == 1)) {
          n++; names[n] = name; real[n] = rt * scale[unit]; cpu[n] = ct * scale[unit]; extra[n] = ex
          count[n] = repsn
          if (name ~ /^BM_Memcpy/) ref = real[n]
        }
        if (agg == "cv") cvs[name] = cvv
        name = ""; ex = ""; agg = ""; rtype = ""
      }
      BEGIN { scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9; inb = 0 }
      /"benchmarks": \[/ { inb = 1; next }
      !inb { next }
      /^ *\{/ { name = ""; ex = ""; agg = ""; rtype = ""; next }
      /^ *\}/ { flush(); next }
      {
        line = $0; sub(/^ *"/, "", line); key = line; sub(/".*/, "", key)
        val = line; sub(/^[^:]*: */, "", val); sub(/,$/, "", val); gsub(/"/, "", val)
        if (key == "run_name") { name = val; gsub(/\/(iterations|repeats):[0-9]+|\/real_time/, "", name) }
        else if (key == "aggregate_name") agg = val
        else if (key == "run_type") rtype = val
        else if (key == "repetitions") repsn = val + 0
        else if (key == "real_time") { rt = val + 0; cvv = val + 0 }
        else if (key == "cpu_time") ct = val + 0
        else if (key == "time_unit") unit = val
        else if (key ~ /^(name|family_index|per_family_instance_index|threads|aggregate_unit|iterations|repetition_index|bytes_per_second|items_per_second|label|error_occurred|error_message)$/) {}
        else ex = ex (ex == "" ? "" : " ") key "=" sprintf("%g", val + 0)
      }
      END {
        for (i = 1; i <= n; i++) {
          r = (ref > 0 && names[i] !~ /^BM_Memcpy/) ? sprintf("%.2f", real[i] / ref) : "-"
          cv = (names[i] in cvs) ? sprintf("%.1f", 100 * cvs[names[i]]) : "-"
          printf "%-18s %-36s %12.2f %12.2f %7s %5s %3d  %s\n", tag, names[i], real[i] / 1e3, cpu[i] / 1e3, r, cv,
            count[i], extra[i]
        }
      }' "$work/$tag.json"
  done
}

rows=$(table)
echo
for tag in "${tags[@]}"; do
  driver=$(sed -n 's/^ *"video_driver": "\(.*\)",\{0,1\}$/\1/p' "$work/$tag.json" | head -n 1)
  [ -z "$driver" ] || echo "video driver of $tag: $driver"
done
printf "%-18s %-36s %12s %12s %7s %5s %3s  %s\n" program benchmark "median_us" "cpu_us" "x_copy" "cv%" "n" counters
echo "$rows"
echo "(x_copy: the median wall time over the same program's BM_Memcpy of 800 * 600 * 4 bytes;"
echo " cv%: the spread of the repetitions, standard deviation over mean)"

if [ -x "$top/bench/jpeg_vs_djpeg.sh" ] || [ -f "$top/bench/jpeg_vs_djpeg.sh" ]; then
  if command -v djpeg >/dev/null && [ -x "$build/bench/bench_jpeg" ]; then
    echo
    echo "JPEG decode beside djpeg (bench/jpeg_vs_djpeg.sh):"
    sh "$top/bench/jpeg_vs_djpeg.sh" "$build" "$((reps * 4 + 1))" || echo "jpeg_vs_djpeg.sh failed" >&2
  fi
fi

# The project's bars, from the rows above.
echo
echo "Bars:"
echo "$rows" | awk '
  function bar(what, value, limit, cmp) {
    if (value == "") { printf "  %-44s not measured\n", what; return }
    v = value + 0
    ok = (cmp == "<=") ? v <= limit : (cmp == "<") ? v < limit : v == limit
    printf "  %-44s %10s %s %-6s %s\n", what, value, cmp, limit, ok ? "met" : "NOT met"
  }
  $1 == "frames" && $2 == "BM_FrameBuilding" { building = $5 }
  $1 == "frames" && $2 == "BM_FrameDissolve" { dissolve = $5 }
  $1 == "frames" && $2 == "BM_FrameReveal" { reveal = $5 }
  $1 == "frames" && $2 == "BM_FrameShow" { show = $5 }
  $1 ~ /^present@800x600|^present@offscreen/ && $2 == "BM_PresentEqualFrame" {
    for (i = 8; i <= NF; i++) if ($i ~ /^presents_per_frame=/) { equal = $i; sub(/.*=/, "", equal) }
  }
  $1 == "startup@800x600" && $2 == "BM_Startup" { startup = sprintf("%.1f", $3 / 1000) }
  $1 == "startup@offscreen" && $2 == "BM_Startup" { startup_off = sprintf("%.1f", $3 / 1000) }
  END {
    bar("building frame, x copy", building, 1.5, "<=")
    bar("dissolve frame, x copy", dissolve, 3, "<=")
    bar("reveal frame, x copy", reveal, 2, "<=")
    bar("show frame, x copy", show, 0.2, "<=")
    bar("presents for a frame equal to the last", equal, 0, "==")
    bar("start-up to first frame on screen (Xvfb), ms", startup, 60, "<=")
    bar("start-up to first frame (offscreen), ms", startup_off, 60, "<=")
  }'
echo "(Wall times vary with the machine's load; callgrind instruction counts of bench_frames are the stable measure,"
echo " and bench/measured_run.sh measures start-up from outside, to the first lit pixel.)"
