// widgets/list_chooser.cpp: a scrolling list of names to choose one from.
#include "widgets/list_chooser.h"

#include <cmath>

#include "devices/mouse.h"
#include "frame/device_ops.h"
#include "frame/machine.h"
#include "widgets/pointer.h"

namespace widgets {
namespace {

constexpr char Esc = 27;
constexpr char Enter = 13;

enum class Move { Down, Up, PageDown, PageUp };

// The list's keys by the code of the key text's last character (the scan
// code of a cursor or page key, or the letters P H Q I themselves).
struct ListKey {
  int code;
  Move move;
};
constexpr ListKey ListKeys[] = {
    {80, Move::Down}, {72, Move::Up}, {81, Move::PageDown}, {73, Move::PageUp}};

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

void draw_window(frame::Screen& s, const std::vector<std::string>& names, const ListWindow& w,
                 int top, int selection) {
  const int count = static_cast<int>(names.size());
  for (int i = 1; i <= w.lines; ++i) {
    frame::locate(s, w.row + i, w.column + 1);
    frame::set_text_colour(s, top + i == selection ? SelectedColour : NameColour);
    if (top + i > count) {
      frame::print_text(s, std::string(static_cast<std::size_t>(w.width), ' '));
    } else {
      // A long name of today's file systems is cut to the field, so that it
      // never runs over the frame.
      frame::print_text(s, names[top + i - 1].substr(0, static_cast<std::size_t>(w.width)));
      frame::tab_to(s, w.column + w.width + 1);
    }
  }
}

// What the user did while the list waited.
struct ListInput {
  enum class Kind { Key, Wheel, Click } kind;
  std::string key;   // Key: the key text
  int steps = 0;     // Wheel: notches, positive towards the user
  int x = 0, y = 0;  // Click: where the left button went down
};

// Waits for a key, a turn of the wheel or a press of the left button alone;
// `buttons` holds the buttons as last read, so that only a new press counts.
ListInput next_input(frame::Machine& m, int& buttons) {
  using Kind = ListInput::Kind;
  for (;;) {
    std::string key = frame::read_key(m);
    if (!key.empty()) return {Kind::Key, std::move(key)};
    if (const int steps = devices::mouse_wheel(m); steps != 0) return {Kind::Wheel, {}, steps};
    devices::mouse_state(m);
    const frame::Pointer& p = m.pointer;
    const bool pressed = p.mouse_buttons == LeftButton && buttons == NoButton;
    buttons = p.mouse_buttons;
    if (pressed) return {Kind::Click, {}, 0, p.mouse_x, p.mouse_y};
    frame::wait_for_event(m);
  }
}

// The list line (1 ... lines) under a pixel, or 0 outside the names' field.
int line_at(const ListWindow& w, int x, int y) {
  for (int line = 1; line <= w.lines; ++line)
    if (line_area(w, line).holds(x, y)) return line;
  return 0;
}

}  // namespace

int choose_from_list(frame::Machine& m, const std::string& title,
                     const std::vector<std::string>& names, const ListWindow& w) {
  using Kind = ListInput::Kind;
  frame::Screen& s = m.screen;
  const int count = static_cast<int>(names.size());
  frame::locate(s, w.row, w.column);
  frame::draw_outlines(s, ListFrameInside, ListFrameColours);
  frame::set_text_colour(s, frame::White);
  frame::locate(s, w.row - 1,
                nearest((w.column - 1) + (w.width - static_cast<int>(title.size())) / 2.0));
  frame::print_text(s, title);
  frame::set_text_colour(s, frame::LightGrey);

  // Turns of the wheel before the list opened are not for it.
  devices::mouse_wheel(m);
  devices::mouse_state(m);
  int buttons = m.pointer.mouse_buttons;
  int top = 0;
  int selection = 1;
  for (;;) {
    draw_window(s, names, w, top, selection);
    devices::mouse_show(m);
    const ListInput in = next_input(m, buttons);
    devices::mouse_hide(m);
    if (in.kind == Kind::Key) {
      const std::string& key = in.key;
      if (key.size() == 1 && key[0] == Esc) {
        selection = 0;
        break;
      }
      if (key.size() == 1 && key[0] == Enter) break;
      const int code = static_cast<unsigned char>(key.back());
      for (const ListKey& k : ListKeys)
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
  return selection;
}

}  // namespace widgets
