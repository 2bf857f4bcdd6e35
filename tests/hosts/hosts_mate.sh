#!/usr/bin/env bash
# hosts_mate.sh — the saver installed with the default prefix (/usr/local) under MATE's screen saver, on a session
# bus of its own: MATE's saver finds it through its desktop entry and the link where it looks for saver programs;
# activated, the saver draws into MATE's window; deactivated, it is gone, and it wrote nothing to MATE's log. The
# staged installation is laid over /usr/local and /usr/libexec/xscreensaver in a mount namespace of its own, so the
# machine's folders stay as they are: that needs root.
for tool in mate-screensaver mate-screensaver-command dbus-daemon gsettings unshare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (mate-screensaver, dbus, unshare)"; exit 77; }
done
if [ "${HOSTS_MATE_INSIDE:-}" != 1 ]; then
  [ "$(id -u)" = 0 ] || { echo "SKIP: laying the installation over /usr/local needs root"; exit 77; }
  [ -d /usr/libexec/xscreensaver ] || { echo "SKIP: no /usr/libexec/xscreensaver to lay the link over"; exit 77; }
  unshare -m --propagation private true 2>/dev/null || { echo "SKIP: no mount namespace here (unshare -m)"; exit 77; }
  # The same script again, in a mount namespace of its own, before it starts anything.
  HOSTS_MATE_INSIDE=1 exec unshare -m --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"

stage_install /usr/local
stage="$HOSTS_TMP/stage"
mount --bind "$stage/usr/local" /usr/local && mount --bind "$stage/usr/libexec/xscreensaver" /usr/libexec/xscreensaver ||
  fail "could not lay the installation over /usr/local and /usr/libexec/xscreensaver"

export HOME="$HOSTS_TMP/home" XDG_CONFIG_HOME="$HOSTS_TMP/home/.config" XDG_RUNTIME_DIR="$HOSTS_TMP/run"
export XDG_CURRENT_DESKTOP=MATE XDG_DATA_DIRS=/usr/local/share:/usr/share
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_xvfb

# A session bus of its own, as MATE's documentation runs the saver; its settings live in this test's home.
dbus-daemon --session --nofork --print-address=3 3>"$HOSTS_TMP/bus" >"$HOSTS_TMP/bus.log" 2>&1 &
BUS_PID=$!
trap 'kill "$BUS_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
  [ -s "$HOSTS_TMP/bus" ] && break
  sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$HOSTS_TMP/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus did not start: $(cat "$HOSTS_TMP/bus.log")"
export DBUS_SESSION_BUS_ADDRESS
gsettings set org.mate.screensaver mode single &&
  gsettings set org.mate.screensaver themes "['screensavers-zerod']" &&
  gsettings set org.mate.screensaver lock-enabled false &&
  gsettings set org.mate.screensaver idle-activation-enabled false || fail "MATE's saver's settings could not be set"

mate-screensaver --no-daemon >"$HOSTS_TMP/mate.log" 2>&1 &
HOST_PID=$!
for _ in $(seq 600); do
  mate-screensaver-command --query >/dev/null 2>&1 && break
  kill -0 "$HOST_PID" 2>/dev/null || fail "MATE's saver did not start: $(tail -n 5 "$HOSTS_TMP/mate.log")"
  sleep 0.05
done
mate-screensaver-command --query >/dev/null 2>&1 || fail "MATE's saver does not answer"

saver_pid() { pgrep -P "$HOST_PID" -f "bin/zerod --root" || true; }
mate-screensaver-command --activate >/dev/null
pid=""
for _ in $(seq 600); do
  pid=$(saver_pid)
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || fail "MATE's saver did not start Zerod: $(tail -n 5 "$HOSTS_TMP/mate.log")"
ZEROD_PID=$pid
tr '\0' '\n' <"/proc/$pid/environ" | grep -q '^XSCREENSAVER_WINDOW=0x' || fail "Zerod was not given MATE's window"
shoot_root() { xwd -root -silent | convert xwd:- "$1"; }
await_shot_2000 30 "MATE's screen" 800x600 800x600 shoot_root
[ -z "${HOSTS_SHOT_DIR:-}" ] || cp "$HOSTS_TMP/await.png" "$HOSTS_SHOT_DIR/mate.png"

mate-screensaver-command --deactivate >/dev/null
for _ in $(seq 1500); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.02
done
if kill -0 "$pid" 2>/dev/null; then fail "Zerod still ran after MATE's saver deactivated"; fi
ZEROD_PID=""
if grep -qE "X Error|^zerod:|Error:" "$HOSTS_TMP/mate.log"; then
  fail "Zerod wrote to MATE's log: $(grep -E "X Error|^zerod:|Error:" "$HOSTS_TMP/mate.log")"
fi
echo "MATE's saver: Zerod from the /usr/local installation drew into its window and was gone when it deactivated"
