#!/usr/bin/env bash
# deps.sh — installs the Debian packages that Zerod needs and the machine lacks; does nothing when all are there.
# Usage: scripts/deps.sh run|test|windows|ci|bench   (windows: the MinGW-w64 build of zerod.scr and its tests
# under Wine; bench: what bench/measured_run.sh compares the saver with; never CI)
set -euo pipefail

run_pkgs=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-mixer-dev libjpeg62-turbo-dev libpng-dev libwebp-dev
          libx11-dev libx11-xcb-dev libxcb1-dev libxcb-shm0-dev libxrandr-dev libwayland-dev timgm6mb-soundfont)
test_pkgs=("${run_pkgs[@]}" libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool libxtst-dev xfonts-base x11-utils
           x11-apps imagemagick libjpeg-turbo-progs desktop-file-utils libxml2-utils groff-base man-db
           x11-xserver-utils xserver-xorg-core xserver-xorg-video-dummy openbox xscreensaver
           mate-screensaver dbus-daemon libglib2.0-bin dconf-gsettings-backend sway grim wtype weston)
# The Windows build: the cross compiler, windres and friends, Wine, GoogleTest's sources, dpkg-source for
# libjpeg-turbo's source package, libpng for the icon converter, and Xvfb with its probes for the tests; Xorg's
# dummy driver with xrandr and xsetroot for the tests of real display modes and two monitors; nsis (makensis) and
# zip for the installer and the zip.
windows_pkgs=(cmake ninja-build g++ pkg-config libpng-dev g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64
              googletest dpkg-dev xvfb xdotool x11-utils imagemagick xserver-xorg-core xserver-xorg-video-dummy
              x11-xserver-utils nsis zip)
# CI also lists the checkout's files with git and checks that the saver starts no session bus where Debian's
# dbus-x11 (which most desktops bring) would autolaunch one.
ci_pkgs=("${test_pkgs[@]}" "${windows_pkgs[@]}" clang libclang-rt-14-dev clang-format git dbus-x11)
# XScreenSaver's attraction and decayscreen (in xscreensaver-data-extra, which brings xscreensaver-data), and
# the X library the measured runs' small clients are built with, strace for their system calls.
bench_pkgs=("${test_pkgs[@]}" xscreensaver-data xscreensaver-data-extra libx11-dev valgrind strace)

case "${1:-run}" in
  run) want=("${run_pkgs[@]}") ;;
  test) want=("${test_pkgs[@]}") ;;
  windows) want=("${windows_pkgs[@]}") ;;
  ci) want=("${ci_pkgs[@]}") ;;
  bench) want=("${bench_pkgs[@]}") ;;
  *) echo "usage: $0 run|test|windows|ci|bench" >&2; exit 2 ;;
esac

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Zerod needs these Debian packages: ${missing[*]} (run as root)" >&2; exit 1; }
  sudo=(sudo)
fi
echo "Installing ${missing[*]} ..."
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq >/dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
