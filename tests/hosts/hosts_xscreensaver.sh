#!/usr/bin/env bash
# hosts_xscreensaver.sh — the installed saver under a real XScreenSaver daemon, as a user sets it up: activated, it
# draws into the daemon's window; deactivated, its process is gone. XScreenSaver runs no hack as root, so under
# root the daemon runs as the ordinary user nobody.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
command -v xscreensaver >/dev/null && command -v xscreensaver-command >/dev/null || {
  echo "SKIP: XScreenSaver is not installed (xscreensaver)"; exit 77; }
as_user=()
user=$(id -un)
if [ "$(id -u)" = 0 ]; then
  id nobody >/dev/null 2>&1 && command -v runuser >/dev/null || { echo "SKIP: no ordinary user to run XScreenSaver as"; exit 77; }
  as_user=(runuser -u nobody --)
  user=nobody
fi

# The saver installed as a package would be, readable by that user.
chmod 755 "$HOSTS_TMP"
DESTDIR="$HOSTS_TMP/stage" cmake --install "$ZEROD_BUILD_DIR/packaging" --prefix /opt/zerod >"$HOSTS_TMP/install.log" 2>&1 ||
  fail "install failed: $(cat "$HOSTS_TMP/install.log")"
chmod -R a+rX "$HOSTS_TMP/stage"
launcher="$HOSTS_TMP/stage/opt/zerod/libexec/xscreensaver/zerod"
home="$HOSTS_TMP/home"
mkdir "$home"
cat >"$home/.xscreensaver" <<EOF
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
mode:		one
selected:	0
programs:	"Zerod" $launcher --root	\\n
EOF
chown -R "$user" "$home"
xss() { "${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin "$@"; }

start_xvfb
xss xscreensaver -no-splash >"$HOSTS_TMP/xscreensaver.log" 2>&1 &
HOST_PID=$!
for _ in $(seq 100); do
  xss xscreensaver-command -time >/dev/null 2>&1 && break
  kill -0 "$HOST_PID" 2>/dev/null || fail "XScreenSaver did not start: $(tail -n 5 "$HOSTS_TMP/xscreensaver.log")"
  sleep 0.05
done
xss xscreensaver-command -time >/dev/null 2>&1 || fail "XScreenSaver does not answer"

# The saver of this script's own installation (other tests may run savers as the same user at the same time).
saver_pids() { pgrep -u "$user" -f "^$HOSTS_TMP/stage/opt/zerod/.*bin/zerod --root" || true; }
xss xscreensaver-command -activate >/dev/null
pid=""
for _ in $(seq 100); do
  pid=$(saver_pids)
  [ -n "$pid" ] && break
  sleep 0.05
done
[ -n "$pid" ] || fail "XScreenSaver did not start the saver: $(tail -n 5 "$HOSTS_TMP/xscreensaver.log")"
ZEROD_PID=$pid # stopped on the way out, should XScreenSaver leave it
tr '\0' '\n' <"/proc/$pid/environ" | grep -q '^XSCREENSAVER_WINDOW=0x' || fail "the saver was not given XScreenSaver's window"
shoot_root() { xwd -root -silent | convert xwd:- "$1"; }
await_shot_2000 30 "XScreenSaver's screen" 800x600 800x600 shoot_root

xss xscreensaver-command -deactivate >/dev/null
for _ in $(seq 150); do
  [ -z "$(saver_pids)" ] && break
  sleep 0.02
done
if [ -n "$(saver_pids)" ]; then
  left=$(saver_pids)
  kill -KILL $left 2>/dev/null || true
  fail "the saver still ran after XScreenSaver deactivated: $left"
fi
ZEROD_PID=""
echo "XScreenSaver: activated, the saver drew into its window; deactivated, the saver's process is gone"
