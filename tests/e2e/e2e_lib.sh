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
# another one ended still opens the display. E2E_XVFB_ARGS adds options of the server's (a test's variant).
start_xvfb() {
  # shellcheck disable=SC2086
  xvfb_start 800x600x24 ${E2E_XVFB_ARGS:-}
}

# Starts the saver from the source folder (where Screenshots/ is) with the given arguments.
start_zerod() {
  (cd "$ZEROD_SOURCE_DIR" && exec "$ZEROD" "$@") >"$E2E_TMP/zerod.log" 2>&1 &
  ZEROD_PID=$!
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
