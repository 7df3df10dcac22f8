#!/usr/bin/env bash
# Builds the Debian package of aniedit (installing what is missing first)
# as build/package/aniedit_VERSION_ARCH.deb and prints its path.
# Usage: scripts/package.sh [--install]
#   --install: then installs it with apt-get (as root, or through sudo; with
#   neither it says what to run as root and exits 1) and runs each installed
#   program once from an empty folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# Installing needs root: without it and without sudo, say so before building.
as_root=()
if [ "${1:-}" = --install ] && [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Installing the package needs root and there is no sudo; as root run: bash scripts/package.sh --install" >&2
    exit 1
  fi
  as_root=(sudo)
fi
bash scripts/deps.sh package
dir=build/package
# Debian's hardening flags, as a package built by Debian has them. The
# maintainer named in the package: ANIEDIT_MAINTAINER="NAME <ADDRESS>".
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
maintainer=()
[ -n "${ANIEDIT_MAINTAINER:-}" ] && maintainer=(-DANIEDIT_MAINTAINER="$ANIEDIT_MAINTAINER")
cmake -S . -B $dir -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DANIEDIT_TESTS=OFF -DANIEDIT_BENCH=OFF ${maintainer[@]+"${maintainer[@]}"} >/dev/null
cmake --build $dir -j"$(nproc)" --target aniedit anitool aniedit-replay
rm -f $dir/aniedit_*.deb
(cd $dir && cpack -G DEB >/dev/null)
deb=$(ls "$PWD"/$dir/aniedit_*.deb)
echo "$deb"
[ "${1:-}" = --install ] || exit 0

DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --reinstall "$deb" </dev/null

# The installed programs, from a folder without sample pictures: they must
# find theirs in the installed data folder.
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cd "$run"
aniedit --version | head -n 1
anitool check /usr/share/aniedit/*.ani
printf 'key SPACE\nwait 2.5\nkey SPACE\nwait 1\nshot editor.png\n' >script.txt
aniedit-replay script.txt
[ -s editor.png ] || { echo "aniedit-replay wrote no screenshot" >&2; exit 1; }
status=0
env -u DISPLAY -u WAYLAND_DISPLAY aniedit </dev/null 2>err.txt || status=$?
[ "$status" = 1 ] && grep -q 'no display' err.txt ||
  { echo "aniedit without a display: status $status, $(cat err.txt)" >&2; exit 1; }
echo "The installed aniedit, anitool and aniedit-replay run."
