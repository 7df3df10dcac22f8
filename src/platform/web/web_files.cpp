#include "platform/web/web_files.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>

// clang-format off

// Module.folder: the folder's path, whether it is backed by the database,
// the state of its transfers, and list, read and remove for the page, which
// calls persist() after an upload or a removal; scratch() keeps an upload
// in memory for the program to check and store. One transfer runs at a time: a push of
// this page's changes to the database, or a pull of the changes another page
// of the same folder made (it says so on a BroadcastChannel after its push).
// A push asked for while a transfer runs follows it, so none is lost; `busy`
// stays set until the last has finished. A pull waits until this page has
// pushed all it changed and closed its files, so that it takes nothing away.
EM_JS(void, aniedit_open_folder, (const char* path), {
  const folder = Module.folder = {
    path : UTF8ToString(path), backed : true, busy : true, again : false, stale : false,
    openFiles : 0, error : "", uploads : 0
  };
  let channel = null;
  const changed = function() { if (Module.page) Module.page.filesChanged(); };
  const finish = function() {
    if (folder.again) {
      folder.again = false;
      push();
      return;
    }
    folder.busy = false;
    changed();
    folder.pull();
  };
  const push = function() {
    folder.busy = true;
    FS.syncfs(false, function(err) {
      folder.error = err ? String(err.name || err.code || err) : "";
      if (err) console.warn("aniedit: the files could not be stored in the browser", err);
      else if (channel) channel.postMessage("changed");
      finish();
    });
  };
  folder.pull = function() {
    if (!folder.stale || folder.busy || folder.openFiles > 0 || folder.error !== "") return;
    folder.stale = false;
    folder.busy = true;
    FS.syncfs(true, function(err) {
      if (err) console.warn("aniedit: the files of another page could not be read", err);
      finish();
    });
  };
  folder.persist = function() {
    if (!folder.backed) { changed(); return; }
    if (folder.busy) { folder.again = true; return; }
    push();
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
  folder.remove = function(name) { FS.unlink(folder.path + "/" + name); };
  // An upload waits in memory, outside the folder, while it is checked.
  folder.scratch = function(bytes) {
    const path = "/tmp/aniedit-upload-" + ++folder.uploads;
    FS.writeFile(path, bytes);
    return path;
  };
  folder.dropScratch = function(path) { try { FS.unlink(path); } catch (e) { } };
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
    } else if (typeof BroadcastChannel !== "undefined") {
      channel = new BroadcastChannel("aniedit:" + folder.path);
      channel.onmessage = function() {
        folder.stale = true;
        folder.pull();
      };
    }
    finish();
  });
});

EM_JS(void, aniedit_set_open_files, (int count), {
  Module.folder.openFiles = count;
  Module.folder.pull();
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

void FolderFileSystem::count_open(int change) {
  open_files_ += change;
  aniedit_set_open_files(open_files_);
}

int FolderFileSystem::open_read(const std::string& name, int& handle) {
  const int err = PosixFileSystem::open_read(name, handle);
  if (err == 0) count_open(1);
  return err;
}

int FolderFileSystem::create_temporary(const std::string& target, std::string& temp, int& handle) {
  const int err = PosixFileSystem::create_temporary(target, temp, handle);
  if (err == 0) {
    changed_ = true;
    count_open(1);
  }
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
  const int closed = PosixFileSystem::close(handle);
  // A failed close still ends the handle (EBADF: there was none).
  if (closed != EBADF) count_open(-1);
  if (closed != 0) return closed;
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
