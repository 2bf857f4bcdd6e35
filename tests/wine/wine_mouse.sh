#!/usr/bin/env bash
# wine_mouse.sh — under Wine, zerod.scr ends on its twentieth WM_MOUSEMOVE and not before; a click ends it too.
# As on Windows, a window shown under the pointer gets one WM_MOUSEMOVE without any movement, so that is the first:
# eighteen movements of the pointer leave the saver running, the nineteenth ends it with code 0. Wine, as Windows,
# merges movements that arrive while the program has not read its queue into one WM_MOUSEMOVE, so on a loaded
# machine more movements can be needed: never fewer.
# ZEROD (zerod.scr), ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD:?ZEROD must name zerod.scr}"
start_watchdog 150
start_wine_display

# The pointer is over the screen before the window appears.
xdotool mousemove 10 10
start_program "$ZEROD" /s
wait_window "Zerod Screen Saver" 30 >/dev/null
sleep 1
for i in $(seq 18); do
  xdotool mousemove $((10 + 30 * i)) $((10 + 20 * i))
  sleep 0.1
done
sleep 0.5
running || fail "the saver ended after the window's own WM_MOUSEMOVE and 18 movements"
echo "the window's own WM_MOUSEMOVE and 18 movements: still running"
moves=18
while running && [ $moves -lt 30 ]; do
  moves=$((moves + 1))
  xdotool mousemove $((700 - 9 * (moves - 19))) 500
  for _ in $(seq 50); do running || break; sleep 0.06; done
done
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the 20th WM_MOUSEMOVE, expected 0"
echo "movement $moves (the 19th unless Wine merged some), the 20th WM_MOUSEMOVE: exit code 0"

# A left click ends it.
start_program "$ZEROD" /s
wait_window "Zerod Screen Saver" 30 >/dev/null
sleep 0.5
xdotool click 1
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a click, expected 0"
echo "click: exit code 0"
