// platform/common/state_folder.cpp: the state folder of the XDG base
// directories, kept private to the user.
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

std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

std::string state_folder() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  // Relative paths are to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/aniedit";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return "";
  return std::string(home) + "/.local/state/aniedit";
}

std::string working_folder() {
  std::string cwd(4096, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return "";
  cwd.resize(cwd.find('\0'));
  return cwd;
}

int make_private_folder(const std::string& path) {
  for (std::size_t slash = 1; slash != std::string::npos;) {
    slash = path.find('/', slash + 1);
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  // The folder itself is never a link: whoever may change the link could
  // read and replace what the editor keeps there.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (st.st_uid != ::geteuid()) return EPERM;
  if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) return errno;
  return 0;
}

std::string escaped_path(const std::string& path) {
  std::string name;
  for (char c : path) {
    if (c == '%')
      name += "%25";
    else if (c == '/')
      name += "%2F";
    else
      name += c;
  }
  if (name.size() > MaxNameBytes) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(path)));
    name = name.substr(name.size() - KeptEndBytes) + "-" + hash;
  }
  return name;
}

}  // namespace platform
