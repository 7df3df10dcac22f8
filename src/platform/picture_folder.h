// platform/picture_folder.h: the folder the editor works in when the
// command line names none.
#pragma once

#include <string>

namespace platform {

// The name of the folder that holds the pictures beside the user's other
// pictures: "aniedit" in the desktop's picture folder (XDG_PICTURES_DIR of
// ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs, else of the
// environment, as xdg-user-dir reads it) when that folder exists, else
// $HOME/aniedit. A candidate inside a source tree of aniedit is passed
// over, so that the pictures never end up in a checkout (where a clean of
// the tree would delete them): then $HOME/aniedit-pictures. `passed_over`
// receives the candidates passed over ("" for none). "" when there is no
// absolute HOME or every candidate lies in a source tree.
std::string choose_picture_folder(std::string& passed_over);

// Whether PATH, or a folder it lies in, holds the CMakeLists.txt of this
// project (a source tree or a git work tree of it). PATH need not exist.
bool inside_source_tree(const std::string& path);

// Makes the folder and every missing folder above it.
bool make_folder(const std::string& path, std::string& error);

}  // namespace platform
