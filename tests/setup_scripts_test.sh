#!/usr/bin/env bash
# The set-up scripts where they cannot do their work: scripts/package.sh
# --install run by an ordinary user on a machine without sudo says what to
# run as root instead and exits 1, before it builds anything.
# Usage: tests/setup_scripts_test.sh BUILD_DIR
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
. "$src/tests/support/shell_test.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
own_folders "$work"

# A copy of the script, where an ordinary user may run it, and a PATH of
# the tools it needs besides, without sudo.
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$src/scripts/package.sh" "$work/tree/scripts/"
for tool in bash id dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
chmod -R a+rX "$work"
run=(env PATH="$work/bin" bash "$work/tree/scripts/package.sh" --install)
if [ "$(id -u)" = 0 ]; then
  require_tools "util-linux has it" setpriv
  run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}")
fi

code=0
"${run[@]}" >"$work/out" 2>"$work/err" </dev/null || code=$?
[ "$code" = 1 ] || fail "package.sh --install without sudo: status $code, expected 1: $(cat "$work/err")"
grep -qF "as root run: bash scripts/package.sh --install" "$work/err" ||
  fail "package.sh --install without sudo does not say what to run as root: $(cat "$work/err")"
[ -e "$work/tree/build" ] && fail "package.sh --install without sudo built before refusing"
finish
