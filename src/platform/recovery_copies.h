// platform/recovery_copies.h: the recovery copies of the editors of one
// working folder.
//
// Every running editor writes its own copy, named for the working folder
// and an id of its own, and holds it while it runs: on the desktop with
// flock(2) on a lock file beside the copy (the lock goes with the process,
// also when it is killed), in the browser with a Web Lock of the tab (the
// page tells which ids other tabs hold). A copy whose holder is gone is
// left over: the next start in the folder offers it. The copy of a running
// editor is never read, offered or removed by another.
//
// On the desktop the copies live in STATE/recovery (see state_folder.h),
// which must be the user's own with mode 0700; as NAME%ID.ani, NAME being
// the working folder's escaped path, with NAME%ID.lock holding the
// folder's path. In the browser they live in the page folder's "recovery"
// folder as ID.ani.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class FileSystem;

// Temporary files older than this that nobody holds are left over from a
// killed write.
constexpr double LeftoverTemporaryAge_s = 60;
// Copies older than this are removed at a start, offered or not.
constexpr double CopyLifetime_s = 30 * 24 * 3600.0;

// Why no copies can be kept.
enum class CopyTrouble {
  None,
  NoStateFolder,  // neither XDG_STATE_HOME nor HOME names one
  NotOwnFolder,   // the recovery folder is another user's, or no folder
  Failed,         // the folder or the lock cannot be made (errno in `error`)
};

// A copy left by an editor that no longer runs.
struct LeftCopy {
  std::string path;
  // 0 when the copy can be read; else why it is refused: EISDIR, EACCES, or
  // NotRegularFile (a link, a FIFO, a device) of file_system.h.
  int refusal = 0;
};

class RecoveryCopies {
 public:
  // The desktop's copies of the current directory. Removes the leftovers of
  // every folder first: temporary files older than LeftoverTemporaryAge_s
  // that no writer holds, lock files without a copy, and the copies nobody
  // holds that are older than CopyLifetime_s or whose folder is gone.
  static std::unique_ptr<RecoveryCopies> for_working_folder();
  // The browser's copies in `folder`: this tab's id and the ids that other
  // tabs hold. Removes left-over temporary files and old copies too.
  // Copies are removed through `files` (the folder's file system, which
  // keeps the change), a null one: directly.
  RecoveryCopies(std::string folder, std::string own_id, std::vector<std::string> held_elsewhere,
                 FileSystem* files = nullptr);
  ~RecoveryCopies();
  RecoveryCopies(const RecoveryCopies&) = delete;
  RecoveryCopies& operator=(const RecoveryCopies&) = delete;

  // Where this editor writes its copy; "" when none can be kept.
  const std::string& own_copy() const { return own_copy_; }
  CopyTrouble trouble() const { return trouble_; }
  // The folder the trouble is about, and the errno value of a failure.
  const std::string& folder() const { return folder_; }
  int error() const { return error_; }

  // Whether another running editor holds a copy of this working folder.
  bool others_running();
  // The left copies of this folder, newest first, each held for this editor
  // from now on, so that no editor starting meanwhile offers it too.
  std::vector<LeftCopy> left_copies();
  // Makes a left copy this editor's own: written there from now on.
  void take(const std::string& copy);
  // Removes a left copy (one that is no file is moved aside when it cannot
  // be removed) and lets it go.
  void discard(const std::string& copy);
  // Lets go of the left copies neither taken nor removed.
  void release_left();
  // Removes what is at the own copy's name if it is no regular file (a link
  // planted there is never written through): 0 or the errno value.
  int clear_own_place();

 private:
  RecoveryCopies() = default;
  struct Held {
    int lock = -1;          // the lock file's descriptor (desktop), or -1
    std::string lock_path;  // "" in the browser
  };
  bool web() const { return lock_suffix_.empty(); }
  std::string copy_path(const std::string& id) const;
  std::string lock_path(const std::string& id) const;
  // The id of a copy's or lock file's name of this folder, "" for others.
  std::string id_of(const std::string& name, const std::string& suffix) const;
  // Takes the lock of `id`; false while another editor holds it or when it
  // is gone.
  bool hold(const std::string& id, Held& held);
  void let_go(Held& held);
  bool make_own_lock();
  // Whether another tab holds the copy of `id` (browser).
  bool held_elsewhere(const std::string& id) const;
  void remove_leftovers();

  std::string folder_;
  std::string prefix_;       // NAME% on the desktop, "" in the browser
  std::string lock_suffix_;  // ".lock" on the desktop, "" in the browser
  std::string working_folder_;
  std::string own_id_;
  std::string own_copy_;
  Held own_;
  CopyTrouble trouble_ = CopyTrouble::None;
  int error_ = 0;
  std::vector<std::string> held_elsewhere_;
  std::map<std::string, Held> left_;  // by copy path
  FileSystem* files_ = nullptr;
};

}  // namespace platform
