// files/load.cpp: the load button and its file chooser.
//
// Lists the "*.ani" files of the current directory (which also fills
// known_file_names, against which saving checks a new name), lets the user
// pick one in a scrolling list (widgets/list_chooser), and reads it into
// the store.
// The whole file is read and checked first: a file that fails the checks,
// or whose reading is given up, changes nothing, exactly as Esc. The
// sequence file beside a loaded picture file becomes the kept sequence.
#include "files/load.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devices/mouse.h"
#include "files/ani_format.h"
#include "files/disk_errors.h"
#include "files/editor.h"
#include "files/file_ops.h"
#include "files/sequence_file.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "pictures/picture_store.h"
#include "platform/file_system.h"
#include "widgets/list_chooser.h"

namespace files {
namespace {

// The chooser's list of names: columns 35 ... 50, rows 4 ... 28.
constexpr widgets::ListWindow ChooserWindow = {34, 3, 16, 25};

// The sequence saved beside the picture file just loaded, or none. The
// pictures are loaded whatever this file holds: a damaged or foreign one
// is left out with one line on stderr, and reading it never asks the
// disk-error handling.
void read_kept_sequence(Editor& ed, const std::string& picture_file) {
  KeptSequence& kept = ed.files.kept;
  kept = {};
  platform::FileSystem& fs = ed.platform.files();
  const std::string name = sequence_file_name(picture_file);
  const std::string disk = disk_name(fs, name);
  std::string bytes;
  const int err = read_file_quietly(fs, disk, bytes, MaxSequenceBytes);
  if (err == ENOENT) return;
  std::string why;
  if (err == EFBIG)
    why = "larger than " + std::to_string(MaxSequenceBytes) + " bytes";
  else if (err != 0)
    why = std::strerror(err);
  else if (parse_sequence(bytes, kept, why))
    return;
  std::fprintf(stderr, "aniedit: %s: %s; the sequence is left out\n", disk.c_str(), why.c_str());
}

// Reads and checks the chosen file, then replaces the store's pictures.
void read_chosen_file(Editor& ed) {
  const std::string& name = ed.files.chosen_file;
  std::string bytes;
  if (!read_whole_file(ed, name, bytes)) return;
  std::string error;
  if (!load_ani_bytes(bytes, ed.store, error)) {
    report_bad_file(ed, name);
    return;
  }
  ++ed.files.files_loaded;
  read_kept_sequence(ed, name);
}

// The listing of the folder, as the chooser shows it and saving checks new
// names against it.
void remember_names(FileState& f, const std::vector<std::string>& names) {
  for (std::size_t e = 1; e <= names.size(); ++e) {
    f.file_list[e] = names[e - 1];
    f.known_file_names[e] = names[e - 1];
  }
}

// The pictures of the store on a cleared screen, slot 1 current again.
void show_pictures(Editor& ed) {
  pictures::PictureStore& st = ed.store;
  frame::clear_screen(ed.screen);
  for (int slot = 1; slot <= pictures::SlotCount; ++slot) {
    st.current_slot = slot;
    pictures::draw_current_picture(ed);
  }
  st.current_slot = 1;
  st.current_colour = frame::White;
  devices::mouse_show(ed);
}

}  // namespace

void load_named_file(Editor& ed, const std::string& name) {
  devices::mouse_hide(ed);
  frame::open_screen(ed);
  frame::clear_screen(ed.screen);
  frame::flush_keys(ed);
  std::vector<std::string> names;
  if (list_files(ed, "*.ani", names)) remember_names(ed.files, names);
  ed.files.chosen_file = name;
  read_chosen_file(ed);
  show_pictures(ed);
}

void load_pictures(Editor& ed) {
  frame::Screen& s = ed.screen;
  FileState& f = ed.files;

  devices::mouse_hide(ed);
  frame::open_screen(ed);
  frame::clear_screen(s);
  frame::flush_keys(ed);

  f.chosen_file.clear();
  std::vector<std::string> names;
  if (list_files(ed, "*.ani", names)) {
    if (names.empty()) {
      frame::print_text(s, ui_text(ed, texts::Text::NoFileFound), frame::LineEnd::Yes);
      frame::pause_seconds(ed, 2);
      frame::set_text_colour(s, frame::White);
    } else {
      const int count = static_cast<int>(names.size());
      frame::print_text(s, ui_text(ed, texts::Text::FileCount));
      frame::print_number(s, count, frame::LineEnd::Yes);
      remember_names(f, names);
      const int chosen =
          widgets::choose_from_list(ed, ui_text(ed, texts::Text::ChooseFile), names, ChooserWindow);
      f.file_list[0].clear();
      f.chosen_file = f.file_list[chosen];
      if (!f.chosen_file.empty()) read_chosen_file(ed);
    }
  }

  show_pictures(ed);
}

}  // namespace files
