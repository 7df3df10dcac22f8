#!/usr/bin/env bash
# Installs the Debian packages that building and testing aniedit need, if
# any are missing. Usage: scripts/deps.sh [run|test|package|web|webtest|format]
#   run: the editor; test: its tests as well; package: the Debian package;
#   web: the emscripten build of the page; webtest: the page and its browser
#   tests (Chromium and Firefox ESR);
#   format: the format check.
set -euo pipefail

case "${1:-run}" in
  run) packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev) ;;
  test)
    packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev googletest libgtest-dev
      libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool imagemagick openbox x11-utils
      dpkg-dev file lintian desktop-file-utils appstream man-db)
    ;;
  package) packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev dpkg-dev file gzip) ;;
  web) packages=(cmake make emscripten) ;;
  webtest)
    packages=(cmake make emscripten chromium firefox-esr)
    # Node.js and npm may come from elsewhere than Debian.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  format) packages=(clang-format git) ;;
  *) echo "usage: scripts/deps.sh [run|test|package|web|webtest|format]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "aniedit needs these Debian packages: ${missing[*]}; install them as root (no sudo found)." >&2
    exit 1
  fi
  as_root=(sudo)
fi
echo "Installing the missing Debian packages with apt-get${as_root:+ through sudo}: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
