#!/usr/bin/env bash
# hosts_install.sh — `cmake --install` puts every file in its place under any prefix, and the installed launcher,
# started by a host from another folder, runs the saver with its pictures.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
prefix="$HOSTS_TMP/prefix with blank"
# The saver's own install rules (the build folder's packaging part): the other tools need not be built for them.
cmake --install "$ZEROD_BUILD_DIR/packaging" --prefix "$prefix" >"$HOSTS_TMP/install.log" 2>&1 ||
  fail "install failed: $(cat "$HOSTS_TMP/install.log")"

for file in bin/zerod libexec/xscreensaver/zerod; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
for name in Island1 Island2 Island3 Island4 Island5 Zuvivir; do
  cmp -s "$prefix/share/zerod/Screenshots/$name.jpg" "$ZEROD_SOURCE_DIR/Screenshots/$name.jpg" ||
    fail "share/zerod/Screenshots/$name.jpg is missing or differs"
done
xmllint --noout "$prefix/share/xscreensaver/config/zerod.xml" || fail "zerod.xml is not well-formed"
grep -q '<command arg="--root"/>' "$prefix/share/xscreensaver/config/zerod.xml" || fail "zerod.xml has no --root"
desktop="$prefix/share/applications/screensavers/zerod.desktop"
grep -qx "Exec=$prefix/libexec/xscreensaver/zerod --root" "$desktop" || fail "the desktop entry runs: $(grep Exec "$desktop")"
grep -qx "TryExec=$prefix/bin/zerod" "$desktop" || fail "the desktop entry tries: $(grep TryExec "$desktop")"
warnings=$(groff -k -man -Tutf8 -ww -z "$prefix/share/man/man6/zerod.6" 2>&1)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
echo "every file in its place under $prefix"

# A host starts the launcher from its own folder, with the window in XSCREENSAVER_WINDOW.
start_xvfb
start_host 800 600
mkdir "$HOSTS_TMP/elsewhere"
ZEROD=$prefix/libexec/xscreensaver/zerod
XSCREENSAVER_WINDOW="$HOST_ID" start_zerod_in "$HOSTS_TMP/elsewhere" --root
sleep 3
running || fail "the installed saver ended by itself"
if grep -q "Can't open" "$HOSTS_TMP/zerod.err"; then fail "the installed saver did not find its pictures"; fi
expect_picture_2000 "$HOST_ID" 800x600 800x600
kill -TERM "$ZEROD_PID"
wait_exit 2
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "installed launcher from another folder: pictures found, ended by SIGTERM after $ELAPSED_MS ms"
