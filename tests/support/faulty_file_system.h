// tests/support/faulty_file_system.h: a file system that fails on request.
//
// Wraps another file system (normally the real one of the current
// directory) and lets a test make chosen calls fail with an errno value: a
// disk that is full for the next two writes, a create that is refused for
// good, a rename that never happens. A hook sees every call before it is
// carried out, so that a test can make room, count, or end the process in
// the middle of a save.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace test_support {

enum class FileOp { List, OpenRead, Read, Create, Write, Mode, Sync, Close, Rename, Remove };

struct Fault {
  // Calls of the kind `op` fail with `err`: the first `after` succeed, then
  // `times` fail (-1: every one from then on); only calls on a file whose
  // name contains `name_part` count ("" for any file).
  Fault(FileOp op, int err, int after = 0, int times = -1, std::string name_part = "")
      : op(op), err(err), after(after), times(times), name_part(std::move(name_part)) {}

  FileOp op;
  int err;
  int after;
  int times;
  std::string name_part;
};

class FaultyFileSystem : public platform::FileSystem {
 public:
  explicit FaultyFileSystem(platform::FileSystem& inner) : inner_(inner) {}

  void fail(const Fault& f) { faults_.push_back({f, 0}); }
  // No faults, no hook, no calls counted.
  void reset() {
    faults_.clear();
    calls_.clear();
    on_call = nullptr;
  }
  // Calls of a kind so far (failed ones included).
  int calls(FileOp op) const {
    auto it = calls_.find(op);
    return it == calls_.end() ? 0 : it->second;
  }
  // Called with the kind and the file name before every call.
  std::function<void(FileOp, const std::string&)> on_call;

  int list(std::vector<std::string>& names) override {
    if (int e = check(FileOp::List, "")) return e;
    return inner_.list(names);
  }
  int open_read(const std::string& name, int& handle) override {
    if (int e = check(FileOp::OpenRead, name)) return e;
    int err = inner_.open_read(name, handle);
    if (err == 0) names_[handle] = name;
    return err;
  }
  int read(int handle, char* buffer, std::size_t size, std::size_t& got) override {
    if (int e = check(FileOp::Read, name_of(handle))) return e;
    return inner_.read(handle, buffer, size, got);
  }
  // Calls on the temporary file are known by its name, ".aniedit-...".
  int create_temporary(const std::string& target, std::string& temp, int& handle) override {
    if (int e = check(FileOp::Create, target)) return e;
    int err = inner_.create_temporary(target, temp, handle);
    if (err == 0) names_[handle] = temp;
    return err;
  }
  bool in_place(int handle) const override { return inner_.in_place(handle); }
  int write(int handle, const char* data, std::size_t size) override {
    if (int e = check(FileOp::Write, name_of(handle))) return e;
    return inner_.write(handle, data, size);
  }
  int take_mode(int handle, const std::string& target) override {
    if (int e = check(FileOp::Mode, name_of(handle))) return e;
    return inner_.take_mode(handle, target);
  }
  int sync(int handle) override {
    if (int e = check(FileOp::Sync, name_of(handle))) return e;
    return inner_.sync(handle);
  }
  int close(int handle) override {
    const std::string name = name_of(handle);
    names_.erase(handle);
    if (int e = check(FileOp::Close, name)) {
      inner_.close(handle);  // the handle is gone all the same, as with POSIX
      return e;
    }
    return inner_.close(handle);
  }
  int rename(const std::string& from, const std::string& to) override {
    if (int e = check(FileOp::Rename, from + " -> " + to)) return e;
    return inner_.rename(from, to);
  }
  int remove(const std::string& name) override {
    if (int e = check(FileOp::Remove, name)) return e;
    return inner_.remove(name);
  }

  // Handles that are open now.
  std::size_t open_count() const { return names_.size(); }

 private:
  struct Armed {
    Fault fault;
    int seen;
  };

  std::string name_of(int handle) const {
    auto it = names_.find(handle);
    return it == names_.end() ? std::string() : it->second;
  }

  int check(FileOp op, const std::string& name) {
    ++calls_[op];
    if (on_call) on_call(op, name);
    for (Armed& a : faults_) {
      const Fault& f = a.fault;
      if (f.op != op || (!f.name_part.empty() && name.find(f.name_part) == std::string::npos))
        continue;
      const int index = a.seen++;
      if (index >= f.after && (f.times < 0 || index < f.after + f.times)) return f.err;
    }
    return 0;
  }

  platform::FileSystem& inner_;
  std::vector<Armed> faults_;
  std::map<FileOp, int> calls_;
  std::map<int, std::string> names_;
};

}  // namespace test_support
