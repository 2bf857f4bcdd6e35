#!/usr/bin/env bash
# e2e_mouse.sh — nineteen mouse movements leave the saver running, the twentieth ends it; a click ends it too.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

# The pointer is over the screen before the window appears: the window's first report of it is no movement.
xdotool mousemove 10 10
start_zerod /s
wait_window "Zerod Screen Saver" 30 >/dev/null
sleep 1
for i in $(seq 19); do
  xdotool mousemove $((10 + 30 * i)) $((10 + 20 * i))
  sleep 0.1
done
sleep 0.5
running || fail "the saver ended after 19 mouse movements"
echo "19 movements: still running"
xdotool mousemove 700 500
wait_exit
code=$EXIT_CODE
[ "$code" = 0 ] || fail "exit code $code after the 20th movement, expected 0"
echo "20th movement: exit code 0"

# A left click ends it. This start arrives just as the server's last client leaves, as a saver started right
# after another one ended often does: a client that stays connected (xprop -spy) leaves and the saver connects
# while the server is stopped, so that the server takes in both in one pass. The saver still opens the display.
xprop -root -spy >"$E2E_TMP/xprop.out" 2>&1 &
holder=$!
for _ in $(seq 100); do
  [ -s "$E2E_TMP/xprop.out" ] && break
  sleep 0.05
done
[ -s "$E2E_TMP/xprop.out" ] || fail "xprop did not connect: $(cat "$E2E_TMP/xprop.out")"
kill -STOP "$XVFB_PID"
stop_pid "$holder"
start_zerod /s
connected=no
for _ in $(seq 1200); do  # the saver's socket exists once it connects (the connection waits in the backlog)
  if ls -l "/proc/$ZEROD_PID/fd" 2>/dev/null | grep -q 'socket:'; then connected=yes; break; fi
  sleep 0.025
done
sleep 0.1
kill -CONT "$XVFB_PID"
[ "$connected" = yes ] || fail "the saver made no connection to the stopped server within 30s"
wait_window "Zerod Screen Saver" 30 >/dev/null
sleep 0.5
xdotool click 1
wait_exit
code=$EXIT_CODE
[ "$code" = 0 ] || fail "exit code $code after a click, expected 0"
echo "click: exit code 0"
