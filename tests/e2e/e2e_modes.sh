#!/usr/bin/env bash
# e2e_modes.sh — /c shows the box that says there are no options and exits 1 once it is closed; /p 1234 returns
# 1 at once without a window.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb

start_zerod /c
box=$(wait_window "ZIB Screen Saver" 30)
sleep 0.3
running || fail "the configure box closed by itself"
xdotool windowfocus "$box"
sleep 0.2
xdotool key Return
wait_exit
code=$EXIT_CODE
[ "$code" = 1 ] || fail "exit code $code after closing the configure box, expected 1"
echo "/c: box \"ZIB Screen Saver\" shown, closed with Return, exit code 1"

before=$(xwininfo -root -children | grep -c '^ *0x' || true)
start=$(date +%s%N)
start_zerod /p 1234
wait_exit
code=$EXIT_CODE
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
after=$(xwininfo -root -children | grep -c '^ *0x' || true)
[ "$code" = 1 ] || fail "exit code $code for /p 1234, expected 1"
[ "$before" = "$after" ] || fail "/p 1234 left windows behind"
[ -z "$(find_window "Zerod Screen Saver")" ] || fail "/p 1234 made a window"
echo "/p 1234: exit code 1 after ${elapsed} ms, no window"
