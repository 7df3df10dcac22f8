#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/file_system.h"

namespace platform {
namespace {

constexpr int MaxLinks = 40;
constexpr int NameAttempts = 100;
constexpr int RandomLetters = 12;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Random letters for a temporary name, from the system's source of
// randomness where it has one.
std::string random_letters() {
  static constexpr char Letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uint64_t seed =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ seed;
  } catch (...) {
    seed ^= static_cast<std::uint64_t>(::getpid()) << 20;
  }
  std::mt19937_64 random(seed);
  std::string out;
  for (int i = 0; i < RandomLetters; ++i) out += Letters[random() % (sizeof Letters - 1)];
  return out;
}

// The mode open(2) gives a new file, but always readable and writable by
// its owner: the browser's file system reports a umask of 0777.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

}  // namespace

int resolve_links(const std::string& name, std::string& file) {
  file = name;
  for (int i = 0; i < MaxLinks; ++i) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(file.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    link.resize(static_cast<std::size_t>(n));
    file = !link.empty() && link[0] == '/' ? link : folder_of(file) + link;
  }
  return ELOOP;
}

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
  // Without O_NONBLOCK the opening of a FIFO would wait for a writer.
  handle = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return errno;
  struct stat st {};
  int err = ::fstat(handle, &st) != 0 ? errno : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : NotRegularFile;
  if (err != 0) {
    ::close(handle);
    handle = -1;
  }
  return err;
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

int PosixFileSystem::create_temporary(const std::string& target, std::string& temp, int& handle) {
  handle = -1;
  std::string file;
  if (const int err = resolve_links(target, file); err != 0) return err;
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    // A rename would put a file in the place of a directory, FIFO or device.
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : NotRegularFile;
    // The folder's permission would let the rename replace a file that the
    // user may not write: refuse what writing through the name would refuse.
    if (::access(file.c_str(), W_OK) != 0) return errno;
  }
  const std::string folder = folder_of(file);
  for (int i = 0; i < NameAttempts; ++i) {
    temp = folder + TemporaryPrefix + random_letters() + TemporarySuffix;
    // O_EXCL: never an existing file, nor through a link planted at the name.
    handle = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle >= 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int PosixFileSystem::write(int handle, const char* data, std::size_t size) {
  const off_t start = ::lseek(handle, 0, SEEK_CUR);
  while (size > 0) {
    const long n = write_some(handle, data, size);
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

long PosixFileSystem::write_some(int handle, const char* data, std::size_t size) {
  return static_cast<long>(::write(handle, data, size));
}

int PosixFileSystem::take_mode(int handle, const std::string& target) {
  std::string file;
  if (const int err = resolve_links(target, file); err != 0) return err;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return ::fchmod(handle, new_file_mode()) == 0 ? 0 : errno;
  // The group only where the user belongs to it; the file stays the user's.
  [[maybe_unused]] const int kept_group = ::fchown(handle, static_cast<uid_t>(-1), st.st_gid);
  return ::fchmod(handle, st.st_mode & 0777) == 0 ? 0 : errno;
}

int PosixFileSystem::sync(int handle) { return ::fsync(handle) == 0 ? 0 : errno; }

int PosixFileSystem::close(int handle) { return ::close(handle) == 0 ? 0 : errno; }

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  std::string file;
  if (const int err = resolve_links(to, file); err != 0) return err;
  if (std::rename(from.c_str(), file.c_str()) != 0) return errno;
  // Make the new name durable too; a directory that cannot be synced still
  // holds the renamed file.
  const std::string folder = folder_of(file);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
