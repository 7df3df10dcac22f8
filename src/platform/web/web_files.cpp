#include "platform/web/web_files.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>

// clang-format off

// Module.folder: the folder's path, whether it is backed by the database and
// the state of the write-back, and list, read and write for the page, which
// calls persist() after an upload. A write-back asked for while one runs
// follows it, so that at most one runs and none is lost; `busy` stays set
// until the last has finished.
EM_JS(void, aniedit_open_folder, (const char* path), {
  const folder = Module.folder = {
    path : UTF8ToString(path), backed : true, busy : true, again : false, error : ""
  };
  const changed = function() { if (Module.page) Module.page.filesChanged(); };
  const run = function() {
    folder.busy = true;
    FS.syncfs(false, function(err) {
      folder.error = err ? String(err.name || err.code || err) : "";
      if (err) console.warn("aniedit: the files could not be stored in the browser", err);
      if (folder.again) {
        folder.again = false;
        run();
        return;
      }
      folder.busy = false;
      changed();
    });
  };
  folder.list = function() {
    const files = [];
    for (const name of FS.readdir(folder.path)) {
      if (name[0] === ".") continue;
      const st = FS.stat(folder.path + "/" + name);
      if (FS.isFile(st.mode)) files.push({name : name, size : st.size});
    }
    return files.sort((a, b) => a.name < b.name ? -1 : a.name > b.name ? 1 : 0);
  };
  folder.read = function(name) { return FS.readFile(folder.path + "/" + name); };
  folder.write = function(name, bytes) { FS.writeFile(folder.path + "/" + name, bytes); };
  folder.persist = function() {
    if (!folder.backed) { changed(); return; }
    if (folder.busy) { folder.again = true; return; }
    run();
  };
  try { FS.mkdir(folder.path); } catch (e) { }
  try {
    if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, folder.path);
  } catch (e) {
    console.warn("aniedit: files are kept only until the page is closed", e);
    folder.backed = false;
    folder.busy = false;
    changed();
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) {
      console.warn("aniedit: files are kept only until the page is closed", err);
      folder.backed = false;
    }
    folder.busy = false;
    changed();
  });
});

EM_JS(void, aniedit_persist_folder, (), { Module.folder.persist(); });

EM_JS(int, aniedit_folder_busy, (), { return Module.folder.busy ? 1 : 0; });

// 0 when the last write-back succeeded, 1 when the storage is full, 2 for
// any other failure.
EM_JS(int, aniedit_folder_error, (), {
  const e = Module.folder.error;
  return e === "" ? 0 : e === "QuotaExceededError" ? 1 : 2;
});

// clang-format on

namespace platform::web {
namespace {

constexpr unsigned PollInterval_ms = 5;

void wait_while_busy() {
  while (aniedit_folder_busy() != 0) emscripten_sleep(PollInterval_ms);
}

}  // namespace

bool open_folder() {
  aniedit_open_folder(FolderPath);
  wait_while_busy();
  return ::chdir(FolderPath) == 0;
}

int persist_folder() {
  aniedit_persist_folder();
  wait_while_busy();
  switch (aniedit_folder_error()) {
    case 0:
      return 0;
    case 1:
      return ENOSPC;
    default:
      return EIO;
  }
}

int FolderFileSystem::create(const std::string& name, int& handle) {
  const int err = PosixFileSystem::create(name, handle);
  if (err == 0) changed_ = true;
  return err;
}

int FolderFileSystem::write(int handle, const char* data, std::size_t size) {
  changed_ = true;
  return PosixFileSystem::write(handle, data, size);
}

int FolderFileSystem::sync(int handle) {
  if (const int err = PosixFileSystem::sync(handle); err != 0) return err;
  if (!changed_) return 0;
  const int err = persist_folder();
  if (err == 0) changed_ = false;
  return err;
}

int FolderFileSystem::close(int handle) {
  if (const int err = PosixFileSystem::close(handle); err != 0) return err;
  if (!changed_) return 0;
  const int err = persist_folder();
  if (err == 0) changed_ = false;
  return err;
}

// A rename or removal has happened once the call returns, whether or not the
// database took it: reporting a failure would only make the program repeat
// what is already done. The next change writes it back again.
int FolderFileSystem::rename(const std::string& from, const std::string& to) {
  if (const int err = PosixFileSystem::rename(from, to); err != 0) return err;
  changed_ = persist_folder() != 0;
  return 0;
}

int FolderFileSystem::remove(const std::string& name) {
  if (const int err = PosixFileSystem::remove(name); err != 0) return err;
  changed_ = persist_folder() != 0;
  return 0;
}

}  // namespace platform::web
