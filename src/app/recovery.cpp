// app/recovery.cpp: writing, removing and offering back the recovery copy.
//
// The copy goes through the safe writer without the disk-error handling: it
// is written in the background of whatever the user does, so a failure is
// only tried again RecoveryDelay_s later; the first one is told beside the
// screen (Platform::tell), as is a start without a place for copies.
#include "app/recovery.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/editor.h"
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
#include "platform/cp437.h"
#include "platform/recovery_copies.h"

namespace app {
namespace {

constexpr double Day_s = 24 * 3600.0;

// Whether program time `now` has reached `due` (the clock restarts at midnight).
bool reached(double now, double due) {
  double left = due - now;
  if (left > Day_s / 2) left -= Day_s;
  if (left < -Day_s / 2) left += Day_s;
  return left <= 0;
}

bool keeping(const Editor& ed) { return !ed.files.recovery.path.empty() && ed.files.editor_open; }

void tell(Editor& ed, const std::string& cp437) {
  ed.platform.tell(platform::cp437_to_utf8(cp437));
}

// Once a run: crash protection is off, and why.
void tell_off(Editor& ed, const std::string& why) {
  files::RecoveryState& r = ed.files.recovery;
  if (r.told_off) return;
  r.told_off = true;
  tell(ed, ui_text(ed, texts::Text::RecoveryOff) + why);
}

std::string failure(const std::string& place, int err) { return place + ": " + std::strerror(err); }

void write_copy(Editor& ed) {
  files::RecoveryState& r = ed.files.recovery;
  r.due = false;
  // Whatever else took the copy's name goes (a link is never written through).
  int err = r.copies != nullptr ? r.copies->clear_own_place() : 0;
  if (err == 0)
    err = files::replace_file_quietly(ed.platform.files(), r.path,
                                      files::format_ani(files::ani_set_from_store(ed.store)));
  if (err != 0) {
    tell_off(ed, failure(r.path, err));
    // Tried again later; an older copy stays as it was.
    r.due = true;
    r.due_s = ed.platform.now_s() + RecoveryDelay_s;
    return;
  }
  r.on_disk = true;
  r.written_revision = ed.history.revision;
}

// The end of a copy's name (which ends with the editor's id) that fits the
// message line beside `around`, the message's other texts: a long working
// folder must not push the reason off the line.
std::string shown_name(const std::string& path, std::size_t around) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::size_t columns = frame::TextColumns;
  const std::size_t room = around < columns ? columns - around : 0;
  return name.size() > room ? name.substr(name.size() - room) : name;
}

// Says what the start finds: no place for copies, or another editor here.
void tell_start(Editor& ed, platform::RecoveryCopies& c) {
  switch (c.trouble()) {
    case platform::CopyTrouble::None:
      break;
    case platform::CopyTrouble::NoStateFolder:
      tell_off(ed, ui_text(ed, texts::Text::RecoveryNoStateFolder));
      break;
    case platform::CopyTrouble::NotOwnFolder:
      tell_off(ed, c.folder() + ui_text(ed, texts::Text::RecoveryFolderNotOwn));
      break;
    case platform::CopyTrouble::Failed:
      tell_off(ed, failure(c.folder(), c.error()));
      break;
  }
  if (c.others_running()) tell(ed, ui_text(ed, texts::Text::OtherEditorHere));
}

// Asks for one left copy: its bytes for J, "" for N or a copy that is
// refused (after "Datei fehlerhaft: " with the name and why).
std::string offer_one(Editor& ed, const platform::LeftCopy& copy, bool& taken) {
  taken = false;
  std::string bytes;
  int err = copy.refusal;
  // A file too large to be a picture file is a damaged copy too.
  if (err == 0) err = files::read_file_quietly(ed.platform.files(), copy.path, bytes);
  if (err == ENOENT) return "";
  // Asked, or refused, on a screen of its own: the intro's last frame is gone.
  frame::clear_screen(ed.screen);
  files::AniSet set;
  std::string error;
  if (err != 0 || !files::parse_ani(bytes, set, error)) {
    std::string why;
    if (err == EISDIR || err == platform::NotRegularFile)
      why = ui_text(ed, texts::Text::BadCopyNoFile);
    else if (err != 0 && err != EFBIG)
      why = ui_text(ed, texts::Text::BadCopyUnreadable);
    const std::size_t around = std::strlen(ui_text(ed, texts::Text::BadFile)) + why.size();
    files::report_bad_file(ed, shown_name(copy.path, around) + why);
    return "";
  }
  taken = layout::ask_on_status_bar(ed, texts::Text::RecoverQuestion);
  devices::mouse_show(ed);
  if (!taken) bytes.clear();
  return bytes;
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

void announce_recovery(Editor& ed) {
  if (ed.files.recovery.copies != nullptr) tell_start(ed, *ed.files.recovery.copies);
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
  std::vector<platform::LeftCopy> left;
  if (r.copies != nullptr) {
    left = r.copies->left_copies();
  } else if (!r.path.empty()) {
    left.push_back({r.path, 0});
  }
  std::string bytes;
  for (const platform::LeftCopy& copy : left) {
    bool taken = false;
    bytes = offer_one(ed, copy, taken);
    if (taken) {
      // The others wait for a later start.
      if (r.copies != nullptr) r.copies->take(copy.path);
      break;
    }
    if (r.copies != nullptr)
      r.copies->discard(copy.path);
    else
      ed.platform.files().remove(copy.path);
  }
  if (r.copies != nullptr) {
    r.copies->release_left();
    r.path = r.copies->own_copy();
  }
  r.on_disk = !bytes.empty();
  return bytes;
}

void restore_recovery_copy(Editor& ed, const std::string& bytes) {
  std::string error;
  if (bytes.empty() || !files::load_ani_bytes(bytes, ed.store, error)) return;
  layout::redraw_editor_screen(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  // The pictures of the copy are where the history starts, unsaved: no
  // undo takes them away. The copy on disk holds them until they are saved
  // or an END is confirmed.
  editing::start_unsaved_history(ed);
  ed.files.recovery.on_disk = true;
  ed.files.recovery.written_revision = ed.history.revision;
}

}  // namespace app
