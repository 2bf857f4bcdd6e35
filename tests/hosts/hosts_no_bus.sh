#!/usr/bin/env bash
# hosts_no_bus.sh — the saver started by an ordinary user without a session bus, on a machine where libdbus would
# autolaunch one (Debian's dbus-x11): it starts no bus daemon, makes no window but its own, leaves nothing behind,
# and its window appears without the seconds that an attempt to reach a bus costs. Under root the saver runs as
# the ordinary user nobody, installed as a package would be.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
command -v dbus-launch >/dev/null || { echo "SKIP: nothing here could autolaunch a session bus (dbus-x11)"; exit 77; }
pick_ordinary_user "the saver"
stage_install
data="$STAGED/share/zerod"
home="$HOSTS_TMP/home"
mkdir "$home"
chown "$user" "$home"
start_xvfb
# Bus processes started for this script's display: they inherit its DISPLAY, which no other test's shares (other
# tests may run bus daemons as the same user at the same time).
bus_processes() {
  local pid
  for pid in $(pgrep -u "$user" -f 'dbus-(launch|daemon)' || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY"; then
      echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    fi
  done
}
before=$(root_children)
started=$(date +%s%N)
(cd "$data" && exec setsid "${as_user[@]}" env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
  SDL_AUDIODRIVER=dummy "$STAGED/bin/zerod" /s) >"$HOSTS_TMP/zerod.out" 2>"$HOSTS_TMP/zerod.err" &
ZEROD_PID=$!

# The window's name is the saver's; the first window shown under the root that is viewable is its own.
win=""
for _ in $(seq 600); do
  win=$(xwininfo -root -children -tree 2>/dev/null | grep -F '"Zerod Screen Saver"' | head -n1 | awk '{print $1}' || true)
  [ -n "$win" ] && xwininfo -id "$win" 2>/dev/null | grep -q "Map State: IsViewable" && break
  win=""
  running || fail "the saver ended before its window appeared"
  sleep 0.02
done
[ -n "$win" ] || fail "the saver's window was not shown within 12s"
shown_ms=$((($(date +%s%N) - started) / 1000000))
# A bus that cannot be reached kept the start waiting about 3 s; without one the window comes in a few hundred
# milliseconds. The limit is what this checks, with room for a loaded machine and a sanitizer build.
[ "$shown_ms" -lt 2500 ] || fail "the window took ${shown_ms} ms to appear"
echo "the saver's window was shown ${shown_ms} ms after the start"

sleep 1
running || fail "the saver ended by itself"
[ -z "$(bus_processes)" ] || fail "the saver started a bus daemon: $(bus_processes)"
[ "$(root_children)" -eq $((before + 1)) ] ||
  fail "windows under the root: $before before the saver, $(root_children) with it (one expected)"
xdotool key x
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "the key ended the saver with code $EXIT_CODE"
[ -z "$(bus_processes)" ] || fail "a bus daemon outlived the saver: $(bus_processes)"
[ "$(root_children)" -eq "$before" ] || fail "the saver left windows behind"
echo "no bus daemon, no window but the saver's own, nothing left after the key"
