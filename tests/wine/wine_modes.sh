#!/usr/bin/env bash
# wine_modes.sh — under Wine, zerod.scr /c:1234 shows the box that says there are no options and exits 1 once it
# is closed; /p 1234 returns 1 at once without a window; on a screen that cannot be 800 x 600 the saver says so in
# a box and exits 1. ZEROD (zerod.scr), ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD:?ZEROD must name zerod.scr}"
start_watchdog 150
start_wine_display

# Returns the exit code after the box named $1 was closed with Return.
close_box() {
  local box
  box=$(wait_window "$1" 30)
  sleep 0.3
  running || fail "the box \"$1\" closed by itself"
  [ -n "${ZEROD_SHOTS:-}" ] && mkdir -p "$ZEROD_SHOTS" && screenshot "$ZEROD_SHOTS/wine_box_$2.png"
  xdotool windowfocus "$box"
  sleep 0.2
  xdotool key Return
  wait_exit
}

start_program "$ZEROD" /c:1234
close_box "ZIB Screen Saver" configure
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE after closing the configure box, expected 1"
echo "/c:1234: box \"ZIB Screen Saver\" shown, closed with Return, exit code 1"

start=$(date +%s%N)
start_program "$ZEROD" /p 1234
wait_exit
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE for /p 1234, expected 1"
[ -z "$(find_window "Zerod Screen Saver")" ] || fail "/p 1234 made a window"
echo "/p 1234: exit code 1 after ${elapsed} ms (Wine's own start included), no window"

# A screen of 1024 x 768 has no 800 x 600 mode in Xvfb: the display change fails.
wineserver -k 2>/dev/null || true
stop_pid "$XVFB_PID"
rm -rf "$WINEPREFIX"
xvfb_start 1024x768x24
wine_prefix
start_program "$ZEROD" /s
close_box "ZIB Screensaver" display
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE after the failed display change, expected 1"
echo "failed display change: box \"ZIB Screensaver\" shown, exit code 1"
