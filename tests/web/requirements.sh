# tests/web/requirements.sh, sourced by the browser tests: the web build's
# folder (ANIEDIT_WEB_DIR, by default build/web/web of the source tree) in
# web_dir, and skip REASON, which skips the test (status 77), except when CI
# is "true" and ANIEDIT_WEB_EXPECTED is 1, where what it needs must be there.
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web_dir=${ANIEDIT_WEB_DIR:-$src/build/web/web}

skip() {
  if [ "${CI:-}" = true ] && [ "${ANIEDIT_WEB_EXPECTED:-}" = 1 ]; then
    echo "FAIL: $*"
    exit 1
  fi
  echo "SKIP: $* (scripts/web_test.sh installs and builds what the test needs)"
  exit 77
}

[ -f "$web_dir/aniedit.wasm" ] || skip "no web build in $web_dir"
command -v node >/dev/null 2>&1 || skip "node not found"
