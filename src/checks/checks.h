// checks/checks.h: the promises the editor keeps whenever control is back in
// the main loop, checked after every action and every pass by
// aniedit-replay --check and by the monkey soak.
//
// After every pass: current_slot 1-12, current_colour 0-15, picture size
// 8-50, last_element between the data length and the store's bound, the
// pointer shown (hide and show balanced) and free on the whole screen, no
// clip rectangle, no file left open. After every action besides: grid (with
// the onion skin's dots where it is on),
// current thumbnail, store entry and preview agree (the preview after a spin
// only once it is accepted or redrawn), every thumbnail equals its store
// entry, the screen is the editor screen as a redraw from the state would
// draw it (but for the angle field, which the rotation draws in a format of
// its own, and the drawing board around the preview, on which the rotation
// leaves points), no picture is lost (an action changes only
// the current picture, a size change cuts or widens every picture, delete
// all blackens them, only loading replaces them), and every file written
// since the last check passes the loader's checks and holds the pictures of
// the store (a program file: exactly the export of the picture file written
// with it). Undo and redo give back the stores around a change (undo_checks.h).
// After every pass and action: the recovery copy, once written, holds the
// store while the store is still the one written, and there is none while
// the pictures are saved.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "checks/undo_checks.h"
#include "pictures/picture_data.h"
#include "platform/file_system.h"

namespace frame {
struct Screen;
}

struct Editor;

namespace checks {

struct ExpectedScreen;

// What was found broken.
struct CheckFailed {
  std::string what;
};

// Passes every call on and notes the files written through it.
class WatchedFileSystem : public platform::FileSystem {
 public:
  explicit WatchedFileSystem(platform::FileSystem& inner) : inner_(inner) {}

  int list(std::vector<std::string>& names) override { return inner_.list(names); }
  int open_read(const std::string& name, int& handle) override {
    return inner_.open_read(name, handle);
  }
  int read(int handle, char* buffer, std::size_t size, std::size_t& got) override {
    return inner_.read(handle, buffer, size, got);
  }
  int create_temporary(const std::string& target, std::string& temp, int& handle) override;
  bool in_place(int handle) const override { return inner_.in_place(handle); }
  int write(int handle, const char* data, std::size_t size) override {
    return inner_.write(handle, data, size);
  }
  int take_mode(int handle, const std::string& target) override {
    return inner_.take_mode(handle, target);
  }
  int sync(int handle) override { return inner_.sync(handle); }
  int close(int handle) override { return inner_.close(handle); }
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;

  platform::FileSystem& inner() { return inner_; }
  // The files created or renamed into place since the last call, in order,
  // each once; a file removed or renamed away since is left out.
  std::vector<std::string> take_written();
  // Whether that one file was, taking it from the list.
  bool take_written(const std::string& name);

 private:
  void forget(const std::string& name);

  platform::FileSystem& inner_;
  std::vector<std::string> written_;
};

class InvariantChecks {
 public:
  // Without a watched file system the files are not checked.
  explicit InvariantChecks(WatchedFileSystem* files = nullptr);
  ~InvariantChecks();
  InvariantChecks(const InvariantChecks&) = delete;
  InvariantChecks& operator=(const InvariantChecks&) = delete;

  // The hook of Editor::check; throws CheckFailed, saying after what, at the
  // first broken promise.
  void operator()(Editor& ed, const char* after);
  // How many written files have been checked.
  long files_checked() const { return files_checked_; }

 private:
  void find_changed_rows(const frame::Screen& s);
  bool rows_changed(int y1, int y2) const;
  void check_pictures(Editor& ed, const std::string& after);
  void check_nothing_lost(Editor& ed, const std::string& after);
  void check_screen(Editor& ed, const std::string& after);
  void check_loaded(Editor& ed, const std::string& after);
  void check_files(Editor& ed, const std::string& after);
  void check_recovery_copy(Editor& ed, const std::string& after);

  WatchedFileSystem* files_;
  UndoChecks undo_;
  // An editor of its own on which the screen is redrawn from the state.
  std::unique_ptr<ExpectedScreen> redraw_;
  // A spin left the preview turned; it need not match until it is redrawn.
  bool preview_spun_ = false;
  // The pictures after the last action, pixel by pixel, and of which editor.
  const Editor* pictures_of_ = nullptr;
  int pictures_w_ = 0, pictures_h_ = 0;
  std::vector<std::uint8_t> pictures_[pictures::SlotCount + 1];
  std::vector<std::uint8_t> now_[pictures::SlotCount + 1];     // the pictures of this check
  std::vector<std::uint8_t> before_[pictures::SlotCount + 1];  // and of the check before
  long files_checked_ = 0;
  // The recovery copy was written since it was last compared with the store.
  bool recovery_written_ = false;

  // What the last action's check saw, where it held: the screen, the sizes
  // and current slot, and each thumbnail's store entry and place.
  std::vector<std::uint8_t> seen_screen_;
  struct Seen {
    int w = 0, h = 0, slot = 0;
  } seen_;
  struct Thumbnail {
    std::vector<std::int16_t> entry;
    int x = -1, y = -1;
  } thumbnails_[pictures::SlotCount + 1];
  bool preview_equal_ = false;
  // The slot the onion skin showed at the last grid check (0: off), and
  // whether the grid was checked since it changed.
  int onion_seen_ = 0;
  bool same_current_grid_ = false;
  int preview_bad_x_ = 0, preview_bad_y_ = 0;
  // The rows of this check's screen that differ from seen_screen_.
  std::array<bool, 480> row_changed_{};
};

// Makes the main loop of `ed` run the checks (which must outlive it).
void install_checks(Editor& ed, InvariantChecks& checks);

}  // namespace checks
