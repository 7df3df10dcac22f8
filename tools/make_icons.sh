#!/usr/bin/env bash
# Makes the program's icon in the sizes of the hicolor theme from its
# 16 x 16 picture (data/desktop/aniedit-icon.txt), every pixel a square of
# one colour: data/desktop/icons/aniedit-SIZE.png, colour 0 transparent.
# Usage: tools/make_icons.sh ANITOOL [OUT_DIR]
set -euo pipefail
anitool=${1:?usage: $0 ANITOOL [OUT_DIR]}
here=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$here/data/desktop/icons}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$anitool" pack "$here/data/desktop/aniedit-icon.txt" "$scratch/icon.ani"
for size in 16 32 48 64 128 256; do
  "$anitool" png "$scratch/icon.ani" "$out/aniedit-$size.png" --slot 1 --scale $((size / 16)) --transparent
done
