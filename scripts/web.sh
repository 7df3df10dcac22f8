#!/usr/bin/env bash
# Builds the editor's web page with Debian's emscripten (installing it if it
# is missing) and serves it on http://127.0.0.1:PORT/ (default 8000).
# Usage: scripts/web.sh [PORT]      build and serve
#        scripts/web.sh --build     only build (into build/web/web)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh web

# Debian's emscripten runs its JavaScript tools with node, which finds their
# modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web -j"$(nproc)" --target aniedit-web
[ "${1:-}" = --build ] && exit 0

port=${1:-8000}
echo "aniedit is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 -d build/web/web "$port"
