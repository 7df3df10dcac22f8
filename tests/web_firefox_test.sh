#!/usr/bin/env bash
# The idle web page in Firefox (tests/web/firefox_idle.mjs, through WebDriver
# BiDi): no audio graph between tones, no more CPU or wake-ups than a blank
# page.
#
# Usage: tests/web_firefox_test.sh [BUILD_DIR]
# The web build is taken from ANIEDIT_WEB_DIR, by default build/web/web of
# the source tree. Without it, firefox-esr or node the test is skipped
# (status 77), except when CI is "true" and ANIEDIT_WEB_EXPECTED is 1.
set -u

source "$(dirname "$0")/web/requirements.sh"
browser=$(command -v firefox-esr || true)
[ -n "$browser" ] || skip "firefox-esr not found"
[ -d /proc/self/task ] || skip "no /proc to measure the browser's processes"

# The WebSocket client of Node.js 20 is behind a flag; later ones have it anyway.
flags=()
node --experimental-websocket -e '' 2>/dev/null && flags=(--experimental-websocket)
exec node "${flags[@]}" "$src/tests/web/firefox_idle.mjs" --web "$web_dir" --browser "$browser"
