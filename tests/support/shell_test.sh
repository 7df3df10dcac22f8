# tests/support/shell_test.sh: what the shell tests share (source it).
# require_tools skips the test (status 77, which ctest counts as skipped)
# when a tool is missing, except under CI, where that fails it; fail notes a
# failure and the test goes on; finish ends with PASS or status 1;
# own_folders keeps what the programs write outside their folder in the
# test's own folder.

status=0

# require_tools HOW_TO_GET_THEM TOOL...
require_tools() {
  local how=$1 missing=""
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  [ -z "$missing" ] && return 0
  if [ -n "${CI:-}" ]; then
    echo "FAIL: missing tools:$missing"
    exit 1
  fi
  echo "SKIP: missing tools:$missing ($how)"
  exit 77
}

fail() {
  echo "FAIL: $*"
  status=1
}

finish() {
  [ $status = 0 ] && echo PASS
  exit $status
}

# own_folders WORK: the programs the test runs keep their home, state,
# configuration and temporary files in WORK, which the test removes, and
# never touch the user's.
own_folders() {
  mkdir -p "$1/home/.config" "$1/state" "$1/tmp"
  export HOME=$1/home XDG_CONFIG_HOME=$1/home/.config XDG_STATE_HOME=$1/state TMPDIR=$1/tmp
}
