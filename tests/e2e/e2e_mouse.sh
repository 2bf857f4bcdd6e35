#!/usr/bin/env bash
# e2e_mouse.sh — nineteen mouse movements leave the saver running, the twentieth ends it; a click ends it too.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

# The pointer is over the screen before the window appears: the window's first report of it is no movement.
xdotool mousemove 10 10
start_zerod /s
wait_window "Zerod Screen Saver" 15 >/dev/null
sleep 1
for i in $(seq 19); do
  xdotool mousemove $((10 + 30 * i)) $((10 + 20 * i))
  sleep 0.1
done
sleep 0.5
running || fail "the saver ended after 19 mouse movements"
echo "19 movements: still running"
xdotool mousemove 700 500
wait_exit 2
code=$EXIT_CODE
[ "$code" = 0 ] || fail "exit code $code after the 20th movement, expected 0"
echo "20th movement: exit code 0"

# A left click ends it.
start_zerod /s
wait_window "Zerod Screen Saver" 15 >/dev/null
sleep 0.5
xdotool click 1
wait_exit 2
code=$EXIT_CODE
[ "$code" = 0 ] || fail "exit code $code after a click, expected 0"
echo "click: exit code 0"
