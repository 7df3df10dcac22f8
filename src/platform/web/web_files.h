// platform/web/web_files.h: the program's current directory, kept in the
// browser.
//
// A folder of emscripten's file system is backed by IndexedDB (IDBFS): it is
// filled from the database once before the program starts, and every change
// the program makes is written back when the change is complete (a synced
// or closed file, a rename, a removal), so that a reload finds the files.
// The page uploads into and downloads from the same folder; the changes of
// another page of the same folder are taken over while no file is open.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform::web {

// Where the folder is mounted; the program's current directory.
constexpr const char* FolderPath = "/aniedit";

// Mounts the folder, fills it from the browser's database (waiting until
// that is done) and makes it the current directory. Without IndexedDB the
// folder lives only as long as the page. False when it cannot be entered.
bool open_folder();

// Writes the folder's changes to the database and waits until that is done;
// an errno value when it failed (0 without a database).
int persist_folder();

// The real file system of the folder, persisting every completed change.
class FolderFileSystem : public PosixFileSystem {
 public:
  int open_read(const std::string& name, int& handle) override;
  int create_temporary(const std::string& target, std::string& temp, int& handle) override;
  int write(int handle, const char* data, std::size_t size) override;
  int sync(int handle) override;
  int close(int handle) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;

 private:
  void count_open(int change);

  bool changed_ = false;  // written since the folder was last persisted
  int open_files_ = 0;
};

}  // namespace platform::web
