#!/usr/bin/env bash
# measured_run.sh — runs the saver (`zerod /s`), XScreenSaver's attraction and decayscreen and the black-frame
# yardstick (bench/black_frames.cpp) side by side, each in its own Xvfb: on an 800 x 600 screen, on a 1920 x 1080
# screen, and in a 400 x 300 host window (the preview of a screen-saver host). Prints one table: CPU of each
# program and of its X server over the run, the sum beside attraction's on the same screen, peak resident memory,
# and for the saver and the yardstick the intervals between frame starts; then the saver's start-up to the first
# lit pixel on the screen, seen from outside (bench/first_pixel.cpp); then the system calls a frame (strace -c over
# a few seconds of the saver's show and building phases, and of attraction), each alone in a fresh Xvfb; and the bars.
# Usage: bench/measured_run.sh [SECONDS]   (default 50: one whole cycle of the scene, 2700 frames, and more)
set -euo pipefail

DURATION=${1:-50}
case "$DURATION" in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEROD_MEASURE_BUILD:-$top/build-measure}
hacks_dir=/usr/libexec/xscreensaver
clk_tck=$(getconf CLK_TCK)
STARTUPS=${ZEROD_STARTUPS:-7}

# Xvfb, the hacks and the X library of the small clients.
bash "$top/scripts/deps.sh" bench

echo "Building $build (Release, frame log) ..." >&2
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEROD_FRAME_LOG=ON -DZEROD_TESTS=ON \
  -DZEROD_BENCH=ON >/dev/null
cmake --build "$build" --target zerod host_window black_frames first_pixel >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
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

# A display number nobody uses, and an Xvfb on it; sets disp and xpid.
next_display=140
start_xvfb() {
  local n=$next_display i=0
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  next_display=$((n + 1))
  Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.$n.log" 2>&1 &
  xpid=$!
  pids+=("$xpid")
  disp=":$n"
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "measured_run: Xvfb $disp did not start" >&2; exit 1; }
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

# The command of a program on a screen: full screen (the root window for the hacks), or in the host window $2.
command_of() {
  local prog=$1 host=${2:-}
  case "$prog" in
    zerod) echo "$build/zerod /s${host:+ --window-id $host}" ;;
    black) echo "$build/bench/black_frames${host:+ --window-id $host}" ;;
    *) if [ -n "$host" ]; then echo "$hacks_dir/$prog -window-id $host"; else echo "$hacks_dir/$prog -root"; fi ;;
  esac
}

programs=(zerod attraction decayscreen black)
screens=(800x600 1920x1080 host400x300)
runs=()
# start_run PROGRAM SCREEN: the program in its own Xvfb; its record in $work/run.N.
start_run() {
  local prog=$1 screen=$2 host= hpid= n=${#runs[@]}
  if [[ "$screen" == host* ]]; then
    start_xvfb 800x600
    local size=${screen#host}
    DISPLAY=$disp "$build/tests/hosts/host_window" "${size%x*}" "${size#*x}" >"$work/host.$n" 2>&1 &
    hpid=$!
    pids+=("$hpid")
    local i=0
    while ! grep -q '^0x' "$work/host.$n" && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
    host=$(grep -m1 '^0x' "$work/host.$n") || { echo "measured_run: no host window" >&2; exit 1; }
  else
    start_xvfb "$screen"
  fi
  local log="$work/frames.$n"
  : >"$log"
  local x0 t0
  x0=$(cpu_ticks "$xpid")
  t0=$(now_ns)
  # shellcheck disable=SC2046
  (cd "$top" && DISPLAY=$disp ZEROD_FRAME_LOG="$log" exec $(command_of "$prog" "$host") >"$work/prog.$n" 2>&1) &
  local ppid=$!
  pids+=("$ppid")
  runs+=("$prog $screen $ppid $xpid $x0 $t0 $log")
}

for screen in "${screens[@]}"; do
  for prog in "${programs[@]}"; do
    if [[ "$prog" == zerod || "$prog" == black || -x "$hacks_dir/$prog" ]]; then
      start_run "$prog" "$screen"
    fi
  done
done
echo "running ${#runs[@]} programs side by side for $DURATION s ..." >&2
sleep "$DURATION"

rows=()
for n in "${!runs[@]}"; do
  read -r prog screen ppid xpid x0 t0 log <<<"${runs[$n]}"
  t1=$(now_ns)
  if [ ! -d "/proc/$ppid" ]; then
    echo "measured_run: $prog on $screen ended before the run was over:" >&2
    cat "$work/prog.$n" >&2
    continue
  fi
  pcpu=$(cpu_ticks "$ppid")
  xcpu=$(( $(cpu_ticks "$xpid") - x0 ))
  peak=$(peak_kib "$ppid")
  rows+=("$prog $screen $t0 $t1 $pcpu $xcpu $peak $log")
done
# SIGTERM ends the saver through its exit sequence, which writes out the frame log.
for n in "${!runs[@]}"; do
  read -r prog screen ppid xpid _ <<<"${runs[$n]}"
  kill -TERM "$ppid" 2>/dev/null || true
done
sleep 1
for n in "${!runs[@]}"; do
  read -r prog screen ppid xpid _ <<<"${runs[$n]}"
  kill -KILL "$ppid" 2>/dev/null || true
  wait "$ppid" 2>/dev/null || true
  kill -TERM "$xpid" 2>/dev/null || true
done
wait 2>/dev/null || true
pids=()

table=$(for row in "${rows[@]}"; do
  read -r prog screen t0 t1 pcpu xcpu peak log <<<"$row"
  frames=- med=- p99=-
  if [ -s "$log" ]; then
    frames=$(wc -l <"$log")
    read -r med p99 < <(intervals "$log")
  fi
  awk -v l="$prog" -v s="$screen" -v a="$t0" -v b="$t1" -v p="$pcpu" -v x="$xcpu" -v hz="$clk_tck" -v k="$peak" \
    -v f="$frames" -v m="$med" -v q="$p99" 'BEGIN {
      w = (b - a) / 1e9
      printf "%s %s %.1f %.2f %.2f %.2f %.1f %s %s %s\n", l, s, w, 100 * p / hz / w, 100 * x / hz / w,
        100 * (p + x) / hz / w, k / 1024, f, m, q
    }'
done)

echo
echo "Measured side by side over ${DURATION} s, every program in its own Xvfb (24-bit). CPU: user+sys over wall time,"
echo "in % of one core; the program's own and its X server's. x_attr: the sum over attraction's on the same screen;"
echo "x_800: the sum over the same program's at 800x600. RSS: the program's peak (VmHWM). Frame intervals: between"
echo "consecutive frame starts, in ms (the frame logs of the saver and the yardstick)."
printf "%-12s %-12s %7s %9s %9s %9s %7s %6s %8s %7s %8s %6s\n" program screen wall_s cpu_prog% cpu_xvfb% cpu_sum% \
  x_attr x_800 rss_MiB frames med_ms p99_ms
echo "$table" | awk '
  { row[NR] = $0; sum[$1 " " $2] = $6 }
  END {
    for (i = 1; i <= NR; i++) {
      split(row[i], f, " ")
      a = sum["attraction " f[2]]; o = sum[f[1] " 800x600"]
      printf "%-12s %-12s %7s %9s %9s %9s %7s %6s %8s %7s %8s %6s\n", f[1], f[2], f[3], f[4], f[5], f[6],
        (a > 0 ? sprintf("%.2f", f[6] / a) : "-"), (o > 0 ? sprintf("%.2f", f[6] / o) : "-"), f[7], f[8], f[9], f[10]
    }
  }'

# Start-up: exec to the first lit pixel of the screen, each start in a fresh 800 x 600 Xvfb.
startups=()
for _ in $(seq "$STARTUPS"); do
  start_xvfb 800x600
  ms=$(cd "$top" && DISPLAY=$disp "$build/bench/first_pixel" 5000 "$build/zerod" /s || true)
  kill -TERM "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  pids=()
  [ "$ms" = timeout ] || startups+=("$ms")
done
startup=$(printf '%s\n' "${startups[@]}" | sort -n | awk '{ a[NR] = $1 } END {
  if (NR == 0) { print "-"; exit } print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
echo
echo "Start-up of zerod /s to the first lit pixel on an 800x600 screen, from outside: median $startup ms of" \
  "${#startups[@]} (${startups[*]})"

# System calls a frame: strace -c -f on the running program over a window of each phase, alone in a fresh Xvfb so
# that the CPU figures above are not disturbed. The saver's frames in the window are those of its frame log whose
# start tick (milliseconds since boot) lies inside it; attraction's are its sleeps between frames (pselect6).
# Milliseconds since boot (the saver's tick count), to 10 ms.
boot_ms() { awk '{ printf "%d\n", $1 * 1000 }' /proc/uptime; }
# strace_window PID FROM_S LEN_S OUT: counts the calls of PID from FROM_S after now for LEN_S; prints the window's
# start and end in boot milliseconds.
strace_window() {
  sleep "$2"
  local a b sp
  strace -c -f -p "$1" -o "$4" 2>/dev/null &
  sp=$!
  sleep 0.2 # attached
  a=$(boot_ms)
  sleep "$3"
  b=$(boot_ms)
  kill -INT "$sp" 2>/dev/null || true
  wait "$sp" 2>/dev/null || true
  echo "$a $b"
}
# The calls counted in an strace -c report (its calls column is the fourth), and the three most frequent.
calls_of() { awk '$NF == "total" { print $4 }' "$1"; }
top_calls() { awk '$1 ~ /^[0-9.]+$/ && $NF != "total" { print $4, $NF }' "$1" | sort -rn | head -3 | awk '{ printf "%s %s ", $2, $1 }'; }
sys_rows=()
syscall_run() {
  local screen=$1 log="$work/sys.frames.$1" zp w_show w_build
  start_xvfb "$screen"
  : >"$log"
  (cd "$top" && DISPLAY=$disp ZEROD_FRAME_LOG="$log" exec "$build/zerod" /s >/dev/null 2>&1) &
  zp=$!
  pids+=("$zp")
  # Frames 100-299 are the show (1.5 s to 4.5 s after the first frame); building begins at frame 400 (6 s).
  w_show=$(strace_window "$zp" 2 2 "$work/sys.show.$screen")
  w_build=$(strace_window "$zp" 4 4 "$work/sys.build.$screen")
  kill -TERM "$zp" 2>/dev/null || true
  wait "$zp" 2>/dev/null || true
  kill -TERM "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  local phase window a b frames calls
  for phase in show build; do
    [ "$phase" = show ] && window=$w_show || window=$w_build
    read -r a b <<<"$window"
    frames=$(awk -v a="$a" -v b="$b" '$1 >= a && $1 < b' "$log" | wc -l)
    calls=$(calls_of "$work/sys.$phase.$screen")
    sys_rows+=("zerod $screen $phase $(( (b - a) )) $frames $calls $(top_calls "$work/sys.$phase.$screen")")
  done
}
for screen in 800x600 1920x1080; do syscall_run "$screen"; done
if [ -x "$hacks_dir/attraction" ]; then
  start_xvfb 800x600
  DISPLAY=$disp "$hacks_dir/attraction" -root >/dev/null 2>&1 &
  ap=$!
  pids+=("$ap")
  read -r a b < <(strace_window "$ap" 2 3 "$work/sys.attraction")
  kill -TERM "$ap" 2>/dev/null || true
  wait "$ap" 2>/dev/null || true
  kill -TERM "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  frames=$(awk '$NF == "pselect6" { print $4 }' "$work/sys.attraction")
  sys_rows+=("attraction 800x600 any $(( b - a )) ${frames:-0} $(calls_of "$work/sys.attraction") $(top_calls "$work/sys.attraction")")
fi
pids=()
echo
echo "System calls a frame (strace -c -f over the window, alone in its Xvfb; show: frames 130-260, building: from"
echo "frame 530):"
printf "%-12s %-10s %-6s %6s %6s %7s %9s  %s\n" program screen phase ms frames calls per_frame "largest counts"
for row in "${sys_rows[@]}"; do
  read -r prog screen phase ms frames calls rest <<<"$row"
  awk -v p="$prog" -v s="$screen" -v ph="$phase" -v ms="$ms" -v f="$frames" -v c="$calls" -v r="$rest" 'BEGIN {
    printf "%-12s %-10s %-6s %6d %6d %7d %9s  %s\n", p, s, ph, ms, f, c, (f > 0 ? sprintf("%.1f", c / f) : "-"), r }'
done
sys_table=$(for row in "${sys_rows[@]}"; do
  read -r prog screen phase ms frames calls _ <<<"$row"
  awk -v k="$prog-$screen-$phase" -v f="$frames" -v c="$calls" 'BEGIN { printf "%s %s\n", k, (f > 0 ? sprintf("%.1f", c / f) : "-") }'
done)

echo
echo "Bars:"
{ echo "$table"; echo "$sys_table" | awk '{ print "syscalls", $1, $2 }'; } | awk -v st="$startup" '
  $1 == "syscalls" { sys[$2] = $3; next }
  { sum[$1 " " $2] = $6; rss[$1 " " $2] = $7; med[$1 " " $2] = $9; p99[$1 " " $2] = $10 }
  function bar(what, value, limit, cmp) {
    if (value == "" || value == "-") { printf "  %-52s not measured\n", what; return }
    v = value + 0; ok = (cmp == "<=") ? v <= limit : v < limit
    printf "  %-52s %8s %s %-6s %s\n", what, value, cmp, limit, ok ? "met" : "NOT met"
  }
  END {
    z = sum["zerod 800x600"]; a = sum["attraction 800x600"]
    bar("CPU sum at 800x600, x attraction", (a > 0 ? sprintf("%.2f", z / a) : ""), 0.6, "<=")
    bar("CPU sum at 1920x1080, x 800x600", (z > 0 ? sprintf("%.2f", sum["zerod 1920x1080"] / z) : ""), 1.2, "<=")
    bar("CPU sum in the 400x300 host window, x 800x600", (z > 0 ? sprintf("%.2f", sum["zerod host400x300"] / z) : ""), 1.2, "<=")
    peak = 0; for (k in rss) if (k ~ /^zerod / && rss[k] > peak) peak = rss[k]
    bar("peak RSS at 800x600, MiB", rss["zerod 800x600"], 24, "<=")
    bar("peak RSS on any screen, MiB", peak, 36, "<=")
    bar("start-up to the first lit pixel, ms", st, 60, "<=")
    bar("frame interval median at 800x600, ms", med["zerod 800x600"], 15, "<=")
    bar("frame interval p99 at 800x600, ms", p99["zerod 800x600"], 17, "<=")
    bar("system calls a frame in the show at 800x600", sys["zerod-800x600-show"], 6, "<=")
    bar("system calls a frame in building at 800x600", sys["zerod-800x600-build"], 6, "<=")
  }'
