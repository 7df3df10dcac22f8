// app/picture_folder.cpp: filling the picture folder with the samples.
#include "app/picture_folder.h"

#include <cerrno>
#include <cstring>

#include "animation/intro.h"
#include "files/file_ops.h"
#include "platform/file_system.h"

namespace app {

bool copy_missing_samples(platform::FileSystem& fs, std::vector<std::string>& copied,
                          std::string& error) {
  copied.clear();
  std::vector<std::string> present;
  if (const int code = fs.list(present); code != 0) {
    error = std::string("the folder cannot be listed: ") + std::strerror(code);
    return false;
  }
  for (const char* name : animation::SampleFiles) {
    bool there = false;
    for (const std::string& p : present) there = there || files::same_name(p, name);
    if (there) continue;
    // The first place is the current folder itself.
    const std::vector<std::string> places = animation::sample_file_places(fs, name);
    std::string bytes;
    int code = ENOENT;
    for (std::size_t i = 1; i < places.size() && code != 0; ++i)
      code = files::read_file_quietly(fs, places[i], bytes);
    // A sample found nowhere is the intro's to report.
    if (code != 0) continue;
    code = files::replace_file_quietly(fs, name, bytes);
    if (code != 0) {
      error = std::string(name) + ": " + std::strerror(code);
      return false;
    }
    copied.emplace_back(name);
  }
  return true;
}

}  // namespace app
