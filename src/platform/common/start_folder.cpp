// platform/common/start_folder.cpp: entering the folder named on the command line.
#include "platform/start_folder.h"

#include <filesystem>
#include <system_error>

namespace platform {

// Makes the folder that path names the current directory, or, when path names a file, the folder
// that holds it, with the file's bare name left in file.
bool enter_start_folder(const std::string& path, std::string& file, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = path + ": no such file or folder";
    return false;
  }
  fs::path folder = path;
  file.clear();
  if (!fs::is_directory(status)) {
    file = folder.filename().string();
    folder = folder.parent_path();
    // A bare name such as "walk.ani" has an empty parent_path, which current_path would refuse.
    if (folder.empty()) folder = ".";
  }
  fs::current_path(folder, ec);
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace platform
