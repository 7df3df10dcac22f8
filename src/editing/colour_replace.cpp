// editing/colour_replace.cpp: the mode of tool box 7. While it lasts the
// pointer is held inside the grid; each left click recolours every box of the
// colour under the pointer with current_colour, the right button leaves.
#include "editing/colour_replace.h"

#include "devices/mouse.h"
#include "editing/editor.h"
#include "editing/grid_editor.h"
#include "editing/history.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "pictures/onion_skin.h"
#include "pictures/picture_store.h"
#include "widgets/pointer.h"

namespace editing {

namespace {

using widgets::LeftButton;
using widgets::RightButton;

void enter_mode(Editor& ed) {
  const int w = ed.store.picture_width;
  const int h = ed.store.picture_height;
  frame::tone(ed, 440, 3);
  devices::mouse_hide(ed);
  layout::clear_status_bar(ed);
  frame::set_text_colour(ed.screen, frame::Yellow);
  frame::locate(ed.screen, layout::StatusRow, layout::ColourReplaceHintColumn);
  frame::print_text(ed.screen, ui_text(ed, texts::Text::ColourReplaceHint));
  devices::mouse_show(ed);
  widgets::confine_pointer(ed, layout::grid_inside(w, h));
  const layout::Point middle = layout::grid_middle(w, h);
  devices::mouse_move_to(ed, middle.x, middle.y);
  pictures::edit_pause(ed);
  pictures::edit_pause(ed);
}

void leave_mode(Editor& ed) {
  devices::mouse_hide(ed);
  layout::clear_status_bar(ed);
  layout::draw_status_bar(ed);
  widgets::release_pointer(ed);
  devices::mouse_move_to(ed, widgets::ScreenMiddle.x, widgets::ScreenMiddle.y);
  frame::set_text_colour(ed.screen, frame::White);
  devices::mouse_show(ed);
}

}  // namespace

void replace_colour(Editor& ed) {
  const int target = pictures::picture_colour_at(ed, ed.pointer.mouse_x, ed.pointer.mouse_y);
  for (int row = 0; row < ed.store.picture_height; ++row)
    for (int col = 0; col < ed.store.picture_width; ++col)
      if (pictures::grid_box_colour(ed, col, row) == target)
        pictures::fill_grid_box(ed, col, row, ed.store.current_colour);
  pictures::thumbnail_from_grid(ed);
}

void colour_replacement_mode(Editor& ed) {
  enter_mode(ed);
  frame::Pointer last = ed.pointer;
  do {
    devices::mouse_state(ed);
    const frame::Pointer& p = ed.pointer;
    if (p.mouse_buttons == LeftButton && layout::ColourReplaceField.holds(p.mouse_x, p.mouse_y)) {
      devices::mouse_hide(ed);
      replace_colour(ed);
      pictures::show_onion_skin(ed);
      record_change(ed);  // each recolouring is a step of its own
      devices::mouse_show(ed);
    } else if (p.mouse_buttons != RightButton && p.mouse_x == last.mouse_x &&
               p.mouse_y == last.mouse_y && p.mouse_buttons == last.mouse_buttons) {
      // Nothing to do until the pointer moves or a button changes.
      frame::wait_for_event(ed);
    }
    last = p;
  } while (ed.pointer.mouse_buttons != RightButton);
  leave_mode(ed);
}

}  // namespace editing
