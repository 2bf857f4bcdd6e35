#!/usr/bin/env bash
# e2e_show.sh — /s covers the screen, reveals the first built-in picture, and a key press ends it with code 0.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb
xdotool mousemove 400 300
start_zerod /s
win=$(wait_window "Zerod Screen Saver" 30)

# Once shown, the window covers the whole screen.
for _ in $(seq 600); do
  xwininfo -id "$win" | grep -q "Map State: IsViewable" && break
  sleep 0.05
done
geometry=$(xwininfo -id "$win")
echo "$geometry" | grep -q "Map State: IsViewable" || fail "the window was not shown within 30s"
x=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $4}')
y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $4}')
w=$(echo "$geometry" | awk '/^ *Width:/ {print $2}')
h=$(echo "$geometry" | awk '/^ *Height:/ {print $2}')
[ "$x" -le 0 ] && [ "$y" -le 0 ] && [ $((x + w)) -ge 800 ] && [ $((y + h)) -ge 600 ] ||
  fail "the window ($x, $y, ${w}x$h) does not cover the 800 x 600 screen"

# Once the first reveal is done (100 frames, about 1.7 s) the screen shows picture 6, built-in picture 2000, for
# 200 frames more. Screenshots are taken until one shows it (a loaded machine is slower to get there).
reference=$(resource_file 2000)
points=("5 3" "400 300" "799 599" "123 456" "650 40" "20 590" "777 222")
# Succeeds when every sampled pixel of screenshot $1 is within 6 (summed over the channels) of the picture's;
# MISMATCH tells the first one that is not.
MISMATCH=""
shows_2000() {
  local point got want gr gg gb wr wg wb d
  for point in "${points[@]}"; do
    set -- "$1" $point
    got=$(pixel_of "$1" "$2" "$3")
    want=$(pixel_of "$reference" "$2" "$3")
    read -r gr gg gb <<<"$got"
    read -r wr wg wb <<<"$want"
    d=$(( (gr > wr ? gr - wr : wr - gr) + (gg > wg ? gg - wg : wg - gg) + (gb > wb ? gb - wb : wb - gb) ))
    [ $d -le 6 ] || { MISMATCH="pixel ($2, $3) is ($got), picture 2000 has ($want)"; return 1; }
  done
}
matched=""
for _ in $(seq 100); do
  running || fail "the saver ended by itself: $(cat "$E2E_TMP/zerod.log")"
  screenshot "$E2E_TMP/screen.png"
  if shows_2000 "$E2E_TMP/screen.png"; then matched=${#points[@]}; break; fi
  sleep 0.3
done
[ -n "$matched" ] || fail "picture 2000 was not on the screen within 30 s: $MISMATCH"
echo "picture 2000 on screen: $matched sampled pixels match"

# A key ends it with code 0 (the pointer is over the window, so it has the focus).
start=$(date +%s%N)
xdotool key a
wait_exit
code=$EXIT_CODE
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "exit code $code after the key, expected 0"
echo "key press: exit code 0 after ${elapsed} ms"
