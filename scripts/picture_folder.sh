#!/usr/bin/env bash
# Prints the picture folder that aniedit works in when it is started without
# a folder or file, as the editor chooses it: "aniedit" in the desktop's
# picture folder (xdg-user-dir PICTURES) when that exists, else ~/aniedit;
# a folder inside a source tree of aniedit is passed over, then
# ~/aniedit-pictures. The folders passed over follow, one a line. Exits 1
# when every one lies in a source tree.
# Usage: scripts/picture_folder.sh
set -euo pipefail

# Whether the folder (it need not exist) or one it lies in holds aniedit's
# CMakeLists.txt.
inside_source_tree() {
  local p
  p=$(realpath -m "$1")
  while :; do
    grep -qs 'project(aniedit ' "$p/CMakeLists.txt" && return 0
    [ "$p" = / ] && return 1
    p=$(dirname "$p")
  done
}

# The desktop's picture folder as xdg-user-dir gives it ($HOME when none
# is set); without xdg-user-dir read from its file the same way.
desktop_pictures() {
  if command -v xdg-user-dir >/dev/null; then
    xdg-user-dir PICTURES
    return
  fi
  local config=${XDG_CONFIG_HOME:-} value=${XDG_PICTURES_DIR:-}
  [ "${config#/}" != "$config" ] || config=$HOME/.config
  local file=$config/user-dirs.dirs
  if [ -f "$file" ]; then
    local line
    line=$(sed -n 's/^[[:space:]]*XDG_PICTURES_DIR="\(\$HOME\(\/[^"]*\)\{0,1\}\|\/[^"]*\)".*/\1/p' "$file" | tail -n 1)
    [ -n "$line" ] && value=${line/#\$HOME/$HOME}
  fi
  echo "${value:-$HOME}"
}

candidates=()
pictures=$(desktop_pictures)
if [ "${pictures#/}" != "$pictures" ] && [ -d "$pictures" ] && ! [ "$pictures" -ef "$HOME" ]; then
  candidates+=("$pictures/aniedit")
fi
candidates+=("$HOME/aniedit" "$HOME/aniedit-pictures")
passed_over=()
for folder in "${candidates[@]}"; do
  if ! inside_source_tree "$folder"; then
    printf '%s\n' "$folder" ${passed_over[@]+"${passed_over[@]}"}
    exit 0
  fi
  passed_over+=("$folder")
done
echo "no picture folder outside a source tree of aniedit" >&2
exit 1
