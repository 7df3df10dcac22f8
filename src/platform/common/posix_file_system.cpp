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
  const off_t start = ::lseek(handle, 0, SEEK_CUR);
  while (size > 0) {
    ssize_t n = ::write(handle, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      // A part of the data may have reached the file (a disk that filled up
      // half-way): cut it off again, so that a retry repeats the whole call.
      if (start >= 0 && ::ftruncate(handle, start) == 0) ::lseek(handle, start, SEEK_SET);
      return err;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int PosixFileSystem::sync(int handle) { return ::fsync(handle) == 0 ? 0 : errno; }

int PosixFileSystem::close(int handle) { return ::close(handle) == 0 ? 0 : errno; }

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return errno;
  // Make the new name durable too; a directory that cannot be synced still
  // holds the renamed file.
  const std::size_t slash = to.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : to.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return 0;
}

int PosixFileSystem::remove(const std::string& name) {
  return ::unlink(name.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
