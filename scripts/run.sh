#!/usr/bin/env bash
# Builds aniedit (installing what is missing first) and starts it in the
# picture folder (scripts/picture_folder.sh: "aniedit" in the desktop's
# picture folder, else ~/aniedit, never inside a source tree), made at the
# first start with the sample pictures copied in; a file already there is
# never overwritten. Nothing is written into the source tree but the build.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t chosen < <(bash scripts/picture_folder.sh)
[ ${#chosen[@]} -gt 0 ] || { echo "aniedit: name a folder outside the source tree" >&2; exit 1; }
folder=${chosen[0]}
note=""
[ ${#chosen[@]} -gt 1 ] && note=" (${chosen[*]:1}: in a source tree of aniedit)"
[ -d "$folder" ] || note="$note (made now, with the sample pictures)"
echo "aniedit works in $folder$note"
mkdir -p "$folder"
for f in data/*.ani; do
  name=$(basename "$f")
  # A file of the same name in another case is the user's too.
  ls -A "$folder" | grep -qixF "$name" || cp "$f" "$folder/"
done
bash scripts/deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DANIEDIT_TESTS=OFF -DANIEDIT_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target aniedit
exec build/release/aniedit "$folder"
