#!/usr/bin/env bash
# The command line of every program: --help and --version on standard output
# with status 0, a wrong option or argument with the usage on standard error
# and status 2; and the windowed editor without a display: one line naming
# the cause and what to do, status 1, at once.
# Usage: tests/programs_test.sh BUILD_DIR
set -u
build_dir=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
. "$(dirname "$0")/support/shell_test.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own_folders "$work"

# Runs PROGRAM ARGS..., expecting STATUS and a piece of standard output or
# standard error; "-" expects that stream empty.
expect() {
  local want=$1 out_has=$2 err_has=$3
  shift 3
  local got=0
  (cd "$work" && timeout 20 "$@") >"$work/out" 2>"$work/err" </dev/null || got=$?
  local what="${*#"$build_dir"/}"
  [ "$got" = "$want" ] || fail "$what: status $got, expected $want; $(head -c 300 "$work/err")"
  for stream in out err; do
    local has=$out_has
    [ $stream = err ] && has=$err_has
    if [ "$has" = - ]; then
      [ -s "$work/$stream" ] && fail "$what: std$stream not empty: $(head -c 300 "$work/$stream")"
    elif ! grep -qF -- "$has" "$work/$stream"; then
      fail "$what: std$stream lacks \"$has\": $(head -c 300 "$work/$stream")"
    fi
  done
}

programs=(aniedit-replay anitool)
[ -x "$build_dir/aniedit" ] && programs+=(aniedit)
for p in "${programs[@]}"; do
  exe=$build_dir/$p
  expect 0 "usage: $p" - "$exe" --help
  expect 0 "usage: $p" - "$exe" -h
  expect 0 "$p 1." - "$exe" --version
  expect 0 "GPL-2.0-or-later" - "$exe" --version
  expect 2 - "$p: unknown option --bogus" "$exe" --bogus
  expect 2 - "usage: $p" "$exe" --bogus
done
expect 2 - "too many arguments" "$build_dir/aniedit-replay" a.txt b.txt
expect 2 - "usage: anitool" "$build_dir/anitool"

if [ -x "$build_dir/aniedit" ]; then
  # Nothing of a desktop session, as in a console or over SSH; or a session
  # whose X server is gone; or only SDL's invisible drivers.
  aniedit=$build_dir/aniedit
  hint="start aniedit in a desktop session"
  expect 1 - "$hint" env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR= "$aniedit"
  expect 1 - "$hint" env -u WAYLAND_DISPLAY DISPLAY=:9999 "$aniedit"
  expect 1 - "$hint" env SDL_VIDEODRIVER=offscreen "$aniedit"
  expect 1 - "$hint" env SDL_VIDEODRIVER=dummy "$aniedit"
  # One line, without the libraries' own complaints.
  expect 1 - "aniedit: no display found" env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR= "$aniedit"
  [ "$(grep -c . "$work/err")" = 1 ] || fail "more than one line: $(cat "$work/err")"
  expect 1 - "nowhere.ani: no such file or folder" "$aniedit" nowhere.ani
fi
finish
