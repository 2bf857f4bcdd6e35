#!/usr/bin/env bash
# hosts_lib.sh — what the host scripts share: a private Xvfb (from ../xvfb_lib.sh), a stand-in host window, the
# saver started as hosts start it, and probes of windows and pictures. Sourced with ZEROD (the program),
# HOST_WINDOW (the stand-in host), ZEROD_SOURCE_DIR and ZEROD_BUILD_DIR set. Every script gets a hard time limit
# (HOSTS_LIMIT seconds, 150 unless set) and cleans up on every way out.
set -euo pipefail

: "${ZEROD:?ZEROD must name the program}"
: "${HOST_WINDOW:?HOST_WINDOW must name the stand-in host}"
: "${ZEROD_SOURCE_DIR:?ZEROD_SOURCE_DIR must name the source folder}"
HOSTS_TMP=$(mktemp -d /tmp/zerod-hosts-XXXXXX)
HOSTS_LIMIT=${HOSTS_LIMIT:-150}
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb_lib.sh" "$HOSTS_TMP"
unset XSCREENSAVER_WINDOW
trap 'echo "FAIL: interrupted or out of time" >&2; exit 124' INT TERM HUP
start_watchdog "$HOSTS_LIMIT"

fail() {
  echo "FAIL: $*" >&2
  [ -s "$HOSTS_TMP/zerod.err" ] && { echo "--- saver's stderr:" >&2; cat "$HOSTS_TMP/zerod.err" >&2; }
  exit 1
}

# Starts Xvfb (screen $1, default 800x600x24) on a free display and waits until it answers.
# -noreset: the server would otherwise start afresh (pointer back in the middle) whenever its last client left.
start_xvfb() {
  xvfb_start "${1:-800x600x24}" -noreset
}

# Makes the stand-in host's window ($1 x $2 at 0, 0) and sets HOST_ID to its id (0x...).
HOST_ID=""
start_host() {
  "$HOST_WINDOW" "$1" "$2" >"$HOSTS_TMP/host.out" 2>"$HOSTS_TMP/host.err" &
  HOST_PID=$!
  for _ in $(seq 100); do
    HOST_ID=$(head -n1 "$HOSTS_TMP/host.out" 2>/dev/null || true)
    [ -n "$HOST_ID" ] && return 0
    kill -0 "$HOST_PID" 2>/dev/null || fail "the host did not start: $(cat "$HOSTS_TMP/host.err")"
    sleep 0.05
  done
  fail "the host's window did not appear"
}

# Starts the saver in folder $1 with the remaining arguments, in a session of its own (so that whatever it
# might leave behind can be found); its stderr goes to $HOSTS_TMP/zerod.err.
start_zerod_in() {
  local dir=$1
  shift
  (cd "$dir" && exec setsid "$ZEROD" "$@") >"$HOSTS_TMP/zerod.out" 2>"$HOSTS_TMP/zerod.err" &
  ZEROD_PID=$!
}

# The user that a host runs the saver as: this one, or under root the ordinary user nobody (XScreenSaver runs no
# hack as root, and a desktop session is a user's). Sets user, and as_user to the words that run a command as that
# user, changing its ids and nothing else (none when it is this one). Ends the script as skipped when under root
# there is no such user; $1 names what would run as the user, for that line.
pick_ordinary_user() {
  as_user=()
  user=$(id -un)
  if [ "$(id -u)" = 0 ]; then
    id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null || { echo "SKIP: no ordinary user to run $1 as"; exit 77; }
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    user=nobody
  fi
}

# Installs the build as a package would be, staged under $HOSTS_TMP/stage for prefix $1 (/opt/zerod unless given)
# and readable by every user; sets STAGED to the installed prefix's folder.
STAGED=""
stage_install() {
  local prefix=${1:-/opt/zerod}
  : "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
  chmod 755 "$HOSTS_TMP"
  DESTDIR="$HOSTS_TMP/stage" cmake --install "$ZEROD_BUILD_DIR/packaging" --prefix "$prefix" >"$HOSTS_TMP/install.log" 2>&1 ||
    fail "install failed: $(cat "$HOSTS_TMP/install.log")"
  chmod -R a+rX "$HOSTS_TMP/stage"
  STAGED="$HOSTS_TMP/stage$prefix"
}

# The number of windows directly under the root.
root_children() {
  xwininfo -root -children | awk '/child(ren)?[:.]$/ {print $1; exit}'
}

# The picture shown in window $1, as a PNG file $2.
window_shot() {
  xwd -id "$1" -silent | convert xwd:- "$2"
}

# Mean colour distance (0..255 per channel, summed) between two pictures of the same size.
picture_distance() {
  { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p' | awk '{printf "%d", $1 * 255 * 3}'
}

# The mean brightness (0..255) of a picture.
picture_mean() {
  convert "$1" -colorspace Gray -format '%[fx:int(mean*255)]' info:
}

# Fails unless picture file $1 (what $4 shows) holds built-in picture 2000, scaled to $2 (WxH) and centred in
# $3 (WxH) with black bars, give or take the scaling's rounding.
expect_shot_2000() {
  local shot=$1 want="$HOSTS_TMP/want-$2-in-$3.png" d
  [ -f "$want" ] || convert "$(resource_file 2000)" -resize "$2!" -background black -gravity center -extent "$3" "$want"
  [ "$(picture_mean "$shot")" -gt 10 ] || fail "$4 is still black"
  d=$(picture_distance "$shot" "$want")
  [ "$d" -le 24 ] || fail "$4 does not show picture 2000 at $2 in $3 (mean distance $d)"
  echo "$4 shows picture 2000 at $2 in $3 (mean distance $d)"
}

# Waits up to $1 seconds (the reveal takes longer on a busy machine) until the picture that command $5 writes to
# the file it is given shows built-in picture 2000, scaled to $3 (WxH) and centred in $4 (WxH); $2 names it.
await_shot_2000() {
  local limit=$1 what=$2 shot="$HOSTS_TMP/await.png" want="$HOSTS_TMP/want-$3-in-$4.png" d="" end
  [ -f "$want" ] || convert "$(resource_file 2000)" -resize "$3!" -background black -gravity center -extent "$4" "$want"
  end=$(($(date +%s) + limit))
  while :; do
    "$5" "$shot"
    d=$(picture_distance "$shot" "$want")
    if [ -n "$d" ] && [ "$d" -le 24 ]; then
      echo "$what shows picture 2000 at $3 in $4 (mean distance $d)"
      return 0
    fi
    [ "$(date +%s)" -lt "$end" ] || fail "$what does not show picture 2000 at $3 in $4 within ${limit}s (mean distance $d)"
    sleep 0.2
  done
}

# Waits (30 s at most, for a loaded machine) until window $1 shows built-in picture 2000, scaled to $2 (WxH) and
# centred in a $3 (WxH) window; fails when it never does.
expect_picture_2000() {
  local id=$1
  shoot_window_() { window_shot "$id" "$1"; }
  await_shot_2000 30 "window $id" "$2" "$3" shoot_window_
}

# Starts Xorg with the dummy driver and two monitors of 1920 x 1080 side by side (RandR outputs DUMMY0 and
# DUMMY1), the set-up that SDL and window managers read as two monitors (dummy_xorg_start, ../xvfb_lib.sh).
start_two_monitors() {
  dummy_xorg_start 3840 1080 65536
  xrandr --addmode DUMMY1 1920x1080 &&
    xrandr --output DUMMY0 --mode 1920x1080 --pos 0x0 --output DUMMY1 --mode 1920x1080 --pos 1920x0 ||
    fail "xrandr could not set up two monitors"
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || fail "not two monitors: $(xrandr --listmonitors)"
}
