#!/usr/bin/env bash
# hosts_lib.sh — what the host scripts share: a private Xvfb, a stand-in host window, the saver started as hosts
# start it, and probes of windows and pictures. Sourced with ZEROD (the program), HOST_WINDOW (the stand-in
# host), ZEROD_SOURCE_DIR and ZEROD_BUILD_DIR set. Every script gets a hard time limit and cleans up on every
# way out.
set -euo pipefail

: "${ZEROD:?ZEROD must name the program}"
: "${HOST_WINDOW:?HOST_WINDOW must name the stand-in host}"
: "${ZEROD_SOURCE_DIR:?ZEROD_SOURCE_DIR must name the source folder}"
unset SDL_VIDEODRIVER SDL_AUDIODRIVER XSCREENSAVER_WINDOW
export SDL_AUDIODRIVER=dummy

XVFB_PID=""
ZEROD_PID=""
HOST_PID=""
WATCHDOG_PID=""
HOSTS_TMP=$(mktemp -d /tmp/zerod-hosts-XXXXXX)
HOSTS_LIMIT=${HOSTS_LIMIT:-75}

stop_pid() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

cleanup() {
  stop_pid "$ZEROD_PID"
  stop_pid "$HOST_PID"
  stop_pid "$XVFB_PID"
  stop_pid "$WATCHDOG_PID"
  rm -rf "$HOSTS_TMP"
}
trap cleanup EXIT
trap 'echo "FAIL: interrupted or out of time" >&2; exit 124' INT TERM HUP

# The hard limit: the whole script is ended (through the traps above) when it runs too long.
(
  sleep "$HOSTS_LIMIT" &
  sleeper=$!
  trap 'kill $sleeper 2>/dev/null; exit 0' TERM
  wait $sleeper && kill -TERM $$ 2>/dev/null
) &
WATCHDOG_PID=$!

fail() {
  echo "FAIL: $*" >&2
  [ -s "$HOSTS_TMP/zerod.err" ] && { echo "--- saver's stderr:" >&2; cat "$HOSTS_TMP/zerod.err" >&2; }
  exit 1
}

# Starts Xvfb (screen $1, default 800x600x24) on a free display number derived from this process's id.
start_xvfb() {
  local n=$((300 + $$ % 600)) tries=0
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
    n=$((n + 1))
    tries=$((tries + 1))
    [ $tries -lt 200 ] || fail "no free display number"
  done
  # -noreset: the server would otherwise start afresh (pointer back in the middle) whenever its last client left.
  Xvfb ":$n" -screen 0 "${1:-800x600x24}" -nolisten tcp -noreset >"$HOSTS_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && return 0
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$HOSTS_TMP/xvfb.log")"
    sleep 0.05
  done
  fail "Xvfb did not answer on $DISPLAY"
}

# Makes the stand-in host's window ($1 x $2 at 0, 0) and sets HOST_ID to its id (0x...).
HOST_ID=""
start_host() {
  "$HOST_WINDOW" "$1" "$2" >"$HOSTS_TMP/host.out" 2>"$HOSTS_TMP/host.err" &
  HOST_PID=$!
  for _ in $(seq 100); do
    HOST_ID=$(head -n1 "$HOSTS_TMP/host.out" 2>/dev/null || true)
    [ -n "$HOST_ID" ] && return 0
    kill -0 "$HOST_PID" 2>/dev/null || fail "the host did not start: $(cat "$HOSTS_TMP/host.err")"
    sleep 0.05
  done
  fail "the host's window did not appear"
}

# Starts the saver in folder $1 with the remaining arguments, in a session of its own (so that whatever it
# might leave behind can be found); its stderr goes to $HOSTS_TMP/zerod.err.
start_zerod_in() {
  local dir=$1
  shift
  (cd "$dir" && exec setsid "$ZEROD" "$@") >"$HOSTS_TMP/zerod.out" 2>"$HOSTS_TMP/zerod.err" &
  ZEROD_PID=$!
}

running() {
  [ -n "$ZEROD_PID" ] && kill -0 "$ZEROD_PID" 2>/dev/null
}

# Waits up to $1 seconds for the saver to end; sets EXIT_CODE and ELAPSED_MS (from the call), or fails, also
# when anything of the saver's session is still running afterwards.
EXIT_CODE=""
ELAPSED_MS=""
wait_exit() {
  local limit=$1 start
  start=$(date +%s%N)
  for _ in $(seq $((limit * 50))); do
    if ! running; then
      EXIT_CODE=0
      wait "$ZEROD_PID" || EXIT_CODE=$?
      ELAPSED_MS=$((($(date +%s%N) - start) / 1000000))
      if pgrep -s "$ZEROD_PID" >/dev/null; then fail "the saver left processes running: $(pgrep -a -s "$ZEROD_PID")"; fi
      ZEROD_PID=""
      return 0
    fi
    sleep 0.02
  done
  fail "the saver was still running ${limit}s later"
}

# The number of windows directly under the root.
root_children() {
  xwininfo -root -children | awk '/child(ren)?[:.]$/ {print $1; exit}'
}

# The picture shown in window $1, as a PNG file $2.
window_shot() {
  xwd -id "$1" -silent | convert xwd:- "$2"
}

# Mean colour distance (0..255 per channel, summed) between two pictures of the same size.
picture_distance() {
  { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p' | awk '{printf "%d", $1 * 255 * 3}'
}

# The mean brightness (0..255) of a picture.
picture_mean() {
  convert "$1" -colorspace Gray -format '%[fx:int(mean*255)]' info:
}

# The file of resource $1 from the resources' manifest ("id type file").
resource_file() {
  local file
  file=$(awk -v id="$1" '$1 == id { print $3; exit }' "$ZEROD_SOURCE_DIR/resources/manifest" 2>/dev/null || true)
  [ -n "$file" ] || fail "resource $1 is not in resources/manifest"
  echo "$ZEROD_SOURCE_DIR/resources/$file"
}

# Fails unless window $1 shows built-in picture 2000, scaled to $2 (WxH) and centred in a $3 (WxH) window
# with black bars, give or take the scaling's rounding.
expect_picture_2000() {
  local shot="$HOSTS_TMP/shot.png" want="$HOSTS_TMP/want.png" d
  window_shot "$1" "$shot"
  convert "$(resource_file 2000)" -resize "$2!" -background black -gravity center -extent "$3" "$want"
  [ "$(picture_mean "$shot")" -gt 10 ] || fail "window $1 is still black"
  d=$(picture_distance "$shot" "$want")
  [ "$d" -le 24 ] || fail "window $1 does not show picture 2000 at $2 in $3 (mean distance $d)"
  echo "window $1 shows picture 2000 at $2 in $3 (mean distance $d)"
}
