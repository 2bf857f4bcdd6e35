#!/usr/bin/env bash
# e2e_lib.sh — what the end-to-end scripts share: a private Xvfb (from ../xvfb_lib.sh), the saver started in
# it, and probes of the screen. Sourced by the e2e_*.sh scripts with ZEROD (the program) and ZEROD_SOURCE_DIR
# (the source folder) set.
set -euo pipefail

: "${ZEROD:?ZEROD must name the program}"
: "${ZEROD_SOURCE_DIR:?ZEROD_SOURCE_DIR must name the source folder}"
E2E_TMP=$(mktemp -d /tmp/zerod-e2e-XXXXXX)
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb_lib.sh" "$E2E_TMP"
trap 'exit 130' INT TERM

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$E2E_TMP/zerod.log" ]; then
    echo "--- the saver's output:" >&2
    tail -n 60 "$E2E_TMP/zerod.log" >&2
  fi
  exit 1
}

# Starts Xvfb with an 800 x 600 screen on a free display and waits until it answers. Like every server of
# xvfb_start, it keeps running as it is when its last client leaves (-noreset), so a saver started just after
# another one ended still opens the display.
start_xvfb() {
  xvfb_start 800x600x24
}

# Starts the saver from the source folder (where Screenshots/ is) with the given arguments.
start_zerod() {
  (cd "$ZEROD_SOURCE_DIR" && exec "$ZEROD" "$@") >"$E2E_TMP/zerod.log" 2>&1 &
  ZEROD_PID=$!
}

# The id of the first top-level window whose name is $1, walking the whole tree (SDL's UTF-8 names do not
# match xdotool's name search). Empty when there is none.
find_window() {
  xwininfo -root -children -tree 2>/dev/null | grep -F "\"$1\"" | head -n1 | awk '{print $1}' || true
}

# Waits up to $2 seconds for a window named $1 to be shown (the saver has finished loading and takes input)
# and prints its id.
wait_window() {
  local id=""
  for _ in $(seq $(($2 * 20))); do
    id=$(find_window "$1")
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
    running || fail "the saver ended before its window named \"$1\" appeared: $(cat "$E2E_TMP/zerod.log")"
    sleep 0.05
  done
  fail "no window named \"$1\" within $2s"
}

# The pixel at (x, y) of a picture file as "r g b".
pixel_of() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 rgb:- | od -An -tu1 | xargs
}

screenshot() {
  xwd -root -silent | convert xwd:- "$1"
}

# Puts the pointer over the saver's window, so that it gets the keyboard focus.
pointer_over_window() {
  xdotool mousemove "$1" "$2"
  sleep 0.3
}
