// platform/common/posix_file_system.cpp: the file system of the process.
//
// A file is replaced by renaming a complete new version over it, or, where
// a rename would lose something, written in place: when the user may write
// the file but not its folder, when the file has further hard links, and
// when it belongs to another user and the user may not give a new file that
// owner. Before a file is written in place a complete copy of its old bytes
// is written to STATE/backup and synced; the copy goes when the new bytes
// are synced, and is written back when the write is given up.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/file_system.h"
#include "platform/state_folder.h"

namespace platform {
namespace {

constexpr int MaxLinks = 40;
constexpr int RandomLetters = 12;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The mode open(2) gives a new file, but always readable and writable by
// its owner: the browser's file system reports a umask of 0777.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

// Whether the kernel would follow the link at `link` (fs.protected_symlinks):
// not one in a sticky folder that anybody may write, unless the link is the
// user's own or belongs to the folder's owner.
bool may_follow(const std::string& link, const struct stat& st) {
  const std::string folder = folder_of(link);
  struct stat dir {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return false;
  const bool sticky_open = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
  return !sticky_open || st.st_uid == ::geteuid() || st.st_uid == dir.st_uid;
}

int copy_bytes(int from, int to, off_t& size) {
  char buffer[64 * 1024];
  size = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer, sizeof buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w =
          ::pwrite(to, buffer + done, static_cast<std::size_t>(n - done), size + done);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      done += w;
    }
    size += n;
  }
}

#ifndef __EMSCRIPTEN__
constexpr const char* AclAccess = "system.posix_acl_access";

// Mode bits of the group class under an access ACL: the owning group's own
// entry limited by the mask (the mode shows the mask instead).
mode_t owning_group_bits(const std::string& acl, mode_t mode) {
  constexpr std::uint16_t GroupObj = 0x04, Mask = 0x10;
  int group = -1, mask = 7;
  for (std::size_t at = 4; at + 8 <= acl.size(); at += 8) {
    const auto tag = static_cast<std::uint16_t>(static_cast<unsigned char>(acl[at]) |
                                                static_cast<unsigned char>(acl[at + 1]) << 8);
    const int perm = static_cast<unsigned char>(acl[at + 2]) & 7;
    if (tag == GroupObj) group = perm;
    if (tag == Mask) mask = perm;
  }
  const mode_t bits = group < 0 ? (mode >> 3) & 7 : static_cast<mode_t>(group & mask);
  return (mode & ~static_cast<mode_t>(070)) | bits << 3;
}

// Gives the new file the extended attributes of the old one, the access ACL
// among them: 0, or ENOTSUP when the ACL could not be given.
int copy_attributes(const std::string& file, int handle, mode_t mode) {
  std::string names(4096, '\0');
  const ssize_t n = ::listxattr(file.c_str(), names.data(), names.size());
  if (n <= 0) return 0;
  names.resize(static_cast<std::size_t>(n));
  int acl_lost = 0;
  for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
    const std::string name = names.c_str() + at;
    if (name.empty()) break;
    std::string value(64 * 1024, '\0');
    const ssize_t size = ::getxattr(file.c_str(), name.c_str(), value.data(), value.size());
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    if (::fsetxattr(handle, name.c_str(), value.data(), value.size(), 0) == 0) continue;
    if (name == AclAccess) {
      // Without the ACL the group class keeps no more than the owning group
      // had: never the mask's rights.
      ::fchmod(handle, owning_group_bits(value, mode));
      acl_lost = ENOTSUP;
    }
  }
  return acl_lost;
}
#endif

}  // namespace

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

int resolve_links(const std::string& name, std::string& file) {
  file = name;
  for (int i = 0; i < MaxLinks; ++i) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    if (!may_follow(file, st)) return EACCES;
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
  const std::string folder = folder_of(file);
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) {
    // A rename would put a file in the place of a directory, FIFO or device.
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : NotRegularFile;
    // The folder's permission would let the rename replace a file that the
    // user may not write: refuse what writing through the name would refuse.
    if (::access(file.c_str(), W_OK) != 0) return errno;
    const bool folder_closed = ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0;
    const bool owner_lost = st.st_uid != ::geteuid() && ::geteuid() != 0;
    if (folder_closed || st.st_nlink > 1 || owner_lost) {
      temp = file;
      return open_in_place(file, handle);
    }
  }
  // mkostemps puts random letters in the place of the X's and opens with
  // O_CREAT | O_EXCL, mode 0600: never an existing file, nor through a link
  // planted at the name; it tries new letters while the name is taken.
  std::string name = folder + TemporaryPrefix + "XXXXXX" + TemporarySuffix;
  handle = ::mkostemps(name.data(), static_cast<int>(std::string(TemporarySuffix).size()),
                       O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) return errno;
  temp = name;
  // Held while it is written: a start that clears up left-over temporary
  // files leaves this one alone.
  ::flock(handle, LOCK_EX | LOCK_NB);
  return 0;
}

int PosixFileSystem::open_in_place(const std::string& file, int& handle) {
  const std::string state = state_folder();
  if (state.empty()) return EACCES;
  const std::string folder = state + "/backup";
  if (const int err = make_private_folder(folder); err != 0) return err;
  const int old = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (old < 0) return errno;
  std::string absolute = file;
  if (file.empty() || file[0] != '/') {
    const std::string here = working_folder();
    if (!here.empty()) absolute = here + "/" + file;
  }
  const std::string backup =
      folder + "/" + escaped_path(absolute) + "%" + random_letters() + ".bak";
  const int copy = ::open(backup.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  int err = copy < 0 ? errno : 0;
  off_t size = 0;
  if (err == 0) err = copy_bytes(old, copy, size);
  if (err == 0 && ::fsync(copy) != 0) err = errno;
  if (copy >= 0) ::close(copy);
  if (err != 0) {
    if (copy >= 0) ::unlink(backup.c_str());
    ::close(old);
    return err;
  }
  handle = old;
  in_place_[handle] = {backup, false};
  return 0;
}

bool PosixFileSystem::in_place(int handle) const { return in_place_.count(handle) != 0; }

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
  // A file written in place keeps all it had.
  if (in_place(handle)) return 0;
  std::string file;
  if (const int err = resolve_links(target, file); err != 0) return err;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return ::fchmod(handle, new_file_mode()) == 0 ? 0 : errno;
  // The owner and group where the user may give them (root may, and a user
  // the groups he belongs to); never a permission the old file did not have.
  if (::fchown(handle, st.st_uid, st.st_gid) != 0) {
    [[maybe_unused]] const int kept_group = ::fchown(handle, static_cast<uid_t>(-1), st.st_gid);
  }
  if (::fchmod(handle, st.st_mode & 0777) != 0) return errno;
#ifndef __EMSCRIPTEN__
  copy_attributes(file, handle, st.st_mode & 0777);
#endif
  return 0;
}

int PosixFileSystem::sync(int handle) {
  const auto it = in_place_.find(handle);
  if (it != in_place_.end()) {
    // The old bytes beyond the new ones go.
    const off_t end = ::lseek(handle, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(handle, end) != 0) return errno;
  }
  if (::fsync(handle) != 0) return errno;
  if (it != in_place_.end()) {
    ::unlink(it->second.backup.c_str());
    it->second.synced = true;
  }
  return 0;
}

int PosixFileSystem::close(int handle) {
  const auto it = in_place_.find(handle);
  if (it != in_place_.end()) {
    // Given up before the new bytes were synced: the old ones go back, and
    // their copy stays where that fails.
    if (!it->second.synced) {
      const int copy = ::open(it->second.backup.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      off_t size = 0;
      if (copy >= 0 && copy_bytes(copy, handle, size) == 0 && ::ftruncate(handle, size) == 0 &&
          ::fsync(handle) == 0)
        ::unlink(it->second.backup.c_str());
      if (copy >= 0) ::close(copy);
    }
    in_place_.erase(it);
  }
  return ::close(handle) == 0 ? 0 : errno;
}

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
