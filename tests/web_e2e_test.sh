#!/usr/bin/env bash
# End-to-end test of the editor's web page in headless chromium (Playwright,
# tests/web/web_test.mjs): paints, saves, reloads and loads in the browser,
# and compares the screen with the native aniedit-replay's of BUILD_DIR.
#
# Usage: tests/web_e2e_test.sh [BUILD_DIR]
# The web build (scripts/web.sh builds it) is taken from ANIEDIT_WEB_DIR, by
# default build/web/web of the source tree. Without it, chromium, node or
# web/node_modules (npm ci in web/) the test is skipped (status 77), except when CI is
# "true" and ANIEDIT_WEB_EXPECTED is 1, where they must be there.
set -u

source "$(dirname "$0")/web/requirements.sh"
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || skip "chromium not found"
[ -d "$src/web/node_modules/playwright-core" ] || skip "playwright-core not installed in web/"

replay=()
if [ -n "${1:-}" ] && [ -x "$1/aniedit-replay" ]; then
  replay=(--replay "$(cd "$1" && pwd)/aniedit-replay")
fi
# The browser's profile and caches, and the native replays' state, stay in
# a folder of the test's own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$src/tests/support/shell_test.sh"
own_folders "$work"
# The browser names downloaded files in the encoding of its locale: in a
# UTF-8 one whatever the machine's is, so that "BäR.ANI" keeps its name.
export LC_ALL=C.UTF-8
node "$src/tests/web/web_test.mjs" --web "$web_dir" --browser "$browser" ${replay[@]+"${replay[@]}"}
