#!/usr/bin/env bash
# hosts_monitors.sh — two monitors of 1920 x 1080 (Xorg's dummy driver, two RandR outputs): the saver's own window
# covers both, each showing the screen scaled to 1440 x 1080 with bars, without a window manager and under
# openbox; it follows a monitor whose mode changes while it runs; under openbox it is not in the client list that
# taskbars show, a window activated over it stays under it, the keyboard and the pointer stay the saver's, and a
# key still ends it.
source "$(dirname "$0")/hosts_lib.sh"
start_two_monitors

# Each monitor, cut from one shot of the whole screen: the left one from a new shot, the right one from the same
# shot, so that neither is judged in a later phase of the scene than the other.
both_shot="$HOSTS_TMP/both.png"
shoot_left() {
  xwd -root -silent | convert xwd:- "$both_shot"
  convert "$both_shot" -crop 1920x1080+0+0 +repage "$1"
}
right_of_shot() { convert "$both_shot" -crop 1920x1080+1920+0 +repage "$1"; }
right_1280_of_shot() { convert "$both_shot" -crop 1280x1024+1920+0 +repage "$1"; }
expect_both_covered() {
  await_shot_2000 10 "$1: the left monitor" 1440x1080 1920x1080 shoot_left
  await_shot_2000 0 "$1: the right monitor" 1440x1080 1920x1080 right_of_shot
}

start_zerod_in "$ZEROD_SOURCE_DIR" /s
expect_both_covered "no window manager"
running || fail "the saver ended by itself"
kill -TERM "$ZEROD_PID"
wait_exit 3

# The right monitor's mode changes while the saver runs: the window shrinks to the new screen and the right
# monitor shows the picture at its new size.
saver_width() { xwininfo -name "Zerod Screen Saver" 2>/dev/null | awk '/Width:/ {print $2}'; }
start_zerod_in "$ZEROD_SOURCE_DIR" /s
for _ in $(seq 200); do
  [ "$(saver_width)" = 3840 ] && break
  sleep 0.05
done
[ "$(saver_width)" = 3840 ] || fail "the saver's window is not 3840 wide over two monitors: $(saver_width)"
xrandr --output DUMMY1 --mode 1280x1024 || fail "xrandr could not change the right monitor's mode"
changed=$(date +%s%N)
for _ in $(seq 200); do
  [ "$(saver_width)" = 3200 ] && break
  sleep 0.05
done
[ "$(saver_width)" = 3200 ] || fail "the saver's window did not follow the mode change: $(saver_width) wide, not 3200"
echo "the window followed the right monitor's new mode $((($(date +%s%N) - changed) / 1000000)) ms after xrandr"
await_shot_2000 10 "1920x1080 and 1280x1024: the left monitor" 1440x1080 1920x1080 shoot_left
await_shot_2000 0 "1920x1080 and 1280x1024: the right monitor" 1280x960 1280x1024 right_1280_of_shot
running || fail "the saver ended by itself after the mode change"
kill -TERM "$ZEROD_PID"
wait_exit 3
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
wait_exit 3
kill "$other_pid" 2>/dev/null || true
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key with another window active, expected 0"
echo "openbox: not in the client list, above the activated window, a key ends it: exit code 0 after $ELAPSED_MS ms"
