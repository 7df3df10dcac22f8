#!/usr/bin/env bash
# Builds aniedit (installing what is missing first) and starts it in the
# picture folder $HOME/aniedit, made at the first start with the sample
# pictures copied in; a sample already there is never overwritten. Nothing
# is written into the source tree but the build.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$HOME/aniedit"
if [ -d "$folder" ]; then
  echo "aniedit works in $folder"
else
  echo "aniedit works in $folder (made now, with the sample pictures)"
fi
mkdir -p "$folder"
for f in data/*.ani; do
  [ -e "$folder/$(basename "$f")" ] || cp "$f" "$folder/"
done
bash scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DANIEDIT_TESTS=OFF -DANIEDIT_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target aniedit
exec build/release/aniedit "$folder"
