#!/usr/bin/env bash
# measured_run.sh — runs the saver (`zerod /s`) in a private Xvfb at 800 x 600 and at 1920 x 1080, and two
# xscreensaver hacks (attraction, decayscreen, each with -root) the same way, and prints one table: CPU of the
# program and of its X server over the run, peak resident memory, and for the saver the intervals between frame
# starts. Builds its own folder with the frame-start log compiled in.
# Usage: bench/measured_run.sh [SECONDS]   (default 60: one whole cycle of the scene and more)
set -euo pipefail

DURATION=${1:-60}
case "$DURATION" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_MEASURE_BUILD:-$top/build-measure}
hacks_dir=/usr/libexec/xscreensaver
clk_tck=$(getconf CLK_TCK)

command -v Xvfb >/dev/null || { echo "measured_run: Xvfb is missing (scripts/deps.sh test)" >&2; exit 1; }

# The hacks come from Debian's xscreensaver packages (attraction and decayscreen are in xscreensaver-data-extra,
# which brings xscreensaver-data); installed quietly, only when missing.
if [ ! -x "$hacks_dir/attraction" ] || [ ! -x "$hacks_dir/decayscreen" ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  install_hacks() {
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
      xscreensaver-data xscreensaver-data-extra >/dev/null 2>&1
  }
  if ! install_hacks && ! { "${sudo[@]}" apt-get update -qq >/dev/null 2>&1 && install_hacks; }; then
    echo "measured_run: could not install xscreensaver-data-extra; the hacks are left out" >&2
  fi
fi

echo "Building $build (Release, frame log) ..." >&2
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEROD_FRAME_LOG=ON -DZEROD_TESTS=OFF \
  -DZEROD_BENCH=OFF >/dev/null
cmake --build "$build" --target zerod >/dev/null

work=$(mktemp -d)
xvfb_pid=
prog_pid=
cleanup() {
  [ -z "$prog_pid" ] || kill -KILL "$prog_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill -TERM "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Clock ticks a process has used, its own and those of the children it waited for.
cpu_ticks() {
  local stat rest
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  rest=${stat##*) }
  # shellcheck disable=SC2086
  set -- $rest
  echo $(( ${12} + ${13} + ${14} + ${15} ))
}
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
now_ns() { date +%s%N; }

# A display number nobody uses.
free_display() {
  local n=140
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  echo "$n"
}

# Median and 99th percentile (nearest rank) of the differences between consecutive lines of a tick log.
intervals() {
  awk 'NR > 1 { print $1 - prev } { prev = $1 }' "$1" | sort -n |
    awk '{ a[NR] = $1 } END {
      if (NR == 0) { print "- -"; exit }
      m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
      r = int(NR * 0.99); if (r < NR * 0.99) r++; if (r < 1) r = 1
      print m, a[r]
    }'
}

rows=()
# run_one LABEL WIDTHxHEIGHT COMMAND...: the command in its own Xvfb for DURATION seconds.
run_one() {
  local label=$1 size=$2
  shift 2
  local disp log
  disp=$(free_display)
  log="$work/frames.$label.$size"
  : >"$log"
  Xvfb ":$disp" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local i=0
  while [ ! -e "/tmp/.X11-unix/X$disp" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  [ -e "/tmp/.X11-unix/X$disp" ] || { echo "measured_run: Xvfb :$disp did not start" >&2; exit 1; }

  local x0 t0 t1 xcpu pcpu peak
  x0=$(cpu_ticks "$xvfb_pid")
  t0=$(now_ns)
  (cd "$top" && DISPLAY=":$disp" ZEROD_FRAME_LOG="$log" exec "$@" >"$work/prog.log" 2>&1) &
  prog_pid=$!
  sleep "$DURATION"
  t1=$(now_ns)
  if [ ! -d "/proc/$prog_pid" ]; then
    echo "measured_run: $label ended before the run was over:" >&2
    cat "$work/prog.log" >&2
    exit 1
  fi
  pcpu=$(cpu_ticks "$prog_pid")
  xcpu=$(( $(cpu_ticks "$xvfb_pid") - x0 ))
  peak=$(peak_kib "$prog_pid")

  # SIGTERM ends the saver through its exit sequence, which writes out the frame log.
  kill -TERM "$prog_pid" 2>/dev/null || true
  i=0
  while kill -0 "$prog_pid" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  kill -KILL "$prog_pid" 2>/dev/null || true
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
  kill -TERM "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=

  local frames=- fps=- med=- p99=-
  if [ -s "$log" ]; then
    frames=$(wc -l <"$log")
    read -r med p99 < <(intervals "$log")
    fps=$(awk -v f="$frames" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", f / ((b - a) / 1e9) }')
  elif [ "$label" = zerod ]; then
    echo "measured_run: the saver logged no frame (a message box may be holding it):" >&2
    cat "$work/prog.log" >&2
  fi
  rows+=("$(awk -v l="$label" -v s="$size" -v a="$t0" -v b="$t1" -v p="$pcpu" -v x="$xcpu" -v hz="$clk_tck" \
    -v k="$peak" -v f="$frames" -v fps="$fps" -v m="$med" -v q="$p99" 'BEGIN {
      w = (b - a) / 1e9
      printf "%-12s %-10s %7.1f %9.2f %9.2f %9.2f %9.1f %7s %6s %8s %6s\n", l, s, w, 100 * p / hz / w,
        100 * x / hz / w, 100 * (p + x) / hz / w, k / 1024, f, fps, m, q
    }')")
  echo "done: $label at $size" >&2
}

for size in 800x600 1920x1080; do
  run_one zerod "$size" "$build/zerod" /s
done
for hack in attraction decayscreen; do
  if [ -x "$hacks_dir/$hack" ]; then
    for size in 800x600 1920x1080; do
      run_one "$hack" "$size" "$hacks_dir/$hack" -root
    done
  fi
done

echo
echo "Measured runs of ${DURATION} s each, every program in its own Xvfb (24-bit). CPU: user+sys over wall time,"
echo "in % of one core; the program's own and its X server's. RSS: the program's peak (VmHWM). Frame intervals:"
echo "between consecutive frame starts, in ms (the saver's frame log)."
printf "%-12s %-10s %7s %9s %9s %9s %9s %7s %6s %8s %6s\n" program screen wall_s cpu_prog% cpu_xvfb% cpu_sum% \
  rss_MiB frames fps med_ms p99_ms
for row in "${rows[@]}"; do echo "$row"; done
