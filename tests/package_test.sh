#!/usr/bin/env bash
# The Debian package of BUILD_DIR (cpack -G DEB): it holds the programs, the
# sample pictures, the desktop entry, the icons, the manual pages, the
# AppStream metadata, the copyright file and the changelog under /usr, and
# depends on the libraries the programs link; lintian finds no error and no
# warning in it.
# Usage: tests/package_test.sh BUILD_DIR
# Without cpack, dpkg-deb, dpkg-shlibdeps, file or lintian the test is skipped
# (status 77), except under CI, where they must be installed.
set -u
build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
. "$(dirname "$0")/support/shell_test.sh"
require_tools "bash scripts/deps.sh test installs them" cpack dpkg-deb dpkg-shlibdeps file lintian
if [ ! -x "$build_dir/aniedit" ]; then
  [ -n "${CI:-}" ] && { echo "FAIL: aniedit not built"; exit 1; }
  echo "SKIP: aniedit not built (SDL2 missing)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own_folders "$work"

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/out/aniedit_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no aniedit_*.deb"; exit 1; }

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
expected=(./usr/bin/aniedit ./usr/bin/anitool ./usr/bin/aniedit-replay
  ./usr/share/applications/aniedit.desktop ./usr/share/metainfo/aniedit.metainfo.xml
  ./usr/share/doc/aniedit/copyright ./usr/share/doc/aniedit/changelog.gz)
for p in aniedit anitool aniedit-replay; do expected+=("./usr/share/man/man1/$p.1.gz"); done
for f in gehen2 gehen3 opa1 opa2; do expected+=("./usr/share/aniedit/$f.ani"); done
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x$size/apps/aniedit.png")
done
for f in "${expected[@]}"; do
  grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done
grep -v '^\./usr/' "$work/contents" | grep -vxF './' && fail "files outside /usr"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libpng16-16 libgif7 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = aniedit ] || fail "package name"

# What Debian would reject: errors and warnings (lintian's notes, such as
# its hardening hints for a build without Debian's flags, are shown).
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(grep -v '^running with root' "$work/lintian")"
finish
