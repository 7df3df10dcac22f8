// platform/start_folder.h: the folder a program works in, from its argument.
#pragma once

#include <string>

namespace platform {

// Makes PATH the current directory when it is a folder; when it is a file,
// makes the file's folder current and sets `file` to its name there. False,
// with what is wrong in `error`, when PATH is neither or cannot be entered.
bool enter_start_folder(const std::string& path, std::string& file, std::string& error);

}  // namespace platform
