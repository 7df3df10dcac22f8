// platform/common/state_folder.cpp: the state folder of the XDG base
// directories, and the recovery copy's name in it.
#include "platform/state_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

// Longer escaped names keep their end and get a hash of the whole path.
constexpr std::size_t MaxNameBytes = 200;
constexpr std::size_t KeptEndBytes = 150;

std::string state_home() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  // Relative paths are to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + "/.local/state";
}

// Makes every directory of the path that is missing, private to the user.
bool make_directories(const std::string& path) {
  for (std::size_t slash = 1; slash != std::string::npos;) {
    slash = path.find('/', slash + 1);
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string escaped(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%')
      out += "%25";
    else if (c == '/')
      out += "%2F";
    else
      out += c;
  }
  return out;
}

std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

std::string recovery_file_for_working_folder() {
  const std::string home = state_home();
  if (home.empty()) return "";
  std::string cwd(4096, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return "";
  cwd.resize(cwd.find('\0'));
  const std::string dir = home + "/aniedit/recovery";
  if (!make_directories(dir)) return "";
  std::string name = escaped(cwd);
  if (name.size() > MaxNameBytes) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(cwd)));
    name = name.substr(name.size() - KeptEndBytes) + "-" + hash;
  }
  return dir + "/" + name + ".ani";
}

}  // namespace platform
