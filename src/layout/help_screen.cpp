// layout/help_screen.cpp: one screen that names every part of the editor.
//
// Drawn in the editor's own style: the tool boxes with their icons as on
// the panel, each with its hint and a line on what it does; the shift
// arrows; the button column and the rotation panel where they stand on the
// editor screen, with a line on each part; then the mouse buttons, the keys
// and the sequence player. The editor screen is kept as a picture of the
// whole screen and put back unchanged.
#include "layout/help_screen.h"

#include <cstdint>
#include <string>
#include <vector>

#include "devices/bitmap_text.h"
#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/art.h"
#include "layout/screen_layout.h"
#include "state/editor.h"
#include "widgets/message.h"

namespace layout {
namespace {

using texts::Text;

constexpr int Yellow = 14, Grey = 7;

// The tool boxes stand one below the other, box k at (ToolX, tool_y(k)).
constexpr int ToolX = 20, ToolTop = 24, ToolPitch = 22;
constexpr int ToolTextX = 64;
constexpr int tool_y(int k) { return ToolTop + ToolPitch * (k - 1); }

constexpr int LineX = 20;
constexpr int ButtonTextX = 432;
constexpr int RotationTextX = 352;

// A heading in yellow and its lines in grey, 10 pixels apart.
struct Section {
  int y;
  Text heading;
  Text lines[4];
  int line_count;
};

// Sections[KeySection] names the keys of the editor screen.
constexpr int KeySection = 1;
constexpr Section Sections[] = {
    {282,
     Text::HelpMouseTitle,
     {Text::HelpPaint, Text::HelpFill, Text::HelpCopy, Text::HelpPalette},
     4},
    {340, Text::HelpKeysTitle, {Text::HelpUndo, Text::HelpRedo, Text::HelpHelpKey}, 3},
    {390,
     Text::HelpSequenceTitle,
     {Text::HelpSequence, Text::HelpSequenceKeys, Text::HelpSequenceKept},
     3},
};

static_assert(Sections[KeySection].heading == Text::HelpKeysTitle);

constexpr Text ButtonTexts[ButtonCount + 1] = {
    Text::Count,     Text::HelpLoad,   Text::HelpSave, Text::HelpPicture,
    Text::HelpWidth, Text::HelpHeight, Text::HelpEnd,
};

constexpr Text RotationTexts[] = {Text::HelpRotationSpin, Text::HelpRotationAngle,
                                  Text::HelpRotationApply, Text::HelpRotationAccept};

void say(Editor& ed, Text id, int x, int y, int colour) {
  devices::draw_text(ed.screen, ui_text(ed, id), x, y, colour, 1);
}

void say_centred(Editor& ed, Text id, int y, int colour) {
  widgets::draw_centred(ed.screen, ui_text(ed, id), y, colour, 1);
}

// The tool boxes on a panel face like the editor's, with name and use.
void draw_tools(Editor& ed) {
  frame::Screen& s = ed.screen;
  const int bottom = tool_y(ToolCount) + 22;
  frame::fill_box(s, ToolX - 4, ToolTop - 4, ToolX + 36, bottom, frame::DarkGrey);
  frame::draw_box(s, ToolX - 5, ToolTop - 5, ToolX + 37, bottom + 1, Yellow);
  frame::draw_box(s, ToolX - 6, ToolTop - 6, ToolX + 38, bottom + 2, Grey);
  frame::draw_box(s, ToolX - 7, ToolTop - 7, ToolX + 39, bottom + 3, frame::DarkGrey);
  for (int k = 1; k <= ToolCount; ++k) {
    const int y = tool_y(k);
    frame::draw_box(s, ToolX, y, ToolX + 32, y + 16, Grey);
    frame::fill_box(s, ToolX + 1, y + 1, ToolX + 31, y + 15, frame::Black);
    const ToolBox& t = ToolBoxes[k];
    const int anchor_x = ToolX + 6, anchor_y = y + 1;
    if (t.icon != nullptr)
      frame::draw_path(s, move_to(anchor_x + t.pen_dx, anchor_y + t.pen_dy) + t.icon);
    else
      frame::draw_circle(s, anchor_x + CircleIconDx, anchor_y + CircleIconDy, CircleIconRadius,
                         CircleIconColour);
    say(ed, t.hint, ToolTextX, y, Yellow);
    say(ed, t.help, ToolTextX, y + 9, Grey);
  }
}

void draw_shift_arrows(Editor& ed) {
  const Layout& l = ed.layout;
  const int y = tool_y(ToolCount) + 32;
  const std::string* arrows[] = {&l.arrow_up, &l.arrow_down, &l.arrow_left, &l.arrow_right};
  const int xs[] = {ToolX, ToolX + 20, ToolX + 42, ToolX + 64};
  for (int i = 0; i < 4; ++i) frame::draw_path(ed.screen, move_to(xs[i], y) + *arrows[i]);
  say(ed, Text::HelpShiftArrows, ToolX + 88, y + 4, Grey);
}

// The four buttons of the sequence screen, as it shows them.
void draw_sequence_buttons(Editor& ed) {
  const Layout& l = ed.layout;
  const std::vector<std::int16_t>* sprites[] = {&l.sprite_minus_plus, &l.sprite_back, &l.sprite_go,
                                                &l.sprite_exit};
  for (int i = 0; i < 4; ++i) {
    const std::vector<std::int16_t>& p = *sprites[i];
    if (p.empty()) continue;
    frame::put_picture(ed.screen, 380 + 60 * i, 362, p.data(), static_cast<int>(p.size()),
                       frame::PutAction::Xor);
  }
}

void draw_help(Editor& ed) {
  frame::Screen& s = ed.screen;
  frame::clear_screen(s);
  draw_frame(ed, 3, 3, frame::ScreenWidth - 4, frame::ScreenHeight - 4);
  say_centred(ed, Text::HelpTitle, 8, Yellow);
  draw_tools(ed);
  draw_shift_arrows(ed);
  draw_buttons(ed);
  for (int k = 1; k <= ButtonCount; ++k) say(ed, ButtonTexts[k], ButtonTextX, 20 * k + 3, Grey);
  draw_rotation_panel(ed);
  int y = 312;
  for (Text t : RotationTexts) {
    say(ed, t, RotationTextX, y, Grey);
    y += 10;
  }
  for (const Section& sec : Sections) {
    say(ed, sec.heading, LineX, sec.y, Yellow);
    for (int i = 0; i < sec.line_count; ++i)
      say(ed, sec.lines[i], LineX, sec.y + 12 + 10 * i, Grey);
  }
  draw_sequence_buttons(ed);
  say_centred(ed, Text::HelpReturn, 452, Yellow);
}

// Waits for a key or a new press of a button, and then for its release.
void wait_for_key_or_click(Editor& ed) {
  devices::mouse_state(ed);
  bool released = ed.pointer.mouse_buttons == 0;
  for (;;) {
    if (!frame::read_key(ed).empty()) return;
    devices::mouse_state(ed);
    if (ed.pointer.mouse_buttons == 0)
      released = true;
    else if (released)
      break;
    frame::wait_for_event(ed);
  }
  for (;;) {
    devices::mouse_state(ed);
    if (ed.pointer.mouse_buttons == 0) return;
    frame::wait_for_event(ed);
  }
}

// The screen's pixels as one picture, and the text and pen state.
struct KeptScreen {
  std::vector<std::int16_t> picture;
  int text_row, text_column, text_colour, pen_x, pen_y, pen_colour;
  frame::ClipRect clip;
};

KeptScreen keep(const frame::Screen& s) {
  KeptScreen k{std::vector<std::int16_t>(static_cast<std::size_t>(
                   frame::picture_elements(frame::ScreenWidth, frame::ScreenHeight))),
               s.text_row,
               s.text_column,
               s.text_colour,
               s.pen_x,
               s.pen_y,
               s.pen_colour,
               s.clip};
  frame::capture_picture(s, 0, 0, frame::ScreenWidth - 1, frame::ScreenHeight - 1, k.picture.data(),
                         static_cast<int>(k.picture.size()));
  return k;
}

void put_back(frame::Screen& s, const KeptScreen& k) {
  s.clip = frame::ClipRect{};
  frame::put_picture(s, 0, 0, k.picture.data(), static_cast<int>(k.picture.size()),
                     frame::PutAction::Pset);
  s.text_row = k.text_row;
  s.text_column = k.text_column;
  s.text_colour = k.text_colour;
  s.pen_x = k.pen_x;
  s.pen_y = k.pen_y;
  s.pen_colour = k.pen_colour;
  s.clip = k.clip;
}

}  // namespace

void show_help_screen(Editor& ed) {
  devices::mouse_hide(ed);
  const KeptScreen editor_screen = keep(ed.screen);
  ed.screen.clip = frame::ClipRect{};
  draw_help(ed);
  devices::mouse_show(ed);
  wait_for_key_or_click(ed);
  devices::mouse_hide(ed);
  put_back(ed.screen, editor_screen);
  devices::mouse_show(ed);
}

std::span<const texts::Text> help_key_lines() {
  const Section& keys = Sections[KeySection];
  return {keys.lines, static_cast<std::size_t>(keys.line_count)};
}

}  // namespace layout
