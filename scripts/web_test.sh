#!/usr/bin/env bash
# Installs what the browser tests of the web page need (emscripten, chromium,
# firefox-esr, node, npm and playwright-core as locked in
# web/package-lock.json), builds the page and runs tests/web_e2e_test.sh and
# tests/web_firefox_test.sh, which then must not skip. With a
# native build directory its aniedit-replay checks that the page's screens
# equal the desktop program's.
# Usage: scripts/web_test.sh [BUILD_DIR]
#        scripts/web_test.sh --prepare   (install and build only: the test
#        command's ctest then runs the browser test)
set -euo pipefail
cd "$(dirname "$0")/.."
prepare_only=false
if [ "${1:-}" = --prepare ]; then
  prepare_only=true
  shift
fi

bash scripts/deps.sh webtest
[ -d web/node_modules/playwright-core ] || (cd web && npm ci --no-audit --no-fund)

bash scripts/web.sh --build
$prepare_only && exit 0
export CI=true ANIEDIT_WEB_EXPECTED=1 ANIEDIT_WEB_DIR="$PWD/build/web/web"
bash tests/web_e2e_test.sh "${1:-}"
bash tests/web_firefox_test.sh
