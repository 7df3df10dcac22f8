// tools/monkey/faults.cpp: the failing file system of a session.
#include "faults.h"

#include <unistd.h>

#include <cerrno>

#include "checks/checks.h"
#include "files/file_ops.h"

namespace monkey {

long CuttingFileSystem::write_some(int handle, const char* data, std::size_t size) {
  switch (cut_) {
    case Cut::None:
      break;
    case Cut::Armed:
      cut_ = Cut::Cutting;
      return static_cast<long>(::write(handle, data, std::min(keep_, size)));
    case Cut::Cutting:
      cut_ = Cut::None;
      errno = ENOSPC;
      return -1;
  }
  return PosixFileSystem::write_some(handle, data, size);
}

int FaultyFiles::fault(bool may_cut_write, std::size_t size) {
  if (!armed_ || !rng_.chance(percent_)) return 0;
  ++faults_;
  const int kinds = may_cut_write && size > 1 ? 4 : 3;
  switch (rng_.below(kinds)) {
    case 0:
      return ENOSPC;
    case 1:
      return EIO;
    case 2:
      return EACCES;
    default:
      disk_.cut_next_write(static_cast<std::size_t>(rng_.below(static_cast<int>(size))));
      return 0;
  }
}

std::optional<std::string> FaultyFiles::contents(const std::string& name) const {
  std::string bytes;
  const int err = files::read_file_quietly(disk_, name, bytes);
  if (err == ENOENT) return std::nullopt;
  if (err != 0)
    throw checks::CheckFailed{"the file " + name + " cannot be read during its save (" +
                              std::to_string(err) + ")"};
  return bytes;
}

void FaultyFiles::check_versions() const {
  for (const auto& [temp, r] : replacing_)
    if (contents(r.target) != r.old)
      throw checks::CheckFailed{"the file " + r.target +
                                " is not its old version while it is being replaced"};
  for (const auto& [target, bytes] : saved_)
    if (contents(target) != bytes)
      throw checks::CheckFailed{"the file " + target + " changed after its save"};
}

int FaultyFiles::list(std::vector<std::string>& names) {
  if (const int e = fault()) return e;
  return inner_.list(names);
}

int FaultyFiles::open_read(const std::string& name, int& handle) {
  if (const int e = fault()) return e;
  return inner_.open_read(name, handle);
}

int FaultyFiles::read(int handle, char* buffer, std::size_t size, std::size_t& got) {
  if (const int e = fault()) return e;
  return inner_.read(handle, buffer, size, got);
}

int FaultyFiles::create_temporary(const std::string& target, std::string& temp, int& handle) {
  if (const int e = fault()) return e;
  const int err = inner_.create_temporary(target, temp, handle);
  if (err == 0) {
    replacing_[temp] = {target, contents(target), ""};
    temp_of_[handle] = temp;
  }
  check_versions();
  return err;
}

int FaultyFiles::write(int handle, const char* data, std::size_t size) {
  if (const int e = fault(true, size)) return e;
  const int err = inner_.write(handle, data, size);
  auto t = temp_of_.find(handle);
  if (err == 0 && t != temp_of_.end()) replacing_[t->second].written.append(data, size);
  check_versions();
  return err;
}

int FaultyFiles::take_mode(int handle, const std::string& target) {
  if (const int e = fault()) return e;
  const int err = inner_.take_mode(handle, target);
  check_versions();
  return err;
}

int FaultyFiles::sync(int handle) {
  if (const int e = fault()) return e;
  const int err = inner_.sync(handle);
  check_versions();
  return err;
}

// Not looked at: closing changes no file, and the editor closes what is
// open when it is destroyed, where nothing may throw.
int FaultyFiles::close(int handle) {
  temp_of_.erase(handle);
  const int err = inner_.close(handle);
  // The handle is gone all the same, as with POSIX.
  if (const int e = fault()) return e;
  return err;
}

int FaultyFiles::rename(const std::string& from, const std::string& to) {
  if (const int e = fault()) return e;
  check_versions();
  const int err = inner_.rename(from, to);
  auto r = replacing_.find(from);
  if (err == 0 && r != replacing_.end()) {
    const Replacement done = r->second;
    replacing_.erase(r);
    saved_[done.target] = done.written;
    if (contents(done.target) != done.written)
      throw checks::CheckFailed{"the file " + done.target + " is not the version just saved"};
  }
  check_versions();
  return err;
}

// Never fails: a temporary file whose removal failed would stay, and the
// program has no better way than the removal to get rid of it. A saved file
// the program removes (the recovery copy) is no longer held to its version.
int FaultyFiles::remove(const std::string& name) {
  const int err = inner_.remove(name);
  if (err == 0) {
    replacing_.erase(name);
    saved_.erase(name);
  }
  check_versions();
  return err;
}

}  // namespace monkey
