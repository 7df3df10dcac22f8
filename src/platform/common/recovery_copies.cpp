// platform/common/recovery_copies.cpp: finding, holding and removing the
// recovery copies of one working folder.
#include "platform/recovery_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/state_folder.h"

namespace platform {
namespace {

constexpr const char* CopySuffix = ".ani";
constexpr const char* LockSuffix = ".lock";
constexpr std::size_t IdLetters = 12;
constexpr int IdAttempts = 100;

// `name` without `end`, which it ends with.
std::string without_end(const std::string& name, const char* end) {
  return name.substr(0, name.size() - std::strlen(end));
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  return names;
}

double age_s(const struct stat& st) { return std::difftime(std::time(nullptr), st.st_mtime); }

// Why a copy cannot be read: 0, EISDIR, NotRegularFile or EACCES.
int refusal_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return NotRegularFile;
  return ::access(path.c_str(), R_OK) == 0 ? 0 : EACCES;
}

// Removes what is at `path`; a folder that cannot be removed is moved aside
// under a name that is no copy's.
int remove_entry(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0 ? 0 : errno;
  if (::rmdir(path.c_str()) == 0) return 0;
  const std::size_t slash = path.rfind('/');
  const std::string aside =
      path.substr(0, slash + 1) + TemporaryPrefix + "refused-" + path.substr(slash + 1);
  return ::rename(path.c_str(), aside.c_str()) == 0 ? 0 : errno;
}

// Whether nobody holds a lock on the file (a writer's temporary file or an
// editor's lock file); taking the lock to find out, then letting it go.
bool held_by_nobody(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

std::string read_small_file(int fd) {
  std::string text(4096, '\0');
  const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

}  // namespace

std::unique_ptr<RecoveryCopies> RecoveryCopies::for_working_folder() {
  std::unique_ptr<RecoveryCopies> c(new RecoveryCopies());
  const std::string state = state_folder();
  if (state.empty()) {
    c->trouble_ = CopyTrouble::NoStateFolder;
    return c;
  }
  c->folder_ = state + "/recovery";
  c->lock_suffix_ = LockSuffix;
  c->working_folder_ = working_folder();
  if (const int err = make_private_folder(c->folder_); err != 0) {
    c->trouble_ = err == EPERM || err == ENOTDIR ? CopyTrouble::NotOwnFolder : CopyTrouble::Failed;
    c->error_ = err;
    return c;
  }
  c->prefix_ = escaped_path(c->working_folder_) + "%";
  c->remove_leftovers();
  if (!c->make_own_lock()) c->trouble_ = CopyTrouble::Failed;
  return c;
}

RecoveryCopies::RecoveryCopies(std::string folder, std::string own_id,
                               std::vector<std::string> held_elsewhere, FileSystem* files)
    : folder_(std::move(folder)),
      own_id_(std::move(own_id)),
      held_elsewhere_(std::move(held_elsewhere)),
      files_(files) {
  own_copy_ = copy_path(own_id_);
  remove_leftovers();
}

RecoveryCopies::~RecoveryCopies() {
  release_left();
  if (own_.lock < 0) return;
  // An editor that ends leaves its lock only with a copy to offer.
  struct stat st {};
  if (::lstat(own_copy_.c_str(), &st) != 0 && errno == ENOENT) ::unlink(own_.lock_path.c_str());
  let_go(own_);
}

std::string RecoveryCopies::copy_path(const std::string& id) const {
  return folder_ + "/" + prefix_ + id + CopySuffix;
}

std::string RecoveryCopies::lock_path(const std::string& id) const {
  return folder_ + "/" + prefix_ + id + lock_suffix_;
}

std::string RecoveryCopies::id_of(const std::string& name, const std::string& suffix) const {
  if (name.size() <= prefix_.size() + suffix.size() || !name.starts_with(prefix_) ||
      !name.ends_with(suffix))
    return "";
  const std::string id = name.substr(prefix_.size(), name.size() - prefix_.size() - suffix.size());
  // The escaping leaves "%" only before "25" and "2F": an id with one
  // belongs to a folder whose name begins with this one's.
  if (id.find('%') != std::string::npos || id.find('/') != std::string::npos || id[0] == '.')
    return "";
  return id;
}

bool RecoveryCopies::hold(const std::string& id, Held& held) {
  if (id == own_id_) return false;
  if (web()) return !held_elsewhere(id);
  const std::string path = lock_path(id);
  // A copy without its lock file was never held, or its editor is gone:
  // the lock file is made to hold it.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat opened {
  }, named{};
  // Held by its editor, or removed by another start after the opening.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &opened) != 0 ||
      ::lstat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
      opened.st_dev != named.st_dev || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return false;
  }
  held.lock = fd;
  held.lock_path = path;
  return true;
}

void RecoveryCopies::let_go(Held& held) {
  if (held.lock >= 0) ::close(held.lock);
  held.lock = -1;
}

bool RecoveryCopies::make_own_lock() {
  // The lock is taken before the file gets its name, so that no start sees
  // the lock file of a running editor unheld.
  for (int i = 0; i < IdAttempts; ++i) {
    const std::string id = random_letters().substr(0, IdLetters);
    const std::string temp = folder_ + "/" + TemporaryPrefix + id + TemporarySuffix;
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      error_ = errno;
      return false;
    }
    const std::string line = working_folder_ + "\n";
    const bool written = ::flock(fd, LOCK_EX) == 0 &&
                         ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const std::string path = lock_path(id);
    const int linked = written ? ::link(temp.c_str(), path.c_str()) : -1;
    const int err = errno;
    ::unlink(temp.c_str());
    if (linked == 0) {
      own_id_ = id;
      own_.lock = fd;
      own_.lock_path = path;
      own_copy_ = copy_path(id);
      return true;
    }
    ::close(fd);
    if (!written || err != EEXIST) {
      error_ = written ? err : EIO;
      return false;
    }
  }
  error_ = EEXIST;
  return false;
}

bool RecoveryCopies::held_elsewhere(const std::string& id) const {
  return std::find(held_elsewhere_.begin(), held_elsewhere_.end(), id) != held_elsewhere_.end();
}

void RecoveryCopies::remove_leftovers() {
  const std::vector<std::string> names = names_in(folder_);
  const auto exists = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const std::string& name : names) {
    const std::string path = folder_ + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (name.starts_with(TemporaryPrefix) && name.ends_with(TemporarySuffix)) {
      if (S_ISREG(st.st_mode) && age_s(st) > LeftoverTemporaryAge_s && held_by_nobody(path))
        ::unlink(path.c_str());
      continue;
    }
    if (web()) {
      const std::string id = id_of(name, CopySuffix);
      if (!id.empty() && id != own_id_ && age_s(st) > CopyLifetime_s && !held_elsewhere(id))
        remove_entry(path);
      continue;
    }
    if (name.ends_with(LockSuffix)) {
      // The lock file of an editor that is gone: its copy goes with it when
      // it is old or its folder no longer exists.
      const std::string stem = without_end(name, LockSuffix);
      const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::string folder = read_small_file(fd);
        if (!folder.empty() && folder.back() == '\n') folder.pop_back();
        struct stat copy {
        }, where{};
        const std::string copy_name = folder_ + "/" + stem + CopySuffix;
        const bool copy_there = ::lstat(copy_name.c_str(), &copy) == 0;
        const bool folder_gone = !folder.empty() && folder[0] == '/' &&
                                 ::stat(folder.c_str(), &where) != 0 &&
                                 (errno == ENOENT || errno == ENOTDIR);
        const bool copy_goes = copy_there && (folder_gone || age_s(copy) > CopyLifetime_s);
        if (copy_goes) remove_entry(copy_name);
        if (!copy_there || copy_goes) ::unlink(path.c_str());
      }
      ::close(fd);
      continue;
    }
    // A copy without a lock file is held by nobody.
    if (name.ends_with(CopySuffix) && !exists(without_end(name, CopySuffix) + LockSuffix) &&
        age_s(st) > CopyLifetime_s)
      remove_entry(path);
  }
}

bool RecoveryCopies::others_running() {
  if (folder_.empty()) return false;
  // Every tab of the page works in its one folder.
  if (web()) return !held_elsewhere_.empty();
  for (const std::string& name : names_in(folder_)) {
    const std::string id = id_of(name, LockSuffix);
    if (id.empty() || id == own_id_) continue;
    const int fd =
        ::open((folder_ + "/" + name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    if (held) return true;
  }
  return false;
}

std::vector<LeftCopy> RecoveryCopies::left_copies() {
  struct Found {
    LeftCopy copy;
    struct timespec written;
  };
  std::vector<Found> found;
  if (folder_.empty()) return {};
  for (const std::string& name : names_in(folder_)) {
    const std::string id = id_of(name, CopySuffix);
    const std::string path = folder_ + "/" + name;
    if (id.empty() || left_.count(path) != 0) continue;
    Held held;
    if (!hold(id, held)) continue;
    struct stat st {};
    ::lstat(path.c_str(), &st);
    left_[path] = held;
    found.push_back({{path, refusal_of(path)}, st.st_mtim});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.written.tv_sec != b.written.tv_sec ? a.written.tv_sec > b.written.tv_sec
                                                : a.written.tv_nsec > b.written.tv_nsec;
  });
  std::vector<LeftCopy> copies;
  for (const Found& f : found) copies.push_back(f.copy);
  return copies;
}

void RecoveryCopies::take(const std::string& copy) {
  const auto it = left_.find(copy);
  if (it == left_.end()) return;
  if (web()) {
    // A tab holds the lock of its own id only: the copy taken moves there.
    if (::rename(copy.c_str(), own_copy_.c_str()) != 0) own_copy_ = copy;
    left_.erase(it);
    return;
  }
  if (own_.lock >= 0) {
    ::unlink(own_.lock_path.c_str());
    let_go(own_);
  }
  own_ = it->second;
  own_copy_ = copy;
  own_id_ = id_of(copy.substr(copy.rfind('/') + 1), CopySuffix);
  left_.erase(it);
}

void RecoveryCopies::discard(const std::string& copy) {
  const auto it = left_.find(copy);
  if (it == left_.end()) return;
  if (files_ == nullptr || files_->remove(copy) != 0) remove_entry(copy);
  if (!it->second.lock_path.empty()) ::unlink(it->second.lock_path.c_str());
  let_go(it->second);
  left_.erase(it);
}

void RecoveryCopies::release_left() {
  for (auto& [path, held] : left_) let_go(held);
  left_.clear();
}

int RecoveryCopies::clear_own_place() {
  if (own_copy_.empty()) return 0;
  struct stat st {};
  if (::lstat(own_copy_.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISREG(st.st_mode)) return 0;
  return remove_entry(own_copy_);
}

}  // namespace platform
