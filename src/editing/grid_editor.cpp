// editing/grid_editor.cpp: painting the magnified grid, the palette, the
// slot and size buttons, and copying slots.
//
// Every action changes the current slot's thumbnail together with the grid
// and then captures the thumbnail, which also redraws the preview, so grid,
// thumbnail, store entry and preview stay equal.
#include "editing/grid_editor.h"

#include "devices/mouse.h"
#include "editing/editor.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/controls.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "widgets/pointer.h"

namespace editing {

namespace {

using widgets::LeftButton;
using widgets::RightButton;

void print_status_number(Editor& ed, int column, int value) {
  frame::locate(ed.screen, layout::StatusRow, column);
  frame::print_using(ed.screen, value);
}

// Adds or removes the last box column or row of the grid, with its lines.
void resize_grid(Editor& ed, layout::SizeChange change, int old_size, bool grow) {
  frame::Screen& s = ed.screen;
  const int w = ed.store.picture_width, h = ed.store.picture_height;
  const int g = pictures::BoxPitch * old_size;
  if (change == layout::SizeChange::Width) {
    if (!grow) {
      frame::fill_box(s, g - pictures::BoxSize, 0, g, pictures::BoxPitch * h, frame::Black);
      return;
    }
    frame::draw_box(s, g, 0, g + pictures::BoxPitch, pictures::BoxPitch * h, frame::DarkGrey);
    for (int y = pictures::BoxPitch; y <= pictures::BoxPitch * h; y += pictures::BoxPitch)
      frame::draw_line(s, g, y, g + pictures::BoxSize, y, frame::DarkGrey);
  } else {
    if (!grow) {
      frame::fill_box(s, 0, g - pictures::BoxSize, pictures::BoxPitch * w, g, frame::Black);
      return;
    }
    frame::draw_box(s, 0, g, pictures::BoxPitch * w, g + pictures::BoxPitch, frame::DarkGrey);
    for (int x = pictures::BoxPitch; x <= pictures::BoxPitch * w; x += pictures::BoxPitch)
      frame::draw_line(s, x, g, x, g + pictures::BoxSize, frame::DarkGrey);
  }
}

// One column or row more or less, with everything that follows the size;
// false, with nothing changed, at the limit.
bool step_size(Editor& ed, layout::SizeChange change, bool grow) {
  pictures::PictureStore& st = ed.store;
  int& size = change == layout::SizeChange::Width ? st.picture_width : st.picture_height;
  if (grow ? size >= pictures::MaxPictureSize : size <= pictures::MinPictureSize) return false;
  devices::mouse_hide(ed);
  pictures::mark_current_slot(ed, frame::Black);
  const int old_size = size;
  size = grow ? old_size + 1 : old_size - 1;
  resize_grid(ed, change, old_size, grow);
  print_status_number(
      ed, change == layout::SizeChange::Width ? layout::WidthColumn : layout::HeightColumn, size);
  layout::place_shift_arrows(ed, change);
  pictures::resize_picture_store(ed);
  pictures::refresh_thumbnails(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  devices::mouse_show(ed);
  return true;
}

// Grows with the right button below 50, shrinks with the left above 8;
// anything else leaves everything as it is.
void change_size(Editor& ed, layout::SizeChange change, int buttons) {
  if (buttons != RightButton && buttons != LeftButton) return;
  if (step_size(ed, change, buttons == RightButton)) pictures::edit_pause(ed);
}

}  // namespace

void copy_pixels_to_current(Editor& ed, const frame::Screen& from, int x, int y, int w, int h) {
  const pictures::PictureStore& st = ed.store;
  devices::mouse_hide(ed);
  frame::tone(ed, 880, 1);
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const int colour = frame::read_pixel(from, x + col, y + row);
      pictures::fill_grid_box(ed, col, row, colour);
      frame::plot(ed.screen, x0 + col, y0 + row, colour);
    }
  pictures::capture_current_picture(ed);
  devices::mouse_show(ed);
  pictures::edit_pause(ed);
}

void copy_slot_to_current(Editor& ed, int slot) {
  const pictures::PictureStore& st = ed.store;
  copy_pixels_to_current(ed, ed.screen, st.slot_x[slot], st.slot_y[slot], st.picture_width,
                         st.picture_height);
}

void paint_box(Editor& ed, int colour) {
  const pictures::PictureStore& st = ed.store;
  DrawingAids& aids = ed.aids;
  // A pointer on a grid line addresses the box to its right or below.
  const int col = ed.pointer.mouse_x / pictures::BoxPitch,
            row = ed.pointer.mouse_y / pictures::BoxPitch;
  const int buttons = ed.pointer.mouse_buttons;
  // Connected, a stroke goes on from the box the previous pass painted.
  const bool go_on = aids.connected && aids.stroke_buttons != 0 && aids.stroke_buttons == buttons;
  int c = go_on ? aids.stroke_col : col, r = go_on ? aids.stroke_row : row;
  const int dc = col > c ? col - c : c - col, dr = row > r ? row - r : r - row;
  const int sc = c < col ? 1 : -1, sr = r < row ? 1 : -1;
  devices::mouse_hide(ed);
  // The boxes of the straight line from (c, r) to (col, row), by Bresenham;
  // each updates its pixel of store and preview alone.
  for (int error = dc - dr;;) {
    pictures::fill_grid_box(ed, c, r, colour);
    frame::plot(ed.screen, st.slot_x[st.current_slot] + c, st.slot_y[st.current_slot] + r, colour);
    pictures::capture_current_pixel(ed, c, r);
    if (c == col && r == row) break;
    const int twice = 2 * error;
    if (twice > -dr) {
      error -= dr;
      c += sc;
    }
    if (twice < dc) {
      error += dc;
      r += sr;
    }
  }
  devices::mouse_show(ed);
  aids.stroke_buttons = buttons;
  aids.stroke_col = col;
  aids.stroke_row = row;
  aids.stroke_painted = true;
}

void end_pass_of_stroke(Editor& ed) {
  DrawingAids& aids = ed.aids;
  if (!aids.stroke_painted) aids.stroke_buttons = 0;
  aids.stroke_painted = false;
}

void choose_colour(Editor& ed) {
  // The pixel under the pointer: a palette box, or the frame at x = 0 ... 3.
  set_colour(ed, frame::read_pixel(ed.screen, ed.pointer.mouse_x, ed.pointer.mouse_y));
}

void step_colour(Editor& ed, int step) {
  set_colour(ed, (ed.store.current_colour + step + frame::ColourCount) % frame::ColourCount);
}

void set_colour(Editor& ed, int colour) {
  devices::mouse_hide(ed);
  ed.store.current_colour = colour;
  frame::beep(ed);
  const layout::Rect& f = layout::ColourField;
  frame::fill_box(ed.screen, f.x1, f.y1, f.x2, f.y2, ed.store.current_colour);
  devices::mouse_show(ed);
  pictures::edit_pause(ed);
}

void fill_picture(Editor& ed) {
  const pictures::PictureStore& st = ed.store;
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  devices::mouse_hide(ed);
  frame::fill_box(ed.screen, x0, y0, x0 + st.picture_width, y0 + st.picture_height, frame::Black);
  for (int row = 0; row < st.picture_height; ++row)
    for (int col = 0; col < st.picture_width; ++col) {
      pictures::fill_grid_box(ed, col, row, st.current_colour);
      frame::plot(ed.screen, x0 + col, y0 + row, st.current_colour);
    }
  pictures::capture_current_picture(ed);
  devices::mouse_show(ed);
  pictures::edit_pause(ed);
}

void choose_slot(Editor& ed, int buttons) {
  pictures::PictureStore& st = ed.store;
  pictures::mark_current_slot(ed, frame::Black);
  if (buttons == RightButton)
    st.current_slot = st.current_slot == pictures::SlotCount ? 1 : st.current_slot + 1;
  else if (buttons == LeftButton)
    st.current_slot = st.current_slot == 1 ? pictures::SlotCount : st.current_slot - 1;
  devices::mouse_hide(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  print_status_number(ed, layout::SlotColumn, st.current_slot);
  pictures::copy_thumbnail_to_grid(ed);
  pictures::capture_current_picture(ed);
  devices::mouse_show(ed);
  pictures::edit_pause(ed);
}

void set_picture_size(Editor& ed, int width, int height) {
  while (ed.store.picture_width != width &&
         step_size(ed, layout::SizeChange::Width, ed.store.picture_width < width)) {
  }
  while (ed.store.picture_height != height &&
         step_size(ed, layout::SizeChange::Height, ed.store.picture_height < height)) {
  }
}

void change_width(Editor& ed, int buttons) { change_size(ed, layout::SizeChange::Width, buttons); }

void change_height(Editor& ed, int buttons) {
  change_size(ed, layout::SizeChange::Height, buttons);
}

}  // namespace editing
