// files/save.cpp: the save button.
//
// Asks for confirmation and a name (upper case, at most 8 characters, then
// ".ANI"), asks before it replaces an existing file, recomputes and
// reduces last_element, writes the marker into every slot, writes the file
// (and beside it the kept sequence, when there is one, as NAME.SEQ) and
// offers the program export. A save that is given up leaves the store,
// the sizes and the file on disk as they were.
#include "files/save.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "devices/mouse.h"
#include "files/ani_format.h"
#include "files/editor.h"
#include "files/export.h"
#include "files/file_ops.h"
#include "files/sequence_file.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "pictures/picture_store.h"
#include "platform/cp437.h"
#include "platform/file_system.h"

namespace files {
namespace {

using texts::Text;

// Where each text of the save starts: text row and column.
struct TextPlace {
  int row, column;
};
constexpr TextPlace FileExistsAt = {3, 26}, OverwriteAt = {5, 24};
constexpr TextPlace SaveQuestionAt = {15, 18}, NamePromptAt = {15, 20}, FileNameAt = {17, 30};
constexpr TextPlace SavingAt = {17, 20}, ArrayHasAt = {20, 24}, ReducingAt = {22, 19},
                    ReducedAt = {23, 20};
void locate_at(frame::Screen& s, TextPlace p) { frame::locate(s, p.row, p.column); }

constexpr int NameLength = 8;
constexpr int TypeAheadKeys = 50;

std::string upper_case_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool is_no(const std::string& key) { return key == "N" || key == "n"; }

// "  gehen4" -> "GEHEN4.ANI"; only the letters a-z change case.
std::string picture_file_name(const std::string& typed) {
  const std::string name = upper_case_ascii(typed);
  const std::size_t first = name.find_first_not_of(' ');
  return (first == std::string::npos ? "" : name.substr(first, NameLength)) + ".ANI";
}

void cancel(Editor& ed) {
  frame::set_text_colour(ed.screen, frame::White);
  devices::mouse_show(ed);
}

// Whether a file of the current directory has the name, ignoring case as
// the chooser does; when the directory cannot be listed, whether the last
// listing of the load dialog showed it.
bool file_exists(Editor& ed, const std::string& name, bool listed) {
  std::vector<std::string> disk_names;
  if (ed.platform.files().list(disk_names) != 0) return listed;
  for (const std::string& d : disk_names)
    if (same_name(platform::utf8_to_cp437(d), name)) return true;
  return false;
}

// Whether the file may be written: an existing file is replaced only if the
// user does not answer "N".
bool may_write(Editor& ed, const std::string& name) {
  frame::Screen& s = ed.screen;
  std::array<std::string, 101>& known = ed.files.known_file_names;
  bool listed = false;
  for (int i = 1; i <= 100; ++i) {
    known[i] = upper_case_ascii(known[i]);
    // Ignoring case also beyond a-z: the file that would be replaced is the
    // one whose name matches ignoring case.
    if (!listed && !known[i].empty() && same_name(known[i], name)) listed = true;
  }
  if (!file_exists(ed, name, listed)) return true;
  frame::beep(ed);
  frame::beep(ed);
  frame::set_text_colour(s, frame::Yellow);
  locate_at(s, FileExistsAt);
  frame::print_text(s, ui_text(ed, Text::FileExists), frame::LineEnd::Yes);
  locate_at(s, OverwriteAt);
  frame::print_text(s, ui_text(ed, Text::OverwriteQuestion), frame::LineEnd::Yes);
  return !is_no(frame::wait_for_key(ed));
}

// The store as it was before the bound and the markers changed.
struct SavedBound {
  int last_element;
  std::array<std::int16_t, pictures::SlotCount + 1> marker_cells{};
};

}  // namespace

void save_pictures(Editor& ed) {
  frame::Screen& s = ed.screen;
  pictures::PictureStore& st = ed.store;

  devices::mouse_hide(ed);
  st.current_slot = 1;
  pictures::capture_current_picture(ed);

  frame::clear_screen(s);
  frame::set_text_colour(s, frame::Yellow);
  locate_at(s, SaveQuestionAt);
  frame::print_text(s, ui_text(ed, Text::SaveQuestion), frame::LineEnd::Yes);
  if (upper_case_ascii(frame::wait_for_key(ed)) == "N") return cancel(ed);

  frame::clear_screen(s);
  locate_at(s, NamePromptAt);
  frame::print_text(s, ui_text(ed, Text::NamePrompt), frame::LineEnd::Yes);
  for (int i = 0; i < TypeAheadKeys; ++i) frame::read_key(ed);
  locate_at(s, FileNameAt);
  const std::string name =
      picture_file_name(frame::read_line(ed, ui_text(ed, Text::FileNamePrompt)));
  ed.files.file_name = name;
  if (!may_write(ed, name)) return cancel(ed);

  frame::clear_screen(s);
  frame::flush_keys(ed);
  frame::clear_screen(s);
  frame::set_text_colour(s, frame::White);
  locate_at(s, SavingAt);
  frame::print_text(s, ui_text(ed, Text::Saving));
  frame::print_text(s, name, frame::LineEnd::Yes);

  SavedBound before{st.last_element};
  const int count = pictures::estimate_elements(st.picture_width, st.picture_height);
  locate_at(s, ArrayHasAt);
  frame::print_text(s, ui_text(ed, Text::ArrayHas));
  frame::print_number(s, count);
  frame::print_text(s, ui_text(ed, Text::ArrayFields), frame::LineEnd::Yes);
  locate_at(s, ReducingAt);
  frame::print_text(s, ui_text(ed, Text::TryingToReduce), frame::LineEnd::Yes);

  st.last_element = reduce_last_element(st, count);
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    before.marker_cells[k] = st.at(st.last_element, k);
    st.at(st.last_element, k) = static_cast<std::int16_t>(st.last_element);
  }
  locate_at(s, ReducedAt);
  frame::print_text(s, ui_text(ed, Text::ReducedFrom));
  frame::print_number(s, count);
  frame::print_text(s, ui_text(ed, Text::ReducedTo));
  frame::print_number(s, st.last_element);
  frame::print_text(s, ui_text(ed, Text::ReducedEnd));
  frame::pause_seconds(ed, 4);

  const AniSet saved = ani_set_from_store(st);
  if (!replace_file(ed, name, format_ani(saved))) {
    for (int k = 1; k <= pictures::SlotCount; ++k)
      st.at(st.last_element, k) = before.marker_cells[k];
    st.last_element = before.last_element;
    return cancel(ed);
  }
  ++ed.files.files_saved;
  const KeptSequence& kept = ed.files.kept;
  if (!kept.pictures.empty() && !replace_file(ed, sequence_file_name(name), format_sequence(kept)))
    return cancel(ed);

  export_program(ed, saved);
  devices::mouse_show(ed);
  frame::set_text_colour(s, frame::White);
}

}  // namespace files
