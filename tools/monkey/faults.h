// tools/monkey/faults.h: the file system of a session, failing at random.
//
// Once armed (the editor is open: a failure of a sample file during the
// intro would only end the program), every call but a removal fails with
// the given chance: a full disk, a medium error or a refused permission,
// and a write may also be cut short, part of its bytes on disk when the
// disk fills. The seed decides which calls fail, so that a session and the
// replay of its script fail alike.
//
// Each file that a save is replacing is looked at before and after every
// call: until the rename it must hold its old version (or be absent, as
// before), after the rename the new one, whole, until the next save of it.
// Anything else is a broken promise (checks::CheckFailed).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "monkey.h"
#include "platform/file_system.h"

namespace monkey {

// The real file system, whose next write can be cut short.
class CuttingFileSystem : public platform::PosixFileSystem {
 public:
  // The next write puts `keep` bytes (fewer than it has) on disk, then the
  // disk is full.
  void cut_next_write(std::size_t keep) {
    keep_ = keep;
    cut_ = Cut::Armed;
  }

 protected:
  long write_some(int handle, const char* data, std::size_t size) override;

 private:
  enum class Cut { None, Armed, Cutting } cut_ = Cut::None;
  std::size_t keep_ = 0;
};

class FaultyFiles : public platform::FileSystem {
 public:
  // `inner` is the file system the calls go on to, `disk` the real one
  // beneath it; `percent` the chance of a failure for each call.
  FaultyFiles(platform::FileSystem& inner, CuttingFileSystem& disk, std::uint64_t seed, int percent)
      : inner_(inner), disk_(disk), rng_(seed), percent_(percent) {}

  void arm(bool on) { armed_ = on; }
  long faults() const { return faults_; }

  int list(std::vector<std::string>& names) override;
  int open_read(const std::string& name, int& handle) override;
  int read(int handle, char* buffer, std::size_t size, std::size_t& got) override;
  int create_temporary(const std::string& target, std::string& temp, int& handle) override;
  bool in_place(int handle) const override { return inner_.in_place(handle); }
  int write(int handle, const char* data, std::size_t size) override;
  int take_mode(int handle, const std::string& target) override;
  int sync(int handle) override;
  int close(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;

 private:
  // A file being replaced: its version before, and the bytes of the new one.
  struct Replacement {
    std::string target;
    std::optional<std::string> old;  // none: there was no file
    std::string written;
  };

  // 0, or the errno value of a failure of this call.
  int fault(bool may_cut_write = false, std::size_t size = 0);
  // Every file being replaced holds its old version.
  void check_versions() const;
  std::optional<std::string> contents(const std::string& name) const;

  platform::FileSystem& inner_;
  CuttingFileSystem& disk_;
  Rng rng_;
  int percent_;
  bool armed_ = false;
  long faults_ = 0;
  std::map<std::string, Replacement> replacing_;  // by temporary name
  std::map<int, std::string> temp_of_;            // open temporary files
  std::map<std::string, std::string> saved_;      // files saved, as saved
};

}  // namespace monkey
