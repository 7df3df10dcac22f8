// tests/support/process_folder.cpp: every test program keeps its home and
// state in a folder of its own, made when it starts and removed when it ends.
//
// The folder holds the home, configuration and state folders (HOME,
// XDG_CONFIG_HOME, XDG_STATE_HOME) of the test program and the programs it
// runs, so that a test never reads or writes the user's folders; the
// folders of make_temp_dir are removed at the end as well. Linked into each
// test program beside its test file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProcessFolder {
 public:
  ProcessFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string folder =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/aniedit-test-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
      std::perror("aniedit test: the test's folder cannot be made");
      std::exit(1);
    }
    root_ = folder;
    owner_ = ::getpid();
    for (const char* part : {"/home", "/home/.config", "/state"})
      ::mkdir((root_ + part).c_str(), 0700);
    ::setenv("HOME", (root_ + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/home/.config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
  }
  ~ProcessFolder() {
    // A child that a test forked and that ends through exit() leaves the
    // folder to the test program.
    if (::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;

 private:
  std::string root_;
  pid_t owner_ = 0;
};

const ProcessFolder TheProcessFolder;

}  // namespace
