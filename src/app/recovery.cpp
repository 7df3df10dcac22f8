// app/recovery.cpp: writing, removing and offering back the recovery copy.
//
// The copy goes through the safe writer without the disk-error handling: it
// is written in the background of whatever the user does, so a failure is
// only tried again RecoveryDelay_s later.
#include "app/recovery.h"

#include <cerrno>
#include <string>

#include "app/status_question.h"
#include "devices/mouse.h"
#include "editing/history.h"
#include "files/ani_format.h"
#include "files/disk_errors.h"
#include "files/file_ops.h"
#include "frame/colours.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "state/editor.h"

namespace app {
namespace {

constexpr double Day_s = 24 * 3600.0;
// Of the copy's name, at most this much fits the message line.
constexpr std::size_t MaxShownName = 50;

// Whether program time `now` has reached `due` (the clock restarts at midnight).
bool reached(double now, double due) {
  double left = due - now;
  if (left > Day_s / 2) left -= Day_s;
  if (left < -Day_s / 2) left += Day_s;
  return left <= 0;
}

bool keeping(const Editor& ed) { return !ed.files.recovery.path.empty() && ed.files.editor_open; }

void write_copy(Editor& ed) {
  files::RecoveryState& r = ed.files.recovery;
  r.due = false;
  const int err = files::replace_file_quietly(
      ed.platform.files(), r.path, files::format_ani(files::ani_set_from_store(ed.store)));
  if (err != 0) {
    // Tried again later; an older copy stays as it was.
    r.due = true;
    r.due_s = ed.platform.now_s() + RecoveryDelay_s;
    return;
  }
  r.on_disk = true;
  r.written_revision = ed.history.revision;
}

}  // namespace

void keep_recovery_copy(Editor& ed) {
  files::RecoveryState& r = ed.files.recovery;
  if (!keeping(ed)) return;
  if (!ed.history.unsaved()) {
    remove_recovery_copy(ed);
    return;
  }
  if (r.on_disk && r.written_revision == ed.history.revision) {
    r.due = false;
    return;
  }
  const double now = ed.platform.now_s();
  if (!r.due) {
    r.due = true;
    r.due_s = now + RecoveryDelay_s;
  } else if (reached(now, r.due_s)) {
    write_copy(ed);
  }
}

double recovery_deadline(const Editor& ed) {
  const files::RecoveryState& r = ed.files.recovery;
  return keeping(ed) && r.due ? r.due_s : platform::UntilEvent;
}

void write_recovery_copy_now(Editor& ed) {
  files::RecoveryState& r = ed.files.recovery;
  if (!keeping(ed) || !ed.history.unsaved()) return;
  if (r.on_disk && r.written_revision == ed.history.revision) return;
  write_copy(ed);
}

void remove_recovery_copy(Editor& ed) {
  files::RecoveryState& r = ed.files.recovery;
  r.due = false;
  if (!r.on_disk || r.path.empty()) return;
  ed.platform.files().remove(r.path);
  r.on_disk = false;
}

std::string offer_recovery_copy(Editor& ed) {
  files::RecoveryState& r = ed.files.recovery;
  if (r.path.empty()) return "";
  std::string bytes;
  // A file too large to be a picture file is a damaged copy too.
  const int err = files::read_file_quietly(ed.platform.files(), r.path, bytes);
  if (err != 0 && err != EFBIG) return "";
  r.on_disk = true;
  // Asked, or refused, on a screen of its own: the intro's last frame is gone.
  frame::clear_screen(ed.screen);
  files::AniSet set;
  std::string error;
  if (err == EFBIG || !files::parse_ani(bytes, set, error)) {
    remove_recovery_copy(ed);
    // The end of the copy's name, which ends with the working folder's.
    const std::string name = r.path.substr(r.path.rfind('/') + 1);
    files::report_bad_file(
        ed, name.size() > MaxShownName ? name.substr(name.size() - MaxShownName) : name);
    return "";
  }
  const bool take = layout::ask_on_status_bar(ed, texts::Text::RecoverQuestion);
  devices::mouse_show(ed);
  if (!take) {
    remove_recovery_copy(ed);
    bytes.clear();
  }
  return bytes;
}

void restore_recovery_copy(Editor& ed, const std::string& bytes) {
  std::string error;
  if (bytes.empty() || !files::load_ani_bytes(bytes, ed.store, error)) return;
  layout::redraw_editor_screen(ed);
  editing::mark_current_slot(ed, frame::LightRed);
  editing::record_change(ed);
  // The copy on disk holds these pictures until they are saved.
  ed.files.recovery.written_revision = ed.history.revision;
}

}  // namespace app
