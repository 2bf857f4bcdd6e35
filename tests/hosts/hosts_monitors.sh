#!/usr/bin/env bash
# hosts_monitors.sh — two monitors of 1920 x 1080 (Xorg's dummy driver, two RandR outputs): the saver's own window
# covers both, each showing the screen scaled to 1440 x 1080 with bars, without a window manager and under
# openbox; it follows a monitor whose mode changes while it runs; under openbox it is not in the client list that
# taskbars show, a window activated over it stays under it, the keyboard and the pointer stay the saver's, and a
# key still ends it.
source "$(dirname "$0")/hosts_lib.sh"
start_two_monitors

# Both monitors, cut from one shot of the whole screen, so that they show the same moment of the saver, and
# compared at a quarter of their size: a loaded machine takes seconds over full-size shots of 3840 x 1080, and the
# first picture is shown for about three.
shoot_both() {
  xwd -root -silent >"$HOSTS_TMP/root.xwd"
  convert "$HOSTS_TMP/root.xwd" -crop 1920x1080+0+0 +repage -scale 25% "$HOSTS_TMP/left.png"
  convert "$HOSTS_TMP/root.xwd" -crop 1920x1080+1920+0 +repage -scale 25% "$HOSTS_TMP/right.png"
}
# Waits (30 s at most: screenshots of 3840 x 1080 are slow on a loaded machine) until one shot shows picture 2000
# on both monitors, scaled to 1440 x 1080 with bars.
expect_both_show_2000() {
  local want="$HOSTS_TMP/want.png" l="" r="" shots=0 end=$(($(date +%s) + 30))
  convert "$(resource_file 2000)" -resize '1440x1080!' -background black -gravity center -extent 1920x1080 \
    -scale 25% "$want"
  while :; do
    shoot_both
    shots=$((shots + 1))
    l=$(picture_distance "$HOSTS_TMP/left.png" "$want")
    r=$(picture_distance "$HOSTS_TMP/right.png" "$want")
    if [ -n "$l" ] && [ -n "$r" ] && [ "$l" -le 24 ] && [ "$r" -le 24 ]; then
      echo "$1: both monitors show picture 2000 at 1440x1080 in 1920x1080 (mean distances $l and $r)"
      return 0
    fi
    [ "$(date +%s)" -lt "$end" ] || fail "$1: the monitors do not both show picture 2000 within 30 s" \
      "(mean distances $l and $r in the last of $shots shots, brightness $(picture_mean "$HOSTS_TMP/left.png") and" \
      "$(picture_mean "$HOSTS_TMP/right.png"))"
    sleep 0.2
  done
}
# Waits (30 s at most) until one shot shows the same lit picture on both monitors: the saver's screen on each, with
# nothing over it. Which picture it is depends on how far the saver has come, so any will do.
expect_both_covered() {
  local d="" end=$(($(date +%s) + 30))
  while :; do
    shoot_both
    d=$(picture_distance "$HOSTS_TMP/left.png" "$HOSTS_TMP/right.png")
    if [ -n "$d" ] && [ "$d" -le 6 ] && [ "$(picture_mean "$HOSTS_TMP/left.png")" -gt 10 ]; then
      echo "$1: both monitors show the same lit screen (mean distance $d)"
      return 0
    fi
    [ "$(date +%s)" -lt "$end" ] || fail "$1: the monitors do not show the same lit screen within 30 s (mean distance $d)"
    sleep 0.2
  done
}

start_zerod_in "$ZEROD_SOURCE_DIR" /s
expect_both_show_2000 "no window manager"
running || fail "the saver ended by itself"
kill -TERM "$ZEROD_PID"
wait_exit

# The right monitor's mode changes to 1280 x 1024 while the saver runs: its window shrinks to the new screen.
saver_width() { xwininfo -name "Zerod Screen Saver" 2>/dev/null | awk '/Width:/ {print $2}'; }
start_zerod_in "$ZEROD_SOURCE_DIR" /s
for _ in $(seq 400); do
  [ "$(saver_width)" = 3840 ] && break
  sleep 0.05
done
[ "$(saver_width)" = 3840 ] || fail "the saver's window is not 3840 wide over two monitors: $(saver_width)"
xrandr --output DUMMY1 --mode 1280x1024 || fail "xrandr could not change the right monitor's mode"
changed=$(date +%s%N)
for _ in $(seq 400); do
  [ "$(saver_width)" = 3200 ] && break
  sleep 0.05
done
[ "$(saver_width)" = 3200 ] || fail "the saver's window did not follow the mode change: $(saver_width) wide, not 3200"
echo "the window followed the right monitor's new mode $((($(date +%s%N) - changed) / 1000000)) ms after xrandr"
# One shot shows the same lit screen on both monitors, each at its own size: the left one's picture (1440 x 1080)
# brought to the right one's (1280 x 960, between bars 32 rows high). Which picture it is depends on how far the
# saver has come, so any will do.
end=$(($(date +%s) + 30))
while :; do
  xwd -root -silent >"$HOSTS_TMP/root.xwd"
  convert "$HOSTS_TMP/root.xwd" -crop 1440x1080+240+0 +repage -resize '1280x960!' "$HOSTS_TMP/left.png"
  convert "$HOSTS_TMP/root.xwd" -crop 1280x960+1920+32 +repage "$HOSTS_TMP/right.png"
  convert "$HOSTS_TMP/root.xwd" -crop 1280x32+1920+0 +repage "$HOSTS_TMP/bar.png"
  d=$(picture_distance "$HOSTS_TMP/left.png" "$HOSTS_TMP/right.png")
  if [ -n "$d" ] && [ "$d" -le 24 ] && [ "$(picture_mean "$HOSTS_TMP/right.png")" -gt 10 ] &&
    [ "$(picture_mean "$HOSTS_TMP/bar.png")" -le 2 ]; then
    echo "1920x1080 and 1280x1024: each monitor shows the same lit screen at its own size (mean distance $d)"
    break
  fi
  [ "$(date +%s)" -lt "$end" ] ||
    fail "1920x1080 and 1280x1024: the monitors do not show the same lit screen at their sizes within 30 s (mean distance $d)"
  sleep 0.2
done
running || fail "the saver ended by itself after the mode change"
kill -TERM "$ZEROD_PID"
wait_exit
xrandr --output DUMMY1 --mode 1920x1080 --pos 1920x0 || fail "xrandr could not set the right monitor back"

command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
openbox >"$HOSTS_TMP/openbox.log" 2>&1 &
HOST_PID=$! # stopped at the end like a host
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

start_zerod_in "$ZEROD_SOURCE_DIR" /s
for _ in $(seq 100); do
  xwininfo -root -children | grep -q '"Zerod Screen Saver"' && break
  sleep 0.05
done
sleep 0.5
running || fail "the saver ended by itself under openbox"
saver=$(xwininfo -root -children | awk '/"Zerod Screen Saver"/ {print $1; exit}')
[ -n "$saver" ] || fail "no window of the saver's under openbox"
if xprop -root _NET_CLIENT_LIST | grep -qi "$saver"; then fail "the saver's window is in the taskbar's client list"; fi

# Another window comes up and is activated through the window manager, as a taskbar click would.
xmessage -geometry 400x150+200+200 -name other "another window" &
other_pid=$!
other=""
for _ in $(seq 100); do
  other=$(xdotool search --classname other 2>/dev/null | head -n1 || true)
  [ -n "$other" ] && break
  sleep 0.05
done
[ -n "$other" ] || fail "the other window did not appear"
xdotool windowactivate --sync "$other" >/dev/null 2>&1 || fail "openbox did not activate the other window"
sleep 0.5
expect_both_covered "openbox, another window activated"
grabs=$("$HOST_WINDOW" --grabs)
[ "$grabs" = "keyboard AlreadyGrabbed pointer AlreadyGrabbed" ] || fail "the saver does not hold the input: $grabs"
xdotool key a
wait_exit
kill "$other_pid" 2>/dev/null || true
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key with another window active, expected 0"
echo "openbox: not in the client list, above the activated window, a key ends it: exit code 0 after $ELAPSED_MS ms"
