#!/usr/bin/env bash
# hosts_xscreensaver.sh — the installed saver under a real XScreenSaver daemon, as a user sets it up, activated and
# deactivated ten times: activated, it draws into the daemon's window; deactivated (the daemon destroys its window
# as it sends SIGTERM), it ends by that signal and writes nothing to the daemon's log. XScreenSaver runs no hack
# as root, so under root the daemon runs as the ordinary user nobody.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
command -v xscreensaver >/dev/null && command -v xscreensaver-command >/dev/null || {
  echo "SKIP: XScreenSaver is not installed (xscreensaver)"; exit 77; }
pick_ordinary_user XScreenSaver
stage_install
launcher="$STAGED/libexec/xscreensaver/zerod"
home="$HOSTS_TMP/home"
mkdir "$home"
cat >"$home/.xscreensaver" <<EOF
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
verbose:	True
dpmsEnabled:	False
mode:		one
selected:	0
programs:	"Zerod" $launcher --root	\\n
EOF
chown -R "$user" "$home"
xss() { "${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin "$@"; }

start_xvfb
# Under a reaper: the saver outlives XScreenSaver's helper that started it, and its end is seen there.
: "${REAPER:?REAPER must name the reaper}"
"$REAPER" "$HOSTS_TMP/ended" "${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
  xscreensaver -no-splash >"$HOSTS_TMP/xscreensaver.log" 2>&1 &
HOST_PID=$!
for _ in $(seq 100); do
  xss xscreensaver-command -time >/dev/null 2>&1 && break
  kill -0 "$HOST_PID" 2>/dev/null || fail "XScreenSaver did not start: $(tail -n 5 "$HOSTS_TMP/xscreensaver.log")"
  sleep 0.05
done
xss xscreensaver-command -time >/dev/null 2>&1 || fail "XScreenSaver does not answer"

# This test's own saver: other tests may run XScreenSaver as the same user at the same time.
saver_pids() { pgrep -u "$user" -f "^$STAGED/.*bin/zerod --root" || true; }
shoot_root() { xwd -root -silent | convert xwd:- "$1"; }
for round in $(seq "${XSS_ROUNDS:-10}"); do
  xss xscreensaver-command -activate >/dev/null
  pid=""
  for _ in $(seq 600); do
    pid=$(saver_pids)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  [ -n "$pid" ] || fail "round $round: XScreenSaver did not start the saver: $(tail -n 5 "$HOSTS_TMP/xscreensaver.log")"
  ZEROD_PID=$pid # stopped on the way out, should XScreenSaver leave it
  if [ "$round" = 1 ]; then
    tr '\0' '\n' <"/proc/$pid/environ" | grep -q '^XSCREENSAVER_WINDOW=0x' || fail "the saver was not given XScreenSaver's window"
    await_shot_2000 30 "XScreenSaver's screen" 800x600 800x600 shoot_root
  else
    sleep 0.$((RANDOM % 10)) # deactivated at another moment of its start each round
  fi
  xss xscreensaver-command -deactivate >/dev/null
  for _ in $(seq 1500); do
    [ -z "$(saver_pids)" ] && break
    sleep 0.02
  done
  if [ -n "$(saver_pids)" ]; then
    left=$(saver_pids)
    kill -KILL $left 2>/dev/null || true
    fail "round $round: the saver still ran after XScreenSaver deactivated: $left"
  fi
  ZEROD_PID=""
  how=""
  for _ in $(seq 1500); do
    how=$(awk -v pid="$pid" '$1 == pid { print $3, $4 }' "$HOSTS_TMP/ended" 2>/dev/null)
    [ -n "$how" ] && break
    sleep 0.02
  done
  [ "$how" = "killed 15" ] ||
    fail "round $round: the saver ended ${how:-unseen}, not by XScreenSaver's SIGTERM: $(grep -E "^zerod|Error" "$HOSTS_TMP/xscreensaver.log")"
  if grep -qE "X Error|^zerod:" "$HOSTS_TMP/xscreensaver.log"; then
    fail "round $round: the saver wrote to XScreenSaver's log: $(grep -A4 -E "X Error|^zerod:" "$HOSTS_TMP/xscreensaver.log")"
  fi
done
echo "XScreenSaver, $round rounds: activated, the saver drew into its window; deactivated, it ended by SIGTERM" \
  "and left nothing in the daemon's log"
