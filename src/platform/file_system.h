// platform/file_system.h: the file operations the editor uses, on names in
// the current directory. Every operation returns 0 or an errno value, so that
// the disk-error handling can classify failures and tests can inject them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Names (UTF-8 bytes) of the regular files in the current directory.
  virtual int list(std::vector<std::string>& names) = 0;
  virtual int open_read(const std::string& name, int& handle) = 0;
  // Reads up to size bytes; got = 0 at the end of the file.
  virtual int read(int handle, char* buffer, std::size_t size, std::size_t& got) = 0;
  // Creates or truncates a file for writing.
  virtual int create(const std::string& name, int& handle) = 0;
  // Writes all size bytes at the end of what was written. On a failure
  // nothing of this call stays in the file, so that a retry may repeat the
  // call with the same arguments.
  virtual int write(int handle, const char* data, std::size_t size) = 0;
  // Flushes the written data to the medium.
  virtual int sync(int handle) = 0;
  virtual int close(int handle) = 0;
  // Replaces `to` by `from` in one step.
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& name) = 0;
};

// The real file system of the process, relative to its current directory.
class PosixFileSystem : public FileSystem {
 public:
  int list(std::vector<std::string>& names) override;
  int open_read(const std::string& name, int& handle) override;
  int read(int handle, char* buffer, std::size_t size, std::size_t& got) override;
  int create(const std::string& name, int& handle) override;
  int write(int handle, const char* data, std::size_t size) override;
  int sync(int handle) override;
  int close(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
};

}  // namespace platform
