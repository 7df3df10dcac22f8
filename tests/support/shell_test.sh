# tests/support/shell_test.sh: what the shell tests share (source it).
# require_tools skips the test (status 77, which ctest counts as skipped)
# when a tool is missing, except under CI, where that fails it; fail notes a
# failure and the test goes on; finish ends with PASS or status 1.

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
