#!/usr/bin/env bash
# wine_show.sh — zerod.scr /s under Wine covers the screen, shows the first built-in picture once the first
# reveal is done, the same picture as the Linux build's frame of that phase, and a key ends it with code 0.
# ZEROD (zerod.scr), ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set; ZEROD_LINUX_FRAME: the Linux build's frame of
# the show phase (a PNG), when there is one to compare with; ZEROD_SHOTS: a folder that keeps the screenshot.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD:?ZEROD must name zerod.scr}"
start_watchdog 150
start_wine_display
xdotool mousemove 400 300
start_program "$ZEROD" /s
win=$(wait_window "Zerod Screen Saver" 30)

# Wine maps the window where it was created and moves it over the screen a moment later.
for _ in $(seq 60); do
  covers_screen "$win" && break
  sleep 0.05
done
covers_screen "$win" || fail "the window does not cover the 800 x 600 screen 3s after it was shown: $(xwininfo -id "$win")"

# Once the first reveal is done (100 frames, about 1.7 s) the screen shows picture 6, built-in picture 2000 for
# 200 frames. The reveal ends at the bottom row: once the sampled pixels, the bottom right one among them, match
# the picture, the screenshot is of the show phase.
reference=$(resource_file 2000)
shown=0
for _ in $(seq 150); do
  running || fail "the saver ended by itself"
  screenshot "$WINE_TMP/show.png"
  if matches_picture "$WINE_TMP/show.png" "$reference"; then shown=1; break; fi
  sleep 0.2
done
[ "$shown" = 1 ] || fail "picture 2000 was not on screen within 30s: $MISMATCH (picture 2000)"
[ -n "${ZEROD_SHOTS:-}" ] && mkdir -p "$ZEROD_SHOTS" && cp "$WINE_TMP/show.png" "$ZEROD_SHOTS/wine_show.png"
echo "picture 2000 on screen: 7 sampled pixels match"

# The whole screen against the Linux build's frame of the same phase.
if [ -n "${ZEROD_LINUX_FRAME:-}" ]; then
  [ -f "$ZEROD_LINUX_FRAME" ] || fail "no Linux frame at $ZEROD_LINUX_FRAME"
  read -r mr mg mb <<<"$(mean_difference "$WINE_TMP/show.png" "$ZEROD_LINUX_FRAME")"
  awk -v r="$mr" -v g="$mg" -v b="$mb" 'BEGIN { exit !(r <= 2 && g <= 2 && b <= 2) }' ||
    fail "the screen differs from the Linux frame by ($mr, $mg, $mb) per channel on average"
  echo "against the Linux frame: mean difference ($mr, $mg, $mb) per channel"
fi

# A key ends it with code 0 within 2 seconds.
start=$(date +%s%N)
xdotool key a
wait_exit
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the key, expected 0"
echo "key press: exit code 0 after ${elapsed} ms"
