// app/main_loop.cpp: the poll loop of the editor and its dispatch.
//
// Each pass drops pending keys, reads the pointer once and runs the tests
// below in their fixed order, each on its own with the same pointer values;
// an action runs to its end (dialogs and modes included) before the next
// test. No action waits for the button's release, so a held button repeats
// its action, paced only by the pause at the action's end. A pass that
// changed nothing lets the loop sleep until the next input event. Every
// change an action makes to the pictures is recorded in the history, which
// Ctrl+Z and Ctrl+Y undo and redo. The keys of app/key_commands start their
// actions; every other key is discarded.
#include "app/main_loop.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "animation/sequence.h"
#include "app/editor.h"
#include "app/key_commands.h"
#include "app/recovery.h"
#include "app/status_question.h"
#include "devices/mouse.h"
#include "editing/circle_tool.h"
#include "editing/colour_replace.h"
#include "editing/delete_all.h"
#include "editing/grid_editor.h"
#include "editing/history.h"
#include "editing/rotation.h"
#include "editing/transforms.h"
#include "files/load.h"
#include "files/save.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/art.h"
#include "layout/controls.h"
#include "layout/help_screen.h"
#include "layout/screen_layout.h"
#include "pictures/onion_skin.h"
#include "pictures/picture_store.h"

namespace app {
namespace {

// The pointer as the pass read it; every test of the pass uses these values.
struct Pass {
  int x, y, buttons;
};

// Which buttons a line answers; mouse_buttons is compared as a whole, so
// both buttons together (3) answer nothing.
enum ButtonSet { Left = 1, Right = 2, Either = 3 };

bool answers(ButtonSet set, int buttons) {
  return (buttons == 1 && (set & Left)) || (buttons == 2 && (set & Right));
}

// An inclusive range of coordinates.
struct Span {
  int lo, hi;
  constexpr bool holds(int v) const { return lo <= v && v <= hi; }
};
constexpr Span within(int lo, int hi) { return {lo, hi}; }  // lo <= v <= hi
constexpr Span below(int hi) { return {INT_MIN, hi - 1}; }  // v < hi

struct Area {
  Span x, y;
  constexpr bool holds(int px, int py) const { return x.holds(px) && y.holds(py); }
};
// The area of a control of the screen.
constexpr Area area(const layout::Rect& r) { return {within(r.x1, r.x2), within(r.y1, r.y2)}; }

using Action = void (*)(Editor& ed, int buttons, int arg);

// One line of a test: the buttons and area it answers, and what it starts.
struct Line {
  ButtonSet buttons;
  Area area;
  Action action;
  const char* name;  // for the checks run after the action
  int arg = 0;
};

// The recovery copy follows every action at once (a save removes it).
void keep_and_check(Editor& ed, const char* name) {
  app::keep_recovery_copy(ed);
  if (ed.check) ed.check(ed, name);
}

void paint(Editor& ed, int, int) { editing::paint_box(ed, ed.store.current_colour); }
void erase(Editor& ed, int, int) { editing::paint_box(ed, 0); }

// Runs the first line of a test that answers the pass; returns whether one did.
template <std::size_t N>
bool first_match(Editor& ed, const Pass& p, const Line (&lines)[N]) {
  for (const Line& line : lines) {
    if (!answers(line.buttons, p.buttons) || !line.area.holds(p.x, p.y)) continue;
    // The actions read mouse_x, mouse_y and mouse_buttons of this pass even
    // when an earlier action read the pointer again.
    ed.pointer.mouse_x = p.x;
    ed.pointer.mouse_y = p.y;
    ed.pointer.mouse_buttons = p.buttons;
    line.action(ed, p.buttons, line.arg);
    const bool stroke = line.action == paint || line.action == erase;
    editing::record_change(ed, stroke ? editing::Record::Stroke : editing::Record::Step);
    after_action(ed, line.name);
    return true;
  }
  return false;
}

// ---- Actions ---------------------------------------------------------------

void end_button(Editor& ed, int, int) { end_editor(ed); }
void load_button(Editor& ed, int, int) { load_from_button(ed); }
void save_button(Editor& ed, int, int) { save_from_button(ed); }

template <auto Choice>
void with_buttons(Editor& ed, int buttons, int) {
  Choice(ed, buttons);
}

template <auto Tool>
void hidden(Editor& ed, int, int) {
  devices::mouse_hide(ed);
  Tool(ed);
  devices::mouse_show(ed);
}

template <int Step>
void spin(Editor& ed, int, int) {
  devices::mouse_hide(ed);
  editing::spin_preview(ed, Step);
  devices::mouse_show(ed);
}

template <int Step>
void step(Editor& ed, int, int) {
  editing::step_angle(ed, Step);
}

void copy_slot(Editor& ed, int, int slot) { editing::copy_slot_to_current(ed, slot); }
void choose_colour(Editor& ed, int, int) { editing::choose_colour(ed); }
void fill_picture(Editor& ed, int, int) { editing::fill_picture(ed); }
template <editing::ShiftAxis Axis, int By>
void shift(Editor& ed, int, int) {
  editing::shift(ed, Axis, By);
}
constexpr Action shift_up = shift<editing::ShiftAxis::Vertical, -1>;
constexpr Action shift_down = shift<editing::ShiftAxis::Vertical, 1>;
constexpr Action shift_left = shift<editing::ShiftAxis::Horizontal, -1>;
constexpr Action shift_right = shift<editing::ShiftAxis::Horizontal, 1>;

// Tool boxes 1 ... 10.
template <auto Tool>
void beep_then(Editor& ed) {
  beep(ed);
  Tool(ed);
}

void mirror_turn_mirror(Editor& ed) {
  editing::mirror_top_to_bottom(ed);
  editing::rotate_90(ed);
  editing::mirror_top_to_bottom(ed);
}

void delete_all(Editor& ed) {
  beep(ed);
  if (editing::delete_all_pictures(ed)) {
    layout::redraw_editor_screen(ed);
    pictures::mark_current_slot(ed, frame::LightRed);
  }
}

void sequence(Editor& ed) {
  devices::mouse_hide(ed);
  layout::clear_status_bar(ed);
  beep(ed);
  animation::sequence_screen(ed);
  devices::mouse_hide(ed);
  layout::clear_status_bar(ed);
  layout::draw_status_bar(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  devices::mouse_show(ed);
}

// An action of a lower layer, on its view of the whole editor.
template <auto Act>
void on_editor(Editor& ed) {
  Act(ed);
}

// Colour replacement sounds its own tone, so it gets no beep.
constexpr void (*ToolActions[])(Editor&) = {
    nullptr,
    beep_then<editing::mirror_horizontal>,
    beep_then<editing::mirror_left_to_right>,
    beep_then<editing::mirror_top_to_bottom>,
    beep_then<mirror_turn_mirror>,
    beep_then<editing::mirror_top_to_bottom_reversed>,
    beep_then<editing::rotate_90>,
    on_editor<editing::colour_replacement_mode>,
    beep_then<editing::circle_tool>,
    delete_all,
    sequence,
};
static_assert(std::size(ToolActions) == layout::ToolCount + 1,
              "every tool box (layout::ToolBoxes) needs its action");

// ---- Fixed areas -------------------------------------------------------------

constexpr Line thumbnail_line(int k) {
  return {Left, area(layout::thumbnail_area(k)), copy_slot, "copy slot", k};
}

constexpr Line ThumbnailLines[] = {
    thumbnail_line(1), thumbnail_line(2),  thumbnail_line(3),  thumbnail_line(4),
    thumbnail_line(5), thumbnail_line(6),  thumbnail_line(7),  thumbnail_line(8),
    thumbnail_line(9), thumbnail_line(10), thumbnail_line(11), thumbnail_line(12),
};

constexpr Line ButtonColumnLines[] = {
    {Left, area(layout::button_area(1)), load_button, "LOAD"},
    {Left, area(layout::button_area(2)), save_button, "SAVE"},
    {Either, area(layout::button_area(3)), with_buttons<editing::choose_slot>, "PICT"},
    {Either, area(layout::button_area(4)), with_buttons<editing::change_width>, "WIDTH"},
    {Either, area(layout::button_area(5)), with_buttons<editing::change_height>, "HIGHT"},
    {Either, area(layout::button_area(6)), end_button, "END"},
};

constexpr Line PaletteLines[] = {{Left, area(layout::Palette), choose_colour, "choose colour"}};
constexpr Line IndicatorLines[] = {
    {Right, area(layout::ColourIndicator), fill_picture, "fill picture"}};
constexpr Line AcceptLines[] = {
    {Left, area(layout::AcceptBoard.area), hidden<editing::accept_board>, "accept board"}};
// The checks know the spin by its name: it alone may leave the preview as
// it is until the board is accepted or redrawn.
constexpr Line RotationPanelLines[] = {
    {Left, area(layout::RotationPanel[layout::SpinPlus].area), spin<+2>, "spin +2"},
    {Left, area(layout::RotationPanel[layout::SpinMinus].area), spin<-2>, "spin -2"},
    {Left, area(layout::RotationPanel[layout::AngleMinus].area), step<-1>, "angle -1"},
    {Left, area(layout::RotationPanel[layout::AnglePlus].area), step<+1>, "angle +1"},
    {Left, area(layout::RotationPanel[layout::ApplyRotation].area), hidden<editing::apply_rotation>,
     "apply rotation"},
};

// ---- The tests, in the order of a pass ----------------------------------------------------------

using Test = bool (*)(Editor& ed, const Pass& p);

bool test_shift_vertical(Editor& ed, const Pass& p) {
  const layout::Layout& l = ed.layout;
  const Line lines[] = {
      {Left, area(layout::shift_arrow_area(l.shift_up_pos, layout::Arrow::Up)), shift_up,
       "shift up"},
      {Left, area(layout::shift_arrow_area(l.shift_down_pos, layout::Arrow::Down)), shift_down,
       "shift down"},
  };
  return first_match(ed, p, lines);
}

bool test_shift_horizontal(Editor& ed, const Pass& p) {
  const layout::Layout& l = ed.layout;
  const Line lines[] = {
      {Left, area(layout::shift_arrow_area(l.shift_left_pos, layout::Arrow::Left)), shift_left,
       "shift left"},
      {Left, area(layout::shift_arrow_area(l.shift_right_pos, layout::Arrow::Right)), shift_right,
       "shift right"},
  };
  return first_match(ed, p, lines);
}

bool test_thumbnails(Editor& ed, const Pass& p) { return first_match(ed, p, ThumbnailLines); }
bool test_button_column(Editor& ed, const Pass& p) { return first_match(ed, p, ButtonColumnLines); }
bool test_palette(Editor& ed, const Pass& p) { return first_match(ed, p, PaletteLines); }
bool test_indicator(Editor& ed, const Pass& p) { return first_match(ed, p, IndicatorLines); }

Area grid_area(const Editor& ed) {
  constexpr int P = pictures::BoxPitch;
  return {below(P * ed.store.picture_width), below(P * ed.store.picture_height)};
}

bool test_paint(Editor& ed, const Pass& p) {
  const Line lines[] = {{Left, grid_area(ed), paint, "paint"}};
  return first_match(ed, p, lines);
}

bool test_erase(Editor& ed, const Pass& p) {
  const Line lines[] = {{Right, grid_area(ed), erase, "erase"}};
  return first_match(ed, p, lines);
}

bool test_accept(Editor& ed, const Pass& p) { return first_match(ed, p, AcceptLines); }
bool test_rotation_panel(Editor& ed, const Pass& p) {
  return first_match(ed, p, RotationPanelLines);
}

// A tool box is hit on its 33 columns and its top 16 of 17 rows.
Span tool_x(const layout::Layout& l, int n) { return area(layout::tool_box_area(l, n)).x; }
Span tool_y(const layout::Layout& l, int n) { return area(layout::tool_box_area(l, n)).y; }

// The tool box under (x, y), or 0 if none.
int tool_box_at(const layout::Layout& l, int x, int y) {
  for (int n = 1; n <= layout::ToolCount; ++n)
    if (tool_y(l, n).holds(y) && tool_x(l, n).holds(x)) return n;
  return 0;
}

bool test_tool_boxes(Editor& ed, const Pass& p) {
  if (p.buttons != Left) return false;
  const int n = tool_box_at(ed.layout, p.x, p.y);
  if (n == 0) return false;
  ToolActions[n](ed);
  editing::record_change(ed);
  // A hint still standing stays whole, also where a dialog's closing (the
  // circle tool's) cleared part of it.
  if (ed.layout.hint_shown) layout::draw_hint(ed, ed.layout.hint_tool);
  // The checks know the tools by their German hints, whatever the language.
  after_action(ed, texts::text(texts::Language::German, layout::ToolBoxes[n].hint));
  return true;
}

// The hint stays while the pointer stays on its box's hit area with no
// button pressed; a pressed button neither hides nor changes it.
bool test_hide_hint(Editor& ed, const Pass& p) {
  const layout::Layout& l = ed.layout;
  if (p.buttons != 0 || !l.hint_shown) return false;
  const int n = l.hint_tool;
  if (tool_y(l, n).holds(p.y) && tool_x(l, n).holds(p.x)) return false;
  layout::hide_hint(ed);
  return true;
}

bool test_show_hint(Editor& ed, const Pass& p) {
  if (p.buttons != 0 || ed.layout.hint_shown) return false;
  const int n = tool_box_at(ed.layout, p.x, p.y);
  if (n == 0) return false;
  layout::show_hint(ed, n);
  return true;
}

constexpr Test Tests[] = {
    test_shift_vertical,    // the up and down arrows
    test_shift_horizontal,  // the left and right arrows
    test_thumbnails,        // copying a thumbnail
    test_button_column,     // LOAD, SAVE, PICT, WIDTH, HIGHT, END
    test_palette,           // the palette
    test_indicator,         // filling from the colour indicator
    test_paint,             // painting
    test_erase,             // erasing
    test_accept,            // accepting the rotation board
    test_rotation_panel,    // the rotation panel
    test_tool_boxes,        // the tool boxes
    test_hide_hint,         // hiding the hint
    test_show_hint,         // showing a hint
};

// Brings `before` up to the screen as it is now and returns whether the two
// differed. Only the rows written since are compared, so the cost follows
// what the pass drew, not the size of the screen.
bool take_screen(const frame::Screen& s, std::vector<std::uint8_t>& before,
                 std::uint64_t& before_changes) {
  if (before.empty()) {
    before.assign(s.pixels.begin(), s.pixels.end());
    before_changes = s.changes.count;
    return true;
  }
  bool differed = false;
  if (s.changes.count != before_changes)
    for (int y = 0; y < frame::ScreenHeight; ++y) {
      if (!s.changes.row_written_since(y, before_changes)) continue;
      const std::uint8_t* now = &s.pixels[static_cast<std::size_t>(y) * frame::ScreenWidth];
      std::uint8_t* then = &before[static_cast<std::size_t>(y) * frame::ScreenWidth];
      if (std::memcmp(now, then, frame::ScreenWidth) == 0) continue;
      std::memcpy(then, now, frame::ScreenWidth);
      differed = true;
    }
  before_changes = s.changes.count;
  return differed;
}

// A pass is quiet when the pointer is as in the previous pass, nothing
// waited or sounded, and the screen is what the previous pass left.
bool pass_was_quiet(Editor& ed, const Pass& p, bool acted, std::uint64_t activity_before) {
  LoopState& loop = ed.loop;
  const bool same_pointer = loop.have_previous && loop.previous_x == p.x &&
                            loop.previous_y == p.y && loop.previous_buttons == p.buttons;
  loop.have_previous = true;
  loop.previous_x = p.x;
  loop.previous_y = p.y;
  loop.previous_buttons = p.buttons;
  const bool waited = ed.waits.activity != activity_before;
  // A pass that ran no action left the screen as it was.
  if (!acted) return same_pointer && !waited;
  const bool changed = take_screen(ed.screen, loop.screen_before, loop.screen_before_changes);
  if (waited) {
    // A paced action: the next pass repeats it anyway, and the next one
    // that acts without waiting is not quiet either.
    loop.screen_before_valid = false;
    return false;
  }
  const bool same_screen = loop.screen_before_valid && !changed;
  loop.screen_before_valid = true;
  return same_pointer && same_screen;
}

// Step 0: every pending key.
bool take_pending_keys(Editor& ed) {
  bool changed = false;
  for (std::string key = read_key(ed); !key.empty(); key = read_key(ed))
    changed = run_key_command(ed, key) || changed;
  return changed;
}

}  // namespace

void redraw_after_file(Editor& ed) {
  layout::redraw_editor_screen(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
}

// Loading is a change, and the set loaded is the saved one.
void load_from_button(Editor& ed) {
  beep(ed);
  const long loaded = ed.files.files_loaded;
  files::load_pictures(ed);
  redraw_after_file(ed);
  editing::record_change(ed);
  if (ed.files.files_loaded != loaded) editing::mark_saved(ed);
}

// Saving is no change: the markers it writes into the store change no picture.
void save_from_button(Editor& ed) {
  beep(ed);
  const long saved = ed.files.files_saved;
  files::save_pictures(ed);
  redraw_after_file(ed);
  if (ed.files.files_saved != saved)
    editing::mark_saved(ed);
  else
    editing::take_store(ed);
}

void after_action(Editor& ed, const char* name) {
  pictures::show_onion_skin(ed);
  keep_and_check(ed, name);
}

bool main_loop_pass(Editor& ed) {
  const bool undone = take_pending_keys(ed);
  if (ed.loop.quit_requested) end_editor(ed);
  const std::uint64_t activity_before = ed.waits.activity;
  devices::mouse_state(ed);
  const Pass pass{ed.pointer.mouse_x, ed.pointer.mouse_y, ed.pointer.mouse_buttons};
  bool acted = undone;
  for (Test test : Tests) acted = test(ed, pass) || acted;
  acted = run_key_command(ed, read_key(ed)) || acted;
  editing::end_pass_of_stroke(ed);
  editing::end_pass(ed.history);
  keep_and_check(ed, "pass");
  return pass_was_quiet(ed, pass, acted, activity_before);
}

void run_main_loop(Editor& ed) {
  flush_keys(ed);
  for (;;)
    if (main_loop_pass(ed)) wait_for_event(ed);
}

}  // namespace app
