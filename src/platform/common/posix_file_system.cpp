#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/file_system.h"

namespace platform {

int PosixFileSystem::list(std::vector<std::string>& names) {
  names.clear();
  DIR* dir = opendir(".");
  if (dir == nullptr) return errno;
  while (dirent* entry = readdir(dir)) {
    struct stat st {};
    if (stat(entry->d_name, &st) == 0 && S_ISREG(st.st_mode)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return 0;
}

int PosixFileSystem::open_read(const std::string& name, int& handle) {
  handle = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  return handle < 0 ? errno : 0;
}

int PosixFileSystem::read(int handle, char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(handle, buffer, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int PosixFileSystem::create(const std::string& name, int& handle) {
  handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return handle < 0 ? errno : 0;
}

int PosixFileSystem::write(int handle, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(handle, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int PosixFileSystem::sync(int handle) { return ::fsync(handle) == 0 ? 0 : errno; }

int PosixFileSystem::close(int handle) { return ::close(handle) == 0 ? 0 : errno; }

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& name) {
  return ::unlink(name.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
