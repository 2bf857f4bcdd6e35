#!/usr/bin/env bash
# e2e_show.sh — /s covers the screen, reveals the first built-in picture, and a key press ends it with code 0.
source "$(dirname "$0")/e2e_lib.sh"
start_xvfb
xdotool mousemove 400 300
start_zerod /s
win=$(wait_window "Zerod Screen Saver" 15)

# Once shown, the window covers the whole screen.
for _ in $(seq 60); do
  xwininfo -id "$win" | grep -q "Map State: IsViewable" && break
  sleep 0.05
done
geometry=$(xwininfo -id "$win")
echo "$geometry" | grep -q "Map State: IsViewable" || fail "the window was not shown within 3s"
x=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $4}')
y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $4}')
w=$(echo "$geometry" | awk '/^ *Width:/ {print $2}')
h=$(echo "$geometry" | awk '/^ *Height:/ {print $2}')
[ "$x" -le 0 ] && [ "$y" -le 0 ] && [ $((x + w)) -ge 800 ] && [ $((y + h)) -ge 600 ] ||
  fail "the window ($x, $y, ${w}x$h) does not cover the 800 x 600 screen"

# Once the first reveal is done (100 frames, about 1.7 s) the screen shows picture 6, built-in picture 2000.
sleep 3.5
running || fail "the saver ended by itself: $(cat "$E2E_TMP/zerod.log")"
screenshot "$E2E_TMP/screen.png"
reference=$(resource_file 2000)
matched=0
for point in "5 3" "400 300" "799 599" "123 456" "650 40" "20 590" "777 222"; do
  set -- $point
  got=$(pixel_of "$E2E_TMP/screen.png" "$1" "$2")
  want=$(pixel_of "$reference" "$1" "$2")
  read -r gr gg gb <<<"$got"
  read -r wr wg wb <<<"$want"
  d=$(( (gr > wr ? gr - wr : wr - gr) + (gg > wg ? gg - wg : wg - gg) + (gb > wb ? gb - wb : wb - gb) ))
  [ $d -le 6 ] || fail "pixel ($1, $2) is ($got), picture 2000 has ($want)"
  matched=$((matched + 1))
done
echo "picture 2000 on screen: $matched sampled pixels match"

# A key ends it with code 0 within 2 seconds (the pointer is over the window, so it has the focus).
start=$(date +%s%N)
xdotool key a
wait_exit 2
code=$EXIT_CODE
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "exit code $code after the key, expected 0"
echo "key press: exit code 0 after ${elapsed} ms"
