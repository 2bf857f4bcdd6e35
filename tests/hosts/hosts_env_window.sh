#!/usr/bin/env bash
# hosts_env_window.sh — the full-screen case: the host names its window in XSCREENSAVER_WINDOW and starts the
# saver with --root. Run from a folder without pictures, and with none beside the program, the six picture errors
# become lines on standard error and the saver runs on; SIGINT ends it, by SIGINT; a host that destroys its window ends it too.
source "$(dirname "$0")/hosts_lib.sh"
start_xvfb
start_host 800 600
before=$(root_children)
mkdir "$HOSTS_TMP/empty" "$HOSTS_TMP/bin"
# A copy of the program apart from its build folder and with no data folder beside it: the pictures are nowhere.
cp "$ZEROD" "$HOSTS_TMP/bin/zerod"
ZEROD=$HOSTS_TMP/bin/zerod

XSCREENSAVER_WINDOW="$HOST_ID" start_zerod_in "$HOSTS_TMP/empty" --root
sleep 1
running || fail "the saver ended by itself"
expect_picture_2000 "$HOST_ID" 800x600 800x600
[ "$(root_children)" = "$before" ] || fail "the saver made a window of its own"
lines=$(grep -c "JPEG :" "$HOSTS_TMP/zerod.err" || true)
[ "$lines" = 6 ] || fail "$lines picture errors on stderr, expected 6"
for name in Island1 Island2 Island3 Island4 Island5 Zuvivir; do
  grep -q "^Error: JPEG : Can't open Screenshots.${name}\.jpg$" "$HOSTS_TMP/zerod.err" ||
    fail "no one-line error for $name"
done
echo "six one-line picture errors on stderr, saver still running"

kill -INT "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 130 ] || fail "exit code $EXIT_CODE after SIGINT, expected 130 (ended by SIGINT)"
echo "SIGINT: ended by SIGINT after $ELAPSED_MS ms"

# The host goes away and takes its window with it, while the X server stays.
XSCREENSAVER_WINDOW="$HOST_ID" start_zerod_in "$ZEROD_SOURCE_DIR" --root
sleep 1.5
running || fail "the saver ended by itself"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true
HOST_PID=""
wait_exit
echo "host window destroyed: the saver ended with code $EXIT_CODE after $ELAPSED_MS ms"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the host's window went, expected 0"
if grep -q "X Error" "$HOSTS_TMP/zerod.err"; then fail "an X error report on stderr"; fi
