#!/usr/bin/env bash
# hosts_wayland.sh — the installed saver on native Wayland, as an idle daemon starts it there: in a headless sway
# with two outputs (1280 x 720 and 1024 x 768), run as an ordinary user with a runtime folder of its own and no X
# display. With /s it covers both outputs, each showing the screen scaled to fit, and a key ends it; in a window of
# its own it shows, and SIGTERM ends it by that signal. Under a compositor without a seat (a headless weston) it
# says so in one line and exits 1.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
for tool in sway grim wtype; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (sway, grim, wtype)"; exit 77; }
done
unset DISPLAY WAYLAND_DISPLAY
as_user=()
user=$(id -un)
if [ "$(id -u)" = 0 ]; then
  id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || { echo "SKIP: no ordinary user to run sway as"; exit 77; }
  as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  user=nobody
fi

# The saver installed as a package would be, readable by that user.
chmod 755 "$HOSTS_TMP"
DESTDIR="$HOSTS_TMP/stage" cmake --install "$ZEROD_BUILD_DIR/packaging" --prefix /opt/zerod >"$HOSTS_TMP/install.log" 2>&1 ||
  fail "install failed: $(cat "$HOSTS_TMP/install.log")"
chmod -R a+rX "$HOSTS_TMP/stage"
prefix="$HOSTS_TMP/stage/opt/zerod"
mkdir -m 700 "$HOSTS_TMP/run" "$HOSTS_TMP/home"
chown "$user" "$HOSTS_TMP/run" "$HOSTS_TMP/home"
# The user's session: nothing of the caller's but the path.
session() { "${as_user[@]}" env -i HOME="$HOSTS_TMP/home" XDG_RUNTIME_DIR="$HOSTS_TMP/run" PATH=/usr/bin:/bin "$@"; }

cat >"$HOSTS_TMP/sway.conf" <<'EOF'
output * bg #000000 solid_color
output HEADLESS-1 mode 1280x720 position 0 0
output HEADLESS-2 mode 1024x768 position 1280 0
default_border none
EOF
chmod 644 "$HOSTS_TMP/sway.conf"
session WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$HOSTS_TMP/sway.conf" >"$HOSTS_TMP/sway.log" 2>&1 &
XVFB_PID=$! # stopped at the end like the X servers of the other scripts
socket=""
for _ in $(seq 200); do
  socket=$(ls "$HOSTS_TMP/run" 2>/dev/null | grep -m1 -x 'wayland-[0-9]*' || true)
  [ -n "$socket" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || { echo "SKIP: sway does not run here: $(tail -n 1 "$HOSTS_TMP/sway.log")"; exit 77; }
  sleep 0.05
done
[ -n "$socket" ] || fail "sway made no Wayland socket: $(tail -n 3 "$HOSTS_TMP/sway.log")"
wl() { session WAYLAND_DISPLAY="$socket" "$@"; }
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
shoot_output2() { wl grim -o HEADLESS-2 - >"$1"; }

start_wayland_saver SDL_VIDEODRIVER=wayland "$prefix/bin/zerod" /s
await_shot_2000 15 "/s: output 1" 960x720 1280x720 shoot_output1
await_shot_2000 2 "/s: output 2" 1024x768 1024x768 shoot_output2
running || fail "the saver ended by itself"
wl wtype a
wait_exit 5
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"
echo "/s: a key ends it: exit code 0 after $ELAPSED_MS ms"

# Only WAYLAND_DISPLAY: SDL finds the Wayland display by itself.
start_wayland_saver "$prefix/bin/zerod" -window
await_shot_2000 15 "-window: output 1" 960x720 1280x720 shoot_output1
running || fail "the saver in a window ended by itself"
kill -TERM "$ZEROD_PID"
wait_exit 5
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected death by SIGTERM (143)"
[ ! -s "$HOSTS_TMP/zerod.err" ] || fail "the saver wrote to standard error: $(cat "$HOSTS_TMP/zerod.err")"
echo "-window: shown; SIGTERM ends it by the signal"

# A compositor without a seat: weston's headless backend has no input devices and announces none.
command -v weston >/dev/null || { echo "SKIP: weston is not installed, the seatless compositor is not tried"; exit 77; }
stop_pid "$XVFB_PID"
XVFB_PID=""
session weston --backend=headless-backend.so --socket=wayland-seatless --no-config >"$HOSTS_TMP/weston.log" 2>&1 &
HOST_PID=$!
for _ in $(seq 200); do
  [ -S "$HOSTS_TMP/run/wayland-seatless" ] && break
  kill -0 "$HOST_PID" 2>/dev/null || fail "weston did not start: $(tail -n 3 "$HOSTS_TMP/weston.log")"
  sleep 0.05
done
socket=wayland-seatless
for drivers in wayland ""; do
  start_wayland_saver SDL_VIDEODRIVER="$drivers" "$prefix/bin/zerod" /s
  wait_exit 10
  [ "$EXIT_CODE" = 1 ] || fail "no seat, SDL_VIDEODRIVER='$drivers': exit code $EXIT_CODE, expected 1"
  [ "$(cat "$HOSTS_TMP/zerod.err")" = "zerod: the Wayland display has no seat (no keyboard, no pointer): nothing could end the saver" ] ||
    fail "no seat, SDL_VIDEODRIVER='$drivers': standard error was: $(cat "$HOSTS_TMP/zerod.err")"
done
echo "a compositor without a seat: one line, exit code 1"
