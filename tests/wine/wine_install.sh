#!/usr/bin/env bash
# wine_install.sh — zerod-setup.exe /S into a fresh prefix: zerod.scr and its six pictures land in the system
# folder, the user's saver is Zerod and on (the saver chosen before, and whether one was on, are kept), and
# Add/Remove Programs lists it; the saver the registry names, started from the system folder as Windows starts
# it, runs with no box and a key ends it; the uninstaller, silent too, gives the previous saver and its switch
# back and leaves no file and no registry entry of Zerod's.
# ZEROD (zerod.scr), ZEROD_SETUP (zerod-setup.exe), ZEROD_SOURCE_DIR, ZEROD_WINE_TEMPLATE set.
source "$(dirname "$0")/wine_lib.sh"
: "${ZEROD:?ZEROD must name zerod.scr}"
: "${ZEROD_SETUP:?ZEROD_SETUP must name zerod-setup.exe}"
start_watchdog 200
start_wine_display
drive="$WINEPREFIX/drive_c"
system="$drive/windows/system32"
desktop='HKCU\Control Panel\Desktop'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zerod'

# The value $2 of registry key $1, empty when there is none.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
# Every file of the prefix's drive C: but Wine's own scratch folders.
files_of_drive() {
  (cd "$drive" && find . -path ./users -prune -o -print | sort)
}

wine reg add "$desktop" /v SCRNSAVE.EXE /d 'C:\windows\system32\scrnsave.scr' /f >/dev/null 2>&1 &&
  wine reg add "$desktop" /v ScreenSaveActive /d 0 /f >/dev/null 2>&1 || fail "could not choose a previous saver"
wineserver -w
before=$(files_of_drive)

wine "$ZEROD_SETUP" /S >"$WINE_TMP/setup.log" 2>&1 || fail "zerod-setup.exe /S failed: $(cat "$WINE_TMP/setup.log")"
wineserver -w
cmp -s "$ZEROD" "$system/zerod.scr" || fail "the system folder holds no zerod.scr as built"
for picture in Island1.jpg Island2.jpg Island3.jpg Island4.jpg Island5.jpg Zuvivir.jpg; do
  cmp -s "$ZEROD_SOURCE_DIR/Screenshots/$picture" "$system/Screenshots/$picture" || fail "Screenshots\\$picture not installed"
done
saver=$(reg_value "$desktop" SCRNSAVE.EXE)
[ "$saver" = 'C:\windows\system32\zerod.scr' ] || fail "SCRNSAVE.EXE is \"$saver\""
[ "$(reg_value "$desktop" ScreenSaveActive)" = 1 ] || fail "the screen saver is not made active"
[ "$(reg_value "$uninstall" DisplayName)" = "Zerod Screen Saver" ] || fail "Add/Remove Programs does not list Zerod"
remover=$(reg_value "$uninstall" QuietUninstallString)
[ -n "$remover" ] || fail "no silent uninstall command registered"
echo "installed: zerod.scr and Screenshots\\ in C:\\windows\\system32, SCRNSAVE.EXE=$saver, uninstaller: $remover"

# As Windows starts the saver the registry names: from the system folder, with /s.
start_program_in 'C:\windows\system32' "$saver" /s
await_shown_without_box 30
sleep 0.5
xdotool key a
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after a key, expected 0"
echo "the installed saver ran from the system folder with no box; a key ended it with code 0"

# The registered command, as Add/Remove Programs runs it; the uninstaller finishes in a copy of itself.
eval "wine $(sed 's/\\/\\\\/g' <<<"$remover")" >"$WINE_TMP/uninstall.log" 2>&1 || fail "the uninstaller failed: $(cat "$WINE_TMP/uninstall.log")"
wineserver -w
[ "$(reg_value "$desktop" SCRNSAVE.EXE)" = 'C:\windows\system32\scrnsave.scr' ] ||
  fail "after uninstalling, SCRNSAVE.EXE is \"$(reg_value "$desktop" SCRNSAVE.EXE)\", not the previous saver"
[ "$(reg_value "$desktop" ScreenSaveActive)" = 0 ] ||
  fail "after uninstalling, ScreenSaveActive is \"$(reg_value "$desktop" ScreenSaveActive)\", not the 0 it was"
[ -z "$(reg_value "$uninstall" DisplayName)" ] || fail "Add/Remove Programs still lists Zerod"
after=$(files_of_drive)
[ "$before" = "$after" ] || fail "the uninstaller left files: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head)"
if grep -il zerod "$WINEPREFIX"/*.reg >/dev/null; then
  fail "the registry still names Zerod: $(grep -ih zerod "$WINEPREFIX"/*.reg | head -n 5)"
fi
echo "uninstalled: the previous saver chosen again, no file and no registry entry of Zerod's left"
