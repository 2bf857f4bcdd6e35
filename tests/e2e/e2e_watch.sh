#!/usr/bin/env bash
# e2e_watch.sh — the saver started as a screen-saver host starts it: by a parent that waits for it and tells how
# it ended, in a session of its own, with the probe library loaded into it. Sourced after e2e_lib.sh
# by the scripts about how the saver ends, with SAVER_PROBE (the probe library) set.
: "${SAVER_PROBE:?SAVER_PROBE must name the probe library}"

SAVER_PID=""  # the saver itself; ZEROD_PID is its waiting parent, the leader of its session
trap 'stop_pid "$SAVER_PID"; cleanup' EXIT

# Starts the saver in folder $1 with the remaining arguments. Its waiting parent writes "signal N" or "exit N" to
# $E2E_TMP/status when it ends; its windows destroyed go to $E2E_TMP/probe.log. Extra environment for the saver
# (ZEROD_PROBE_SLOW_OPEN_MS) is passed through. The parent gives the saver the default action for SIGINT, which
# a script's background job would otherwise ignore.
start_watched_in() {
  local dir=$1 i
  shift
  rm -f "$E2E_TMP/status" "$E2E_TMP/saver.pid" "$E2E_TMP/probe.log"
  (cd "$dir" && ZEROD_PROBE_LOG="$E2E_TMP/probe.log" PID_FILE="$E2E_TMP/saver.pid" STATUS_FILE="$E2E_TMP/status" \
    exec setsid perl -e '
      $SIG{INT} = "DEFAULT";
      my $pid = fork() // die "fork: $!";
      if ($pid == 0) {
        $ENV{LD_PRELOAD} = $ENV{SAVER_PROBE};
        $ENV{ASAN_OPTIONS} = ($ENV{ASAN_OPTIONS} // "") . ":verify_asan_link_order=0";
        exec(@ARGV) or exit 127;
      }
      open(my $p, ">", $ENV{PID_FILE}) or die; print $p "$pid\n"; close($p);
      waitpid($pid, 0);
      my $how = ($? & 127) ? "signal " . ($? & 127) : "exit " . ($? >> 8);
      open(my $s, ">", $ENV{STATUS_FILE}) or die; print $s "$how\n"; close($s);
    ' "$ZEROD" "$@") >"$E2E_TMP/zerod.log" 2>&1 &
  ZEROD_PID=$!
  for i in $(seq 100); do
    SAVER_PID=$(cat "$E2E_TMP/saver.pid" 2>/dev/null || true)
    [ -n "$SAVER_PID" ] && return 0
    sleep 0.02
  done
  fail "the saver did not start"
}

# Waits, up to $1 seconds (30 unless given, as wait_exit), until nothing of the saver's session is alive (the saver, its parent, and whatever it
# started; the dead that nobody has reaped yet do not count) and sets ELAPSED_MS; fails when something still is.
wait_ended() {
  local limit=${1:-30} start
  start=$(date +%s%N)
  while [ $((($(date +%s%N) - start) / 1000000)) -lt $((limit * 1000)) ]; do
    if [ "$(ps -o stat= -s "$ZEROD_PID" | grep -v '^Z' | wc -l)" = 0 ]; then
      ELAPSED_MS=$((($(date +%s%N) - start) / 1000000))
      wait "$ZEROD_PID" 2>/dev/null || true
      ZEROD_PID=""
      return 0
    fi
    sleep 0.02
  done
  fail "still running ${limit}s later: $(ps -o pid=,comm= -s "$ZEROD_PID" | tr '\n' ' ')"
}

# Fails unless the saver ended as $1 says ("signal 15", "exit 0"); call after wait_exit.
expect_end() {
  local how
  how=$(cat "$E2E_TMP/status" 2>/dev/null || true)
  [ "$how" = "$1" ] || fail "the saver ended by \"$how\", expected \"$1\""
  SAVER_PID=""
}

# Fails unless the saver destroyed its window itself (its exit sequence ran) before it ended.
expect_window_destroyed() {
  grep -q "^window destroyed$" "$E2E_TMP/probe.log" 2>/dev/null || fail "$1: the saver never destroyed its window"
}

# The saver's resident memory in kB.
saver_rss() {
  awk '/^VmRSS:/ {print $2}' "/proc/$SAVER_PID/status"
}
