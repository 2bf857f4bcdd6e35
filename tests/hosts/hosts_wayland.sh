#!/usr/bin/env bash
# hosts_wayland.sh — the installed saver on native Wayland, as an idle daemon starts it there: in a headless sway
# with two outputs (1280 x 720 and 1024 x 768), run as an ordinary user with a runtime folder of its own and no X
# display. With /s it covers both outputs, each showing the screen scaled to fit, follows an output whose mode
# changes and one that comes, and a key ends it; in a window of its own it shows, and SIGTERM ends it by that
# signal. Under a compositor without a seat (a headless weston) it says so in one line and exits 1.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
for tool in sway grim wtype; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (sway, grim, wtype)"; exit 77; }
done
unset DISPLAY WAYLAND_DISPLAY
pick_ordinary_user sway
stage_install
prefix=$STAGED
mkdir -m 700 "$HOSTS_TMP/run" "$HOSTS_TMP/home"
chown "$user" "$HOSTS_TMP/run" "$HOSTS_TMP/home"
# A program of the user's session, with nothing of the caller's but the path. It takes the place of the shell
# that runs it: call it in a subshell, whose process id ($!) is then the program's.
session() { exec "${as_user[@]}" env -i HOME="$HOSTS_TMP/home" XDG_RUNTIME_DIR="$HOSTS_TMP/run" PATH=/usr/bin:/bin "$@"; }

cat >"$HOSTS_TMP/sway.conf" <<'EOF'
output * bg #000000 solid_color
output HEADLESS-1 mode 1280x720 position 0 0
output HEADLESS-2 mode 1024x768 position 1280 0
default_border none
EOF
chmod 644 "$HOSTS_TMP/sway.conf"
(session WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$HOSTS_TMP/sway.conf") >"$HOSTS_TMP/sway.log" 2>&1 &
XVFB_PID=$! # stopped at the end like the X servers of the other scripts
socket=""
for _ in $(seq 200); do
  socket=$(ls "$HOSTS_TMP/run" 2>/dev/null | grep -m1 -x 'wayland-[0-9]*' || true)
  [ -n "$socket" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || { echo "SKIP: sway does not run here: $(tail -n 1 "$HOSTS_TMP/sway.log")"; exit 77; }
  sleep 0.05
done
[ -n "$socket" ] || fail "sway made no Wayland socket: $(tail -n 3 "$HOSTS_TMP/sway.log")"
wl() { (session WAYLAND_DISPLAY="$socket" "$@"); }
for _ in $(seq 100); do
  wl grim -o HEADLESS-2 - >/dev/null 2>&1 && break
  sleep 0.05
done

# Starts the installed saver in its data folder with the given environment and arguments.
start_wayland_saver() {
  (cd "$prefix/share/zerod" && exec "${as_user[@]}" env -i HOME="$HOSTS_TMP/home" XDG_RUNTIME_DIR="$HOSTS_TMP/run" \
    PATH=/usr/bin:/bin WAYLAND_DISPLAY="$socket" SDL_AUDIODRIVER=dummy "$@") \
    >"$HOSTS_TMP/zerod.out" 2>"$HOSTS_TMP/zerod.err" &
  ZEROD_PID=$!
}
shoot_output1() { wl grim -o HEADLESS-1 - >"$1"; }
# Waits up to $1 seconds until shots of both outputs, one after the other, show picture 2000 scaled to fit.
await_both_outputs() {
  local limit=$1 d1="" d2="" end
  local want1="$HOSTS_TMP/want1.png" want2="$HOSTS_TMP/want2.png"
  convert "$(resource_file 2000)" -resize '960x720!' -background black -gravity center -extent 1280x720 "$want1"
  convert "$(resource_file 2000)" -resize '1024x768!' "$want2"
  end=$(($(date +%s) + limit))
  while :; do
    wl grim -o HEADLESS-1 - >"$HOSTS_TMP/out1.png"
    wl grim -o HEADLESS-2 - >"$HOSTS_TMP/out2.png"
    d1=$(picture_distance "$HOSTS_TMP/out1.png" "$want1")
    d2=$(picture_distance "$HOSTS_TMP/out2.png" "$want2")
    if [ -n "$d1" ] && [ -n "$d2" ] && [ "$d1" -le 24 ] && [ "$d2" -le 24 ]; then
      echo "/s: output 1 shows picture 2000 at 960x720 in 1280x720 (mean distance $d1), output 2 at 1024x768 (mean distance $d2)"
      return 0
    fi
    [ "$(date +%s)" -lt "$end" ] || fail "/s: the outputs do not both show picture 2000 within ${limit}s (mean distances $d1 and $d2)"
    sleep 0.2
  done
}

start_wayland_saver SDL_VIDEODRIVER=wayland "$prefix/bin/zerod" /s
await_both_outputs 30
running || fail "the saver ended by itself"

# The second output's mode changes to 800 x 600 and a third output (1920 x 1080) comes: within moments each
# shows the saver's screen at its own size, the same picture on both (the third's 1440 x 1080 brought to 800 x 600).
sway_ipc() { (session SWAYSOCK="$(ls "$HOSTS_TMP"/run/sway-ipc.*.sock | head -n1)" swaymsg "$@") >/dev/null; }
sway_ipc output HEADLESS-2 mode 800x600 || fail "sway could not change the second output's mode"
sway_ipc create_output || fail "sway could not make a third output"
end=$(($(date +%s) + 30))
while :; do
  wl grim -o HEADLESS-2 - >"$HOSTS_TMP/out2.png" 2>/dev/null || true
  wl grim -o HEADLESS-3 - >"$HOSTS_TMP/out3.png" 2>/dev/null || true
  d=""
  if [ "$(identify -format '%wx%h' "$HOSTS_TMP/out2.png" 2>/dev/null)" = 800x600 ] &&
    [ "$(identify -format '%wx%h' "$HOSTS_TMP/out3.png" 2>/dev/null)" = 1920x1080 ]; then
    convert "$HOSTS_TMP/out3.png" -crop 1440x1080+240+0 +repage -resize '800x600!' "$HOSTS_TMP/out3-fit.png"
    convert "$HOSTS_TMP/out3.png" -crop 240x1080+0+0 +repage "$HOSTS_TMP/bar3.png"
    d=$(picture_distance "$HOSTS_TMP/out2.png" "$HOSTS_TMP/out3-fit.png")
    if [ -n "$d" ] && [ "$d" -le 24 ] && [ "$(picture_mean "$HOSTS_TMP/out2.png")" -gt 10 ] &&
      [ "$(picture_mean "$HOSTS_TMP/bar3.png")" -le 2 ]; then
      echo "/s: output 2 at its new 800x600 and a new output 3 at 1920x1080 show the same lit screen (mean distance $d)"
      break
    fi
  fi
  [ "$(date +%s)" -lt "$end" ] || fail "/s: the changed and the new output do not both show the screen within 30 s (mean distance $d)"
  sleep 0.2
done
running || fail "the saver ended when the outputs changed"
# The headless seat has no keyboard until wtype makes its virtual one. A key typed at once would reach the
# compositor before the saver's window had that keyboard's focus, and arrive as a key already held; a second's
# wait gives the window the keyboard first, as a user's keyboard always has.
wl wtype -s 1000 a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"
echo "/s: a key ends it: exit code 0 after $ELAPSED_MS ms"

# Only WAYLAND_DISPLAY: SDL finds the Wayland display by itself.
start_wayland_saver "$prefix/bin/zerod" -window
await_shot_2000 30 "-window: output 1" 960x720 1280x720 shoot_output1
running || fail "the saver in a window ended by itself"
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected death by SIGTERM (143)"
[ ! -s "$HOSTS_TMP/zerod.err" ] || fail "the saver wrote to standard error: $(cat "$HOSTS_TMP/zerod.err")"
echo "-window: shown; SIGTERM ends it by the signal"

# A compositor without a seat: weston's headless backend has no input devices and announces none.
command -v weston >/dev/null || { echo "SKIP: weston is not installed, the seatless compositor is not tried"; exit 77; }
stop_pid "$XVFB_PID"
XVFB_PID=""
(session weston --backend=headless-backend.so --socket=wayland-seatless --no-config) >"$HOSTS_TMP/weston.log" 2>&1 &
HOST_PID=$!
for _ in $(seq 200); do
  [ -S "$HOSTS_TMP/run/wayland-seatless" ] && break
  kill -0 "$HOST_PID" 2>/dev/null || fail "weston did not start: $(tail -n 3 "$HOSTS_TMP/weston.log")"
  sleep 0.05
done
socket=wayland-seatless
for drivers in wayland ""; do
  start_wayland_saver SDL_VIDEODRIVER="$drivers" "$prefix/bin/zerod" /s
  wait_exit
  [ "$EXIT_CODE" = 1 ] || fail "no seat, SDL_VIDEODRIVER='$drivers': exit code $EXIT_CODE, expected 1"
  [ "$(cat "$HOSTS_TMP/zerod.err")" = "zerod: the Wayland display has no seat (no keyboard, no pointer): nothing could end the saver" ] ||
    fail "no seat, SDL_VIDEODRIVER='$drivers': standard error was: $(cat "$HOSTS_TMP/zerod.err")"
done
echo "a compositor without a seat: one line, exit code 1"
