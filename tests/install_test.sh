#!/usr/bin/env bash
# `cmake --install` of BUILD_DIR into a new prefix: every file in its place,
# the installed aniedit-replay run from another folder finds the sample
# pictures in the installed data folder (and without them says where it
# looked and exits 1), the desktop entry and the AppStream metadata
# validate, every manual page renders without a warning, and the icons are
# what tools/make_icons.sh makes of the icon's picture.
# Usage: tests/install_test.sh BUILD_DIR
# Without desktop-file-validate, appstreamcli or man the test is skipped
# (status 77), except under CI, where they must be installed.
set -u
build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/tests/support/shell_test.sh"
require_tools "bash scripts/deps.sh test installs them" desktop-file-validate appstreamcli man
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own_folders "$work"

prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
files=(bin/aniedit-replay bin/anitool share/man/man1/aniedit-replay.1.gz share/man/man1/anitool.1.gz
  share/doc/aniedit/copyright share/doc/aniedit/changelog.gz)
for f in gehen2 gehen3 opa1 opa2; do files+=("share/aniedit/$f.ani"); done
if [ -x "$build_dir/aniedit" ]; then
  files+=(bin/aniedit share/man/man1/aniedit.1.gz share/applications/aniedit.desktop
    share/metainfo/aniedit.metainfo.xml)
  for size in 16 32 48 64 128 256; do files+=("share/icons/hicolor/${size}x$size/apps/aniedit.png"); done
fi
for f in "${files[@]}"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

# From a folder without sample pictures, past the intro into the editor.
mkdir "$work/elsewhere"
printf 'key SPACE\nwait 2.5\nkey SPACE\nwait 1\ndump screen.raw\n' >"$work/script.txt"
(cd "$work/elsewhere" && "$prefix/bin/aniedit-replay" "$work/script.txt") >"$work/out" 2>&1 ||
  fail "installed aniedit-replay: $(cat "$work/out")"
grep -q "program ended" "$work/out" && fail "installed aniedit-replay ended early: $(cat "$work/out")"
[ "$(stat -c %s "$work/elsewhere/screen.raw" 2>/dev/null)" = 307200 ] || fail "no screen dump"

# The program alone, without a data folder: status 1 and where it looked
# (unless a data folder of an installation elsewhere is found instead).
mkdir -p "$work/alone/bin"
cp "$prefix/bin/aniedit-replay" "$work/alone/bin/"
code=0
(cd "$work/elsewhere" && "$work/alone/bin/aniedit-replay" "$work/script.txt") >"$work/out" 2>&1 ||
  code=$?
if grep -q "looked for" "$work/out"; then
  [ $code = 1 ] || fail "missing samples: status $code, expected 1"
  for place in "$work/elsewhere/gehen2.ani" "$work/alone/share/aniedit/gehen2.ani"; do
    grep -qF "$place" "$work/out" || fail "missing samples: $place is not named: $(cat "$work/out")"
  done
else
  echo "note: sample pictures found outside the test's prefix; the missing case is not tried"
fi

if [ -x "$build_dir/aniedit" ]; then
  desktop-file-validate "$prefix/share/applications/aniedit.desktop" || fail "desktop entry"
  appstreamcli validate --no-net "$prefix/share/metainfo/aniedit.metainfo.xml" >"$work/out" 2>&1 ||
    fail "AppStream metadata: $(cat "$work/out")"
  bash "$src/tools/make_icons.sh" "$prefix/bin/anitool" "$work/icons"
  for size in 16 32 48 64 128 256; do
    cmp -s "$work/icons/aniedit-$size.png" "$prefix/share/icons/hicolor/${size}x$size/apps/aniedit.png" ||
      fail "icon $size differs from what tools/make_icons.sh makes"
  done
fi
for page in "$prefix"/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$(basename "$page") does not render"
done
finish
