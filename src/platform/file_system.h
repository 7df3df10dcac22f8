// platform/file_system.h: the file operations the editor uses, on names in
// the current directory. Every operation returns 0 or an errno value, so that
// the disk-error handling can classify failures and tests can inject them.
//
// Files are replaced whole: a new version is written into a temporary file
// of its own beside the old one and renamed over it when it is complete, so
// that every reader sees one complete version. Where a rename would lose
// the file's other names or its owner, or cannot be made in the folder, the
// file system may write the file in place instead (see in_place).
#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace platform {

// What open_read gives for a name that is neither a regular file nor a
// directory (a FIFO, a device, a socket); a directory gives EISDIR.
constexpr int NotRegularFile = EMEDIUMTYPE;

// The start and end of the name of every temporary file.
constexpr const char* TemporaryPrefix = ".aniedit-";
constexpr const char* TemporarySuffix = ".tmp";

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Names (UTF-8 bytes) of the regular files in the current directory.
  virtual int list(std::vector<std::string>& names) = 0;
  // Opens a regular file for reading, without waiting for a writer or a
  // device; anything else is refused (EISDIR, NotRegularFile).
  virtual int open_read(const std::string& name, int& handle) = 0;
  // Reads up to size bytes; got = 0 at the end of the file.
  virtual int read(int handle, char* buffer, std::size_t size, std::size_t& got) = 0;
  // Creates a new, empty file that will replace `target`: in the folder of
  // the file that `target` names (a link is followed to it where the kernel
  // would follow it, else EACCES), under a name
  // that no file had (TemporaryPrefix, random letters, TemporarySuffix),
  // readable only by the user; `temp` receives that name. A `target` that
  // the user may not write is refused (EACCES, EROFS), a directory with
  // EISDIR, any other file that is not a regular file with NotRegularFile.
  // A file system may instead open the old file itself to be written in
  // place (in_place says so; `temp` is then the file's name and is neither
  // renamed nor removed).
  virtual int create_temporary(const std::string& target, std::string& temp, int& handle) = 0;
  // Whether create_temporary opened this handle on the old file itself.
  virtual bool in_place(int /*handle*/) const { return false; }
  // Writes all size bytes at the end of what was written. On a failure
  // nothing of this call stays in the file, so that a retry may repeat the
  // call with the same arguments.
  virtual int write(int handle, const char* data, std::size_t size) = 0;
  // Gives the file the permissions of the file that `target` names, its
  // owner and group where the user may, and its extended attributes and
  // ACL (without the ACL, never the mask's rights to the group); for a new
  // target the permissions of a new file.
  virtual int take_mode(int handle, const std::string& target) = 0;
  // Flushes the written data to the medium.
  virtual int sync(int handle) = 0;
  virtual int close(int handle) = 0;
  // Puts `from` in the place of the file that `to` names (a link is
  // followed and stays) in one step.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& name) = 0;
};

// The real file system of the process, relative to its current directory.
class PosixFileSystem : public FileSystem {
 public:
  int list(std::vector<std::string>& names) override;
  int open_read(const std::string& name, int& handle) override;
  int read(int handle, char* buffer, std::size_t size, std::size_t& got) override;
  int create_temporary(const std::string& target, std::string& temp, int& handle) override;
  bool in_place(int handle) const override;
  int write(int handle, const char* data, std::size_t size) override;
  int take_mode(int handle, const std::string& target) override;
  int sync(int handle) override;
  int close(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;

 protected:
  // One write(2) of write's loop: the bytes written, or -1 and errno.
  virtual long write_some(int handle, const char* data, std::size_t size);

 private:
  // Opens a file to be written in place after its old bytes are copied.
  int open_in_place(const std::string& file, int& handle);
  struct InPlace {
    std::string backup;  // the copy of the old bytes
    bool synced = false;
  };
  std::map<int, InPlace> in_place_;
};

// Twelve random letters and digits, from the system's source of randomness
// where it has one.
std::string random_letters();

// The file that `name` names: the last link's target, followed through
// links; `name` itself when it is no link. ELOOP for a circle of links.
int resolve_links(const std::string& name, std::string& file);

}  // namespace platform
