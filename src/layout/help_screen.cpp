// layout/help_screen.cpp: one screen that names every part of the editor.
//
// Drawn in the editor's own style: the tool boxes with their icons as on
// the panel, each with its hint and a line on what it does; the shift
// arrows; the button column and the rotation panel where they stand on the
// editor screen, with a line on each part; then the mouse buttons, the keys
// and the sequence player. The editor screen is kept as a picture of the
// whole screen and put back unchanged.
#include "layout/help_screen.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "devices/bitmap_text.h"
#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/art.h"
#include "layout/editor.h"
#include "layout/screen_layout.h"
#include "widgets/message.h"
#include "widgets/pointer.h"

namespace layout {
namespace {

using texts::Text;

using frame::LightGrey;
using frame::Yellow;

// The left column: the tool boxes one below the other, box k at (ToolX,
// tool_y(k)) with its two lines beside it, then the row of shift arrows,
// then the sections.
constexpr int ToolX = 20, ToolTop = 24;
constexpr int ToolTextX = 64;
constexpr int tool_y(int k) { return ToolTop + ToolPitchY * (k - 1); }
// A tool's line on what it does stands below its hint.
constexpr int ToolHelpLineDy = 9;
// The inside of the panel behind the boxes, ToolPanelMargin around them and
// down to where a next box would stand; the frame's other outlines stand
// around it.
constexpr Rect tool_panel_inside() {
  return {ToolX - ToolPanelMargin, ToolTop - ToolPanelMargin,
          ToolX + ToolBoxWidth - 1 + ToolPanelMargin, tool_y(ToolCount + 1)};
}
// The shift arrows stand in a row below the panel, their text beside them.
constexpr int ArrowsBelowLastTool = 32;
constexpr int ArrowXs[] = {0, 20, 42, 64};
constexpr Point ArrowTextAt = {88, 4};
constexpr int arrows_y() { return tool_y(ToolCount) + ArrowsBelowLastTool; }

constexpr int LineX = 20;
constexpr int LinePitch = 10;       // between the lines of a section
constexpr int HeadingToLines = 12;  // from a heading to its first line
constexpr int ButtonTextX = 432;    // beside the button column, as on the editor
constexpr int ButtonTextDy = 3;
constexpr int RotationTextX = 352;  // below the rotation panel, as on the editor
constexpr int RotationTextY = 312;
// The sequence screen's buttons stand beside their section's heading (y
// from the heading's).
constexpr Point SequenceButtonsAt = {380, -5};
constexpr int SequenceButtons = 4;
constexpr int SequenceButtonPitch = 60;
constexpr int TitleY = 8, ReturnY = 452;

// A heading in yellow and its lines in grey, LinePitch apart; `space`
// pixels below the row of arrows (the first) or the last line of the
// section before.
struct Section {
  int space;
  Text heading;
  Text lines[8];
  int line_count;
};

// Sections[KeySection] names the keys of the editor screen.
constexpr int KeySection = 1;
constexpr Section Sections[] = {
    {28,
     Text::HelpMouseTitle,
     {Text::HelpPaint, Text::HelpFill, Text::HelpCopy, Text::HelpPalette},
     4},
    {16,
     Text::HelpKeysTitle,
     {Text::HelpUndoRedo, Text::HelpFileKeys, Text::HelpClipboardKeys, Text::HelpStepKeys,
      Text::HelpOnionKeys, Text::HelpConnectedKey},
     6},
    {18,
     Text::HelpSequenceTitle,
     {Text::HelpSequence, Text::HelpSequenceKeys, Text::HelpSequenceKept},
     3},
};
constexpr int SectionCount = sizeof Sections / sizeof Sections[0];

// The keys' lines stand in two columns: from line KeyColumnLines on at
// KeyColumnX, on the rows of the first ones.
constexpr int KeyColumnLines = 3, KeyColumnX = 328;
// The lines of section i in the left column.
constexpr int left_lines(int i) {
  return i == KeySection && Sections[i].line_count > KeyColumnLines ? KeyColumnLines
                                                                    : Sections[i].line_count;
}

// The y of the heading of section i, and of its line j in the left column.
constexpr int section_y(int i) {
  int y = arrows_y() + Sections[0].space;
  for (int k = 1; k <= i; ++k)
    y += HeadingToLines + LinePitch * (left_lines(k - 1) - 1) + Sections[k].space;
  return y;
}
constexpr int section_line_y(int i, int j) { return section_y(i) + HeadingToLines + LinePitch * j; }
constexpr int SequenceSection = 2;
static_assert(Sections[SequenceSection].heading == Text::HelpSequenceTitle);
constexpr int sequence_buttons_y() { return section_y(SequenceSection) + SequenceButtonsAt.y; }
// Where line j of section i stands.
constexpr Point line_at(int i, int j) {
  if (i == KeySection && j >= KeyColumnLines)
    return {KeyColumnX, section_line_y(i, j - KeyColumnLines)};
  return {LineX, section_line_y(i, j)};
}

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
  const Rect inside = tool_panel_inside();
  frame::fill_box(s, inside.x1, inside.y1, inside.x2, inside.y2, PanelColour);
  frame::draw_outlines(s, grown(inside, 1), std::span(FrameColours).subspan(1));
  for (int k = 1; k <= ToolCount; ++k) {
    const int y = tool_y(k);
    const Rect box = {ToolX, y, ToolX + ToolBoxWidth - 1, y + ToolBoxHeight - 1};
    const Rect in = grown(box, -1);
    frame::draw_box(s, box.x1, box.y1, box.x2, box.y2, LightGrey);
    frame::fill_box(s, in.x1, in.y1, in.x2, in.y2, frame::Black);
    const ToolBox& t = ToolBoxes[k];
    draw_tool_icon(s, t, {ToolX + ToolIconInBox.x, y + ToolIconInBox.y});
    say(ed, t.hint, ToolTextX, y, Yellow);
    say(ed, t.help, ToolTextX, y + ToolHelpLineDy, LightGrey);
  }
}

void draw_shift_arrows(Editor& ed) {
  const Layout& l = ed.layout;
  const int y = arrows_y();
  const std::string* arrows[] = {&l.arrow_up, &l.arrow_down, &l.arrow_left, &l.arrow_right};
  for (std::size_t i = 0; i < std::size(arrows); ++i)
    frame::draw_path(ed.screen, move_to(ToolX + ArrowXs[i], y) + *arrows[i]);
  say(ed, Text::HelpShiftArrows, ToolX + ArrowTextAt.x, y + ArrowTextAt.y, LightGrey);
}

// The four buttons of the sequence screen, as it shows them.
void draw_sequence_buttons(Editor& ed) {
  const Layout& l = ed.layout;
  const std::vector<std::int16_t>* sprites[SequenceButtons] = {&l.sprite_minus_plus, &l.sprite_back,
                                                               &l.sprite_go, &l.sprite_exit};
  for (int i = 0; i < SequenceButtons; ++i) {
    const std::vector<std::int16_t>& p = *sprites[i];
    if (p.empty()) continue;
    frame::put_picture(ed.screen, SequenceButtonsAt.x + SequenceButtonPitch * i,
                       sequence_buttons_y(), p, frame::PutAction::Xor);
  }
}

void draw_help(Editor& ed) {
  frame::Screen& s = ed.screen;
  frame::clear_screen(s);
  const Rect border = grown(widgets::WholeScreen, -FrameReach);
  draw_frame(ed, border.x1, border.y1, border.x2, border.y2);
  say_centred(ed, Text::HelpTitle, TitleY, Yellow);
  draw_tools(ed);
  draw_shift_arrows(ed);
  draw_buttons(ed);
  for (int k = 1; k <= ButtonCount; ++k)
    say(ed, ButtonTexts[k], ButtonTextX, button_area(k).y1 + ButtonTextDy, LightGrey);
  draw_rotation_panel(ed);
  int y = RotationTextY;
  for (Text t : RotationTexts) {
    say(ed, t, RotationTextX, y, LightGrey);
    y += LinePitch;
  }
  for (int i = 0; i < SectionCount; ++i) {
    const Section& sec = Sections[i];
    say(ed, sec.heading, LineX, section_y(i), Yellow);
    for (int j = 0; j < sec.line_count; ++j)
      say(ed, sec.lines[j], line_at(i, j).x, line_at(i, j).y, LightGrey);
  }
  draw_sequence_buttons(ed);
  say_centred(ed, Text::HelpReturn, ReturnY, Yellow);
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
  const Rect& all = widgets::WholeScreen;
  frame::capture_picture(s, all.x1, all.y1, all.x2, all.y2, k.picture);
  return k;
}

void put_back(frame::Screen& s, const KeptScreen& k) {
  s.clip = frame::ClipRect{};
  frame::put_picture(s, widgets::WholeScreen.x1, widgets::WholeScreen.y1, k.picture,
                     frame::PutAction::Pset);
  s.text_row = k.text_row;
  s.text_column = k.text_column;
  s.text_colour = k.text_colour;
  s.pen_x = k.pen_x;
  s.pen_y = k.pen_y;
  s.pen_colour = k.pen_colour;
  s.clip = k.clip;
}

// The pixels a line of bitmap text at (x, y) sets, drawn on a scratch
// screen within what its characters may cover.
Rect text_area(frame::Screen& scratch, const std::string& text, int x, int y) {
  const Rect room = devices::text_room(static_cast<int>(text.size()), x, y);
  frame::fill_box(scratch, room.x1, room.y1, room.x2, room.y2, frame::Black);
  devices::draw_text(scratch, text, x, y, frame::White, 1);
  Rect used = {room.x2, room.y2, room.x1, room.y1};
  for (int py = room.y1; py <= room.y2; ++py)
    for (int px = room.x1; px <= room.x2; ++px)
      if (frame::read_pixel(scratch, px, py) != frame::Black)
        used = {std::min(used.x1, px), std::min(used.y1, py), std::max(used.x2, px),
                std::max(used.y2, py)};
  return used.x1 <= used.x2 ? used : Rect{room.x1, room.y1, room.x1, room.y1};
}

}  // namespace

std::vector<HelpPart> help_parts(const Editor& ed) {
  std::vector<HelpPart> parts;
  const auto scratch = std::make_unique<frame::Screen>();
  auto text = [&](const std::string& name, Text id, int x, int y) {
    parts.push_back({name, text_area(*scratch, ui_text(ed, id), x, y)});
  };
  auto centred = [&](const std::string& name, Text id, int y) {
    const std::string t = ui_text(ed, id);
    parts.push_back({name, text_area(*scratch, t, widgets::centred_x(t), y)});
  };
  centred("title", Text::HelpTitle, TitleY);
  parts.push_back({"tool panel", grown(tool_panel_inside(), FrameReach)});
  for (int k = 1; k <= ToolCount; ++k) {
    const std::string n = std::to_string(k);
    text("hint of tool " + n, ToolBoxes[k].hint, ToolTextX, tool_y(k));
    text("use of tool " + n, ToolBoxes[k].help, ToolTextX, tool_y(k) + ToolHelpLineDy);
  }
  const int arrows = arrows_y();
  const Rect last_arrow =
      shift_arrow_area({ToolX + ArrowXs[std::size(ArrowXs) - 1], arrows}, Arrow::Right);
  parts.push_back({"shift arrows", {ToolX, arrows, last_arrow.x2, last_arrow.y2}});
  text("shift arrows' text", Text::HelpShiftArrows, ToolX + ArrowTextAt.x, arrows + ArrowTextAt.y);
  for (int i = 0; i < SectionCount; ++i) {
    const Section& sec = Sections[i];
    const std::string n = std::to_string(i + 1);
    text("heading " + n, sec.heading, LineX, section_y(i));
    for (int j = 0; j < sec.line_count; ++j)
      text("line " + std::to_string(j + 1) + " of section " + n, sec.lines[j], line_at(i, j).x,
           line_at(i, j).y);
  }
  parts.push_back({"button column", grown(ButtonColumnOutline, FrameReach)});
  for (int k = 1; k <= ButtonCount; ++k)
    text("text of button " + std::to_string(k), ButtonTexts[k], ButtonTextX,
         button_area(k).y1 + ButtonTextDy);
  // The rotation panel: the title box and its label, the controls in their
  // frames, the angle field and the accept button.
  Rect panel = grown(RotationTitle, FrameReach);
  auto cover = [&](const Rect& r) {
    panel = {std::min(panel.x1, r.x1), std::min(panel.y1, r.y1), std::max(panel.x2, r.x2),
             std::max(panel.y2, r.y2)};
  };
  const Rect credit =
      text_area(*scratch, ui_text(ed, Text::CreditLabel), CreditText.x, CreditText.y);
  cover({credit.x1, credit.y1, credit.x2 + 1, credit.y2 + 1});
  for (const Control& c : RotationPanel) cover(grown(c.area, OkButtonReach));
  cover(grown(AngleField, FrameReach));
  cover(grown(AcceptBoard.area, OkButtonReach));
  parts.push_back({"rotation panel", panel});
  int y = RotationTextY;
  for (Text t : RotationTexts) {
    text("rotation text " + std::to_string((y - RotationTextY) / LinePitch + 1), t, RotationTextX,
         y);
    y += LinePitch;
  }
  for (int i = 0; i < SequenceButtons; ++i) {
    const int x = SequenceButtonsAt.x + SequenceButtonPitch * i;
    parts.push_back(
        {"sequence button " + std::to_string(i + 1),
         {x, sequence_buttons_y(), x + SpriteWidth - 1, sequence_buttons_y() + SpriteHeight - 1}});
  }
  centred("return line", Text::HelpReturn, ReturnY);
  return parts;
}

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
