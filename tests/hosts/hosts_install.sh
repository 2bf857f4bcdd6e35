#!/usr/bin/env bash
# hosts_install.sh — `cmake --install` puts every file in its place under any prefix (XScreenSaver's description
# where its settings tool reads it), writes a valid desktop entry and a manual page for that prefix, and the
# installed launcher, started by a host from another folder, runs the saver with its pictures.
source "$(dirname "$0")/hosts_lib.sh"
: "${ZEROD_BUILD_DIR:?ZEROD_BUILD_DIR must name the build folder}"
# Staged (DESTDIR), as a package build installs: the description for XScreenSaver's settings tool goes to the
# tool's own folder outside the prefix, which must not be written on this machine.
stage="$HOSTS_TMP/stage"
prefix="/opt/z$$ b"
# The saver's own install rules (the build folder's packaging part): the other tools need not be built for them.
DESTDIR=$stage cmake --install "$ZEROD_BUILD_DIR/packaging" --prefix "$prefix" >"$HOSTS_TMP/install.log" 2>&1 ||
  fail "install failed: $(cat "$HOSTS_TMP/install.log")"
installed="$stage$prefix"

for file in bin/zerod libexec/xscreensaver/zerod; do
  [ -x "$installed/$file" ] || fail "$file is not installed as a program"
done
for name in Island1 Island2 Island3 Island4 Island5 Zuvivir; do
  cmp -s "$installed/share/zerod/Screenshots/$name.jpg" "$ZEROD_SOURCE_DIR/Screenshots/$name.jpg" ||
    fail "share/zerod/Screenshots/$name.jpg is missing or differs"
done

# XScreenSaver's settings tool reads /usr/share/xscreensaver/config only.
xml="$stage/usr/share/xscreensaver/config/zerod.xml"
xmllint --noout "$xml" || fail "zerod.xml is not well-formed or not where the settings tool reads"
grep -q '<command arg="--root"/>' "$xml" || fail "zerod.xml has no --root"
grep -q '<file id="images" .*' "$xml" && grep -q 'arg="--images %"' "$xml" || fail "zerod.xml has no picture-folder control"

desktop="$installed/share/applications/screensavers/zerod.desktop"
desktop-file-validate "$desktop" >"$HOSTS_TMP/validate.log" 2>&1 || fail "the desktop entry is invalid: $(cat "$HOSTS_TMP/validate.log")"
# MATE's saver runs programs only from its own folders: the entry names the link to the launcher there.
link="$stage/usr/libexec/xscreensaver/zerod"
[ "$(readlink "$link")" = "$prefix/libexec/xscreensaver/zerod" ] ||
  fail "no link to the launcher where hosts look: $(ls -l "$stage/usr/libexec/xscreensaver" 2>&1)"
grep -qx "Exec=/usr/libexec/xscreensaver/zerod --root" "$desktop" || fail "the desktop entry runs: $(grep Exec "$desktop")"
grep -qx "TryExec=$prefix/bin/zerod" "$desktop" || fail "the desktop entry tries: $(grep TryExec "$desktop")"

# The manual page: clean for groff, with the sections a user looks for, and every installed path whole on one
# line at 80 columns (not hyphenated, not the configured prefix).
page="$installed/share/man/man6/zerod.6"
warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "the manual page has faults: $warnings"
MANWIDTH=80 man -l "$page" >"$HOSTS_TMP/page.txt" 2>/dev/null
for section in SYNOPSIS OPTIONS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
  grep -qx "$section" "$HOSTS_TMP/page.txt" || fail "the manual page has no $section section"
done
for name in DISPLAY XSCREENSAVER_WINDOW SDL_SOUNDFONTS --images --window --help --version; do
  grep -q -- "$name" "$HOSTS_TMP/page.txt" || fail "the manual page does not mention $name"
done
for path in "$prefix/bin/zerod" "$prefix/libexec/xscreensaver/zerod" "$prefix/share/zerod" \
            /usr/share/xscreensaver/config/zerod.xml "$prefix/share/applications/screensavers/zerod.desktop" \
            /usr/libexec/xscreensaver/zerod; do
  grep -qF -- "$path" "$HOSTS_TMP/page.txt" || fail "the manual page at 80 columns does not show $path on one line"
done
if grep -q '‐' "$HOSTS_TMP/page.txt"; then fail "the manual page hyphenates: $(grep '‐' "$HOSTS_TMP/page.txt")"; fi
if grep -q /usr/local "$HOSTS_TMP/page.txt"; then fail "the manual page names /usr/local, not the prefix installed to"; fi
echo "every file in its place under $prefix (staged), the entry valid, the manual page whole at 80 columns"

# A host starts the launcher from its own folder, with the window in XSCREENSAVER_WINDOW.
start_xvfb
start_host 800 600
mkdir "$HOSTS_TMP/elsewhere"
ZEROD=$installed/libexec/xscreensaver/zerod
XSCREENSAVER_WINDOW="$HOST_ID" start_zerod_in "$HOSTS_TMP/elsewhere" --root
sleep 1
running || fail "the installed saver ended by itself"
if grep -q "Can't open" "$HOSTS_TMP/zerod.err"; then fail "the installed saver did not find its pictures"; fi
expect_picture_2000 "$HOST_ID" 800x600 800x600
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "installed launcher from another folder: pictures found, ended by SIGTERM after $ELAPSED_MS ms"

# The installed program itself, started from an empty folder with no launcher: it finds its pictures in its data
# folder (../share/zerod beside bin/zerod), so no box holds its start and the reveal comes on its own screen.
ZEROD=$installed/bin/zerod
start_zerod_in "$HOSTS_TMP/elsewhere" /s
shoot_root() { xwd -root -silent | convert xwd:- "$1"; }
await_shot_2000 30 "the installed program's own screen" 800x600 800x600 shoot_root
if xwininfo -root -tree | grep -q '"Error"'; then fail "a message box came up: $(xwininfo -root -tree | grep '"Error"')"; fi
[ ! -s "$HOSTS_TMP/zerod.err" ] || fail "the installed program, from an empty folder, wrote: $(cat "$HOSTS_TMP/zerod.err")"
kill -TERM "$ZEROD_PID"
wait_exit
[ "$EXIT_CODE" = 143 ] || fail "exit code $EXIT_CODE after SIGTERM, expected 143 (ended by SIGTERM)"
echo "installed bin/zerod from an empty folder: no box, its own pictures"

# A picture missing from every place looked at is still reported, once, and the others are read.
mv "$installed/share/zerod/Screenshots/Island3.jpg" "$HOSTS_TMP/Island3.jpg"
start_zerod_in "$HOSTS_TMP/elsewhere" --window-id "$HOST_ID"
for _ in $(seq 150); do
  [ -s "$HOSTS_TMP/zerod.err" ] && break
  sleep 0.1
done
sleep 1
kill -TERM "$ZEROD_PID"
wait_exit
[ "$(cat "$HOSTS_TMP/zerod.err")" = "Error: JPEG : Can't open Screenshots\\Island3.jpg" ] ||
  fail "one picture missing everywhere: $(cat "$HOSTS_TMP/zerod.err")"
echo "a picture missing everywhere: $(cat "$HOSTS_TMP/zerod.err")"
