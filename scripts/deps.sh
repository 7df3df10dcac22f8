#!/usr/bin/env bash
# Installs the Debian packages that building and testing aniedit need, if
# any are missing. Usage: scripts/deps.sh [run|test]
set -euo pipefail

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgif-dev)
if [ "${1:-run}" = test ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool imagemagick)
fi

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
