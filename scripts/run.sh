#!/usr/bin/env bash
# Builds aniedit (installing what is missing first) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DANIEDIT_TESTS=OFF -DANIEDIT_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target aniedit
exec build/release/aniedit
