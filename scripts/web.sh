#!/usr/bin/env bash
# Builds the editor's web page with Debian's emscripten (installing it if it
# is missing) and serves it on http://127.0.0.1:PORT/ (default 8000).
# Usage: scripts/web.sh [PORT]      build and serve
#        scripts/web.sh --build     only build (into build/web/web)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcmake >/dev/null; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Install emscripten as root: apt-get install emscripten" >&2; exit 1; }
    as_root=(sudo)
  fi
  echo "Installing Debian's emscripten with apt-get${as_root:+ through sudo}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends emscripten
fi

# Debian's emscripten runs its JavaScript tools with node, which finds their
# modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web -j"$(nproc)" --target aniedit-web
[ "${1:-}" = --build ] && exit 0

port=${1:-8000}
echo "aniedit is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 -d build/web/web "$port"
