#!/usr/bin/env bash
# e2e_boxes.sh — a message box does not hold the saver. With an empty picture file its start shows a box, from a
# process of its own; SIGTERM while the box is up ends the saver at once, by SIGTERM, and the box goes with it; a
# saver killed outright takes its box's process, the box and its own window with it.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_watch.sh"
start_xvfb

run="$E2E_TMP/run"
mkdir -p "$run/Screenshots"
cp "$ZEROD_SOURCE_DIR"/Screenshots/*.jpg "$run/Screenshots/"
: >"$run/Screenshots/Island1.jpg"

# The top-level windows that are on the screen.
viewable_windows() {
  local id
  for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then echo "$id"; fi
  done
}

# Waits up to $1 seconds for the box: the saver's own window stays hidden until its start is done, so the one
# window on the screen is the box.
wait_box() {
  for _ in $(seq $(($1 * 10))); do
    [ -n "$(viewable_windows)" ] && return 0
    running || fail "the saver ended before its box appeared"
    sleep 0.1
  done
  fail "no message box within $1 s"
}

# Waits up to 30 s for the screen to be empty again.
expect_screen_empty() {
  for _ in $(seq 300); do
    [ -z "$(viewable_windows)" ] && return 0
    sleep 0.1
  done
  fail "$1: windows still on the screen: $(viewable_windows | tr '\n' ' ')"
}

for signal in TERM KILL; do
  start_watched_in "$run" /s
  wait_box 30
  sleep 0.3
  kill -"$signal" "$SAVER_PID"
  wait_ended
  expect_end "signal $(kill -l "$signal")"
  expect_screen_empty "SIG$signal while the box was up"
  echo "SIG$signal while a box was up: the saver, the box's process and the box gone after $ELAPSED_MS ms"
done
