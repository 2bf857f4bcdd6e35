#!/usr/bin/env bash
# wine_monitors.sh — zerod.scr /s on two monitors of 1024 x 768 (Xorg's dummy driver, which Wine sees as two):
# the primary runs at 800 x 600 and shows the scene while the other monitor is black; a key, a click on the other
# monitor, the twentieth mouse move (moves there count with the rest) and a close request each end the saver with
# code 0 and leave both monitors as they were, at 1024 x 768 and showing the desktop; started while another
# program's temporary mode runs, it gives back that mode.
# ZEROD (zerod.scr), ZEROD_SET_MODE (wine_set_mode.exe), ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set; ZEROD_SHOTS:
# a folder that keeps the screenshots of the monitors during the saver and of the desktop after it.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD:?ZEROD must name zerod.scr}"
: "${ZEROD_SET_MODE:?ZEROD_SET_MODE must name wine_set_mode.exe}"
start_watchdog 240
start_wine_xorg 2
reference=$(resource_file 2000)
shots=${ZEROD_SHOTS:-$WINE_TMP}
mkdir -p "$shots"

# Starts the saver with the pointer on the primary monitor and waits until the primary runs at 800 x 600 and
# the other monitor, now to its right at x 800, is black.
start_saver() {
  xdotool mousemove 400 300
  start_program "$ZEROD" /s
  wait_window "Zerod Screen Saver" 30 >/dev/null
  await_mode DUMMY0 30 800x600
  local other="" top=255
  for _ in $(seq 150); do
    running || fail "the saver ended by itself"
    other=$(output_geometry DUMMY1)
    screenshot "$WINE_TMP/during.png"
    crop_to "$WINE_TMP/during.png" "$other" "$WINE_TMP/other.png"
    top=$(brightest "$WINE_TMP/other.png")
    [ "$other" = "1024x768+800+0" ] && [ "$top" = 0 ] && return 0
    sleep 0.2
  done
  fail "the other monitor ($other) is not black 30s into the saver: brightest channel $top"
}

# Fails unless both monitors are back at 1024 x 768 side by side, showing the desktop; $1 says after what.
expect_given_back() {
  await_mode DUMMY0 30 1024x768
  [ "$(output_geometry DUMMY1)" = "1024x768+1024+0" ] || fail "after $1 the other monitor is at $(output_geometry DUMMY1)"
  screenshot "$WINE_TMP/after.png"
  local monitor
  for monitor in 1024x768+0+0 1024x768+1024+0; do
    crop_to "$WINE_TMP/after.png" "$monitor" "$WINE_TMP/monitor.png"
    [ "$(mean_colour "$WINE_TMP/monitor.png")" = "$DESKTOP_RGB" ] ||
      fail "after $1 the monitor at $monitor shows ($(mean_colour "$WINE_TMP/monitor.png")), not the desktop ($DESKTOP_RGB)"
  done
  echo "after $1: exit code 0, both monitors at 1024 x 768 showing the desktop"
}

# A key: the primary shows picture 2000 once the first reveal is done, the other monitor stays black.
start_saver
for _ in $(seq 150); do
  screenshot "$WINE_TMP/during.png"
  crop_to "$WINE_TMP/during.png" 800x600+0+0 "$WINE_TMP/primary.png"
  matches_picture "$WINE_TMP/primary.png" "$reference" && break
  sleep 0.2
done
matches_picture "$WINE_TMP/primary.png" "$reference" || fail "the primary does not show picture 2000: $MISMATCH"
crop_to "$WINE_TMP/during.png" 1024x768+800+0 "$WINE_TMP/other.png"
[ "$(brightest "$WINE_TMP/other.png")" = 0 ] || fail "the other monitor lit up during the show"
cp "$WINE_TMP/during.png" "$shots/wine_monitors_during.png"
echo "during the saver: the primary at 800 x 600 shows picture 2000, the other monitor is black"
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"
expect_given_back "a key"
cp "$WINE_TMP/after.png" "$shots/wine_monitors_after.png"

# A click on the black monitor ends the saver as a click on its own window does.
start_saver
xdotool mousemove 1300 400 click 1
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a click on the other monitor, expected 0"
expect_given_back "a click on the other monitor"

# Mouse moves over the black monitor count with the saver's own: its window's WM_MOUSEMOVE when it was shown
# under the pointer, then eighteen movements on the other monitor leave it running, the nineteenth ends it.
start_saver
sleep 1
for i in $(seq 18); do
  xdotool mousemove $((1100 + 30 * i)) $((100 + 20 * i))
  sleep 0.1
done
sleep 0.5
running || fail "the saver ended after its own WM_MOUSEMOVE and 18 movements on the other monitor"
xdotool mousemove 1700 700
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the 20th WM_MOUSEMOVE, expected 0"
expect_given_back "the 20th mouse move, on the other monitor"

# Asked to close, as taskkill without /f asks every window of the program.
start_saver
wine taskkill /im zerod.scr >/dev/null 2>&1 || fail "taskkill found no zerod.scr"
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after taskkill, expected 0"
expect_given_back "taskkill"

# Another program's temporary mode, 640 x 480, runs when the saver starts: the mode found is that one, not the
# display's stored 1024 x 768, and the saver leaves the display in it.
wine "$ZEROD_SET_MODE" 640 480 || fail "wine_set_mode.exe could not make the display 640 x 480"
await_mode DUMMY0 30 640x480
xdotool mousemove 300 200
start_program "$ZEROD" /s
wait_window "Zerod Screen Saver" 30 >/dev/null
await_mode DUMMY0 30 800x600
sleep 0.5
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"
await_mode DUMMY0 30 640x480
echo "started in another program's 640 x 480: exit code 0, the display back at 640 x 480"
