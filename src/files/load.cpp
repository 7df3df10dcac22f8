// files/load.cpp: the load button and its file chooser.
//
// Lists the "*.ani" files of the current directory (which also fills
// known_file_names, against which saving checks a new name), lets the user
// pick one in a scrolling list of text cells, and reads it into the store.
// The whole file is read and checked first: a file that fails the checks,
// or whose reading is given up, changes nothing, exactly as Esc.
#include "files/load.h"

#include <cmath>
#include <string>
#include <vector>

#include "devices/mouse.h"
#include "files/ani_format.h"
#include "files/disk_errors.h"
#include "files/file_ops.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "pictures/picture_store.h"
#include "state/editor.h"

namespace files {
namespace {

constexpr char Esc = 27;
constexpr char Enter = 13;

enum class Move { Down, Up, PageDown, PageUp };

// The chooser's keys by the code of the key text's last character (the scan
// code of a cursor or page key, or the letters P H Q I themselves).
struct ChooserKey {
  int code;
  Move move;
};
constexpr ChooserKey ChooserKeys[] = {
    {80, Move::Down}, {72, Move::Up}, {81, Move::PageDown}, {73, Move::PageUp}};

// The frame of the list, from the inside out; fixed pixel positions.
struct Outline {
  int x1, y1, x2, y2, colour;
};
constexpr Outline ChooserFrame[] = {
    {240, 11, 400, 454, 7}, {239, 10, 401, 455, 14}, {238, 9, 402, 456, 7},
    {237, 8, 403, 457, 8},  {236, 7, 404, 458, 8},
};

int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

int moved(int selection, Move move, int lines) {
  switch (move) {
    case Move::Down:
      return selection + 1;
    case Move::Up:
      return selection - 1;
    case Move::PageDown:
      return nearest(selection + lines / 2.0);
    case Move::PageUp:
      return nearest(selection - lines / 2.0);
  }
  return selection;
}

struct ListWindow {
  int column, row, width, lines;
};

void draw_window(Editor& ed, const std::array<std::string, 101>& list, int count,
                 const ListWindow& w, int top, int selection) {
  frame::Screen& s = ed.screen;
  for (int i = 1; i <= w.lines; ++i) {
    frame::locate(s, w.row + i, w.column + 1);
    frame::set_text_colour(s, top + i == selection ? 14 : 12);
    if (top + i > count) {
      frame::print_text(s, std::string(static_cast<std::size_t>(w.width), ' '));
    } else {
      // A long name of today's file systems is cut to the field, so that it
      // never runs over the frame.
      frame::print_text(s, list[top + i].substr(0, static_cast<std::size_t>(w.width)));
      frame::tab_to(s, w.column + w.width + 1);
    }
  }
}

// What the user did while the chooser waited.
struct ChooserInput {
  enum class Kind { Key, Wheel, Click } kind;
  std::string key;   // Key: the key text
  int steps = 0;     // Wheel: notches, positive towards the user
  int x = 0, y = 0;  // Click: where the left button went down
};

// Waits for a key, a turn of the wheel or a press of the left button alone;
// `buttons` holds the buttons as last read, so that only a new press counts.
ChooserInput next_input(Editor& ed, int& buttons) {
  using Kind = ChooserInput::Kind;
  for (;;) {
    std::string key = frame::read_key(ed);
    if (!key.empty()) return {Kind::Key, std::move(key)};
    if (const int steps = devices::mouse_wheel(ed); steps != 0) return {Kind::Wheel, {}, steps};
    devices::mouse_state(ed);
    const frame::Pointer& p = ed.pointer;
    const bool pressed = p.mouse_buttons == 1 && buttons == 0;
    buttons = p.mouse_buttons;
    if (pressed) return {Kind::Click, {}, 0, p.mouse_x, p.mouse_y};
    frame::wait_for_event(ed);
  }
}

// The list line (1 ... lines) under a pixel, or 0 outside the name field.
int line_at(const ListWindow& w, int x, int y) {
  constexpr int CellWidth = 8, CellHeight = 16;
  const int column = x / CellWidth + 1, row = y / CellHeight + 1;
  if (x < 0 || y < 0 || column <= w.column || column > w.column + w.width) return 0;
  const int line = row - w.row;
  return line >= 1 && line <= w.lines ? line : 0;
}

// The scrolling list; sets `selection` and returns the chosen name in
// chosen_file ("" after Esc). Besides the keys, a click on a name selects
// it and a click on the selected name chooses it; the wheel moves the
// selection like the cursor keys. The pointer shows while the list waits.
void choose_from_list(Editor& ed, const std::string& title, std::array<std::string, 101>& list,
                      int count, const ListWindow& w, int& selection) {
  using Kind = ChooserInput::Kind;
  frame::Screen& s = ed.screen;
  frame::locate(s, w.row, w.column);
  for (const Outline& o : ChooserFrame) frame::draw_box(s, o.x1, o.y1, o.x2, o.y2, o.colour);
  frame::set_text_colour(s, frame::White);
  frame::locate(s, w.row - 1,
                nearest((w.column - 1) + (w.width - static_cast<int>(title.size())) / 2.0));
  frame::print_text(s, title);
  ed.files.chosen_file.clear();
  list[0].clear();
  frame::set_text_colour(s, frame::LightGrey);

  // Turns of the wheel before the list opened are not for it.
  devices::mouse_wheel(ed);
  devices::mouse_state(ed);
  int buttons = ed.pointer.mouse_buttons;
  int top = 0;
  selection = 1;
  for (;;) {
    draw_window(ed, list, count, w, top, selection);
    devices::mouse_show(ed);
    const ChooserInput in = next_input(ed, buttons);
    devices::mouse_hide(ed);
    if (in.kind == Kind::Key) {
      const std::string& key = in.key;
      if (key.size() == 1 && key[0] == Esc) {
        selection = 0;
        frame::set_text_colour(s, frame::White);
        break;
      }
      if (key.size() == 1 && key[0] == Enter) break;
      const int code = static_cast<unsigned char>(key.back());
      for (const ChooserKey& k : ChooserKeys)
        if (k.code == code) selection = moved(selection, k.move, w.lines);
    } else if (in.kind == Kind::Wheel) {
      selection += in.steps;
    } else {
      const int line = line_at(w, in.x, in.y);
      if (line == 0 || top + line > count) continue;
      if (top + line == selection) break;
      selection = top + line;
    }
    if (selection > count) selection = count;
    if (selection < 1) selection = 1;
    if (selection <= top) top = selection - 1;
    if (selection - w.lines > top) top = selection - w.lines;
  }
  frame::set_text_colour(s, frame::LightGrey);
  ed.files.chosen_file = list[selection];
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
  editing::PictureStore& st = ed.store;
  frame::clear_screen(ed.screen);
  for (int slot = 1; slot <= editing::SlotCount; ++slot) {
    st.current_slot = slot;
    editing::draw_current_picture(ed);
  }
  st.current_slot = 1;
  st.current_colour = 15;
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
      int selection = 0;
      choose_from_list(ed, ui_text(ed, texts::Text::ChooseFile), f.file_list, count,
                       {34, 3, 16, 25}, selection);
      if (!f.chosen_file.empty()) read_chosen_file(ed);
    }
  }

  show_pictures(ed);
}

}  // namespace files
