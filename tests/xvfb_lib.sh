#!/usr/bin/env bash
# xvfb_lib.sh — what the scripts that run the real saver under X share: a private Xvfb on a free display, a
# hard time limit, stopping what they started on every way out, finding and waiting for a window by its name,
# waiting for the saver to end, and the file of a built-in picture. Sourced by e2e_lib.sh, hosts_lib.sh and
# wine_lib.sh with one argument, the script's scratch folder (removed at exit), after they have defined fail()
# and with ZEROD_SOURCE_DIR set.

XVFB_SCRATCH=${1:?xvfb_lib.sh needs the scratch folder}
XVFB_PID=""
ZEROD_PID=""
HOST_PID=""  # a stand-in host window, where a script has one
WATCHDOG_PID=""

# The saver talks to the private X server only, and plays no sound.
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# Stops process $1, also one that a script has stopped (SIGSTOP), which gets the signal once it continues.
stop_pid() {
  if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    kill -CONT "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

cleanup() {
  stop_pid "$ZEROD_PID"
  stop_pid "$HOST_PID"
  stop_pid "$XVFB_PID"
  stop_pid "$WATCHDOG_PID"
  rm -rf "$XVFB_SCRATCH"
}
trap cleanup EXIT

# The hard limit: after $1 seconds the whole script gets SIGTERM, which its own trap turns into an exit (and
# so into cleanup).
start_watchdog() {
  (
    sleep "$1" &
    sleeper=$!
    trap 'kill $sleeper 2>/dev/null; exit 0' TERM
    wait $sleeper && kill -TERM $$ 2>/dev/null
  ) &
  WATCHDOG_PID=$!
}


# Starts Xvfb with the given screen (WIDTHxHEIGHTxDEPTH) and options on a display number that the server picks
# itself (-displayfd), so that tests running at the same time never share a server, and waits until it answers.
# -noreset: by default the server starts afresh whenever its last client leaves, and drops a client whose
# connection it takes in during that pass. A script's clients come and go one after another (the probe below,
# each xdotool, a saver that ends and the next one), so a new client often arrives just as the last one leaves;
# on a busy machine the server takes both in one pass and the newcomer fails to open the display.
xvfb_start() {
  local screen=$1 n="" i
  shift
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$XVFB_SCRATCH/display" \
    >"$XVFB_SCRATCH/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 200); do
    n=$(tr -dc '0-9' <"$XVFB_SCRATCH/display" 2>/dev/null || true)
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$XVFB_SCRATCH/xvfb.log")"
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xvfb chose no display"
  export DISPLAY=":$n"
  for i in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && return 0
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$XVFB_SCRATCH/xvfb.log")"
    sleep 0.05
  done
  fail "Xvfb did not answer on $DISPLAY"
}

# Starts Xorg with the dummy driver and a screen of $1 x $2 pixels ($3 KiB of video memory), on a display the
# server picks itself; it takes no input devices of the machine and leaves the consoles alone. The caller lays
# out its monitors with xrandr (RandR outputs DUMMY0, DUMMY1 ...). Ends the script as skipped (77) with one line
# when this machine cannot run such a server.
dummy_xorg_start() {
  local conf="$XVFB_SCRATCH/xorg.conf" n="" i
  command -v Xorg >/dev/null && [ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
    echo "SKIP: no Xorg with the dummy driver (xserver-xorg-core, xserver-xorg-video-dummy)"; exit 77; }
  cat >"$conf" <<CONF
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam $3
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5-200
  VertRefresh 5-200
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual $1 $2
  EndSubSection
EndSection
CONF
  setsid Xorg -noreset -nolisten tcp -sharevts -novtswitch -config "$conf" -logfile "$XVFB_SCRATCH/xorg.log" \
    -displayfd 3 3>"$XVFB_SCRATCH/display" >"$XVFB_SCRATCH/xorg.out" 2>&1 &
  XVFB_PID=$!
  for i in $(seq 200); do
    n=$(tr -dc '0-9' <"$XVFB_SCRATCH/display" 2>/dev/null || true)
    [ -n "$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { echo "SKIP: Xorg does not start here: $(tail -n 3 "$XVFB_SCRATCH/xorg.out")"; exit 77; }
    sleep 0.05
  done
  [ -n "$n" ] || fail "Xorg chose no display"
  export DISPLAY=":$n"
  for i in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.05
  done
}

running() {
  [ -n "$ZEROD_PID" ] && kill -0 "$ZEROD_PID" 2>/dev/null
}

# The id of the first top-level window whose name is $1, walking the whole tree (SDL's UTF-8 names do not
# match xdotool's name search). Empty when there is none.
find_window() {
  xwininfo -root -children -tree 2>/dev/null | grep -F "\"$1\"" | head -n1 | awk '{print $1}' || true
}

# Waits up to $2 seconds for a window named $1 to be shown (the program has finished loading and takes input)
# and prints its id; fails when the program ends first.
wait_window() {
  local id=""
  for _ in $(seq $(($2 * 20))); do
    id=$(find_window "$1")
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
    running || fail "the program ended before its window named \"$1\" appeared"
    sleep 0.05
  done
  fail "no window named \"$1\" within $2s"
}

# Waits for the saver to end, up to $1 seconds (30 unless given: a ceiling for a saver that never ends, far past
# what a loaded machine or a sanitizer build takes; the scripts that test how soon it ends pass their own limit
# and say so); sets EXIT_CODE and ELAPSED_MS (from the call), or fails, also
# when a saver started in a session of its own (setsid) left anything of that session running. Runs in this
# shell (not in a command substitution), so that it can wait for its own child.
EXIT_CODE=""
ELAPSED_MS=""
wait_exit() {
  local limit=${1:-30} start
  start=$(date +%s%N)
  for _ in $(seq $((limit * 50))); do
    if ! running; then
      EXIT_CODE=0
      wait "$ZEROD_PID" || EXIT_CODE=$?
      ELAPSED_MS=$((($(date +%s%N) - start) / 1000000))
      if pgrep -s "$ZEROD_PID" >/dev/null; then fail "the saver left processes running: $(pgrep -a -s "$ZEROD_PID")"; fi
      ZEROD_PID=""
      return 0
    fi
    sleep 0.02
  done
  fail "the saver was still running ${limit}s later"
}

# The file of resource $1 from the resources' manifest ("id type file").
resource_file() {
  local file
  file=$(awk -v id="$1" '$1 == id { print $3; exit }' "$ZEROD_SOURCE_DIR/resources/manifest" 2>/dev/null || true)
  [ -n "$file" ] || fail "resource $1 is not in resources/manifest"
  echo "$ZEROD_SOURCE_DIR/resources/$file"
}
