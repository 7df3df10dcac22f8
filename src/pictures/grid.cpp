// pictures/grid.cpp: the magnified grid of the current picture and its
// copies to and from the current thumbnail.
#include "pictures/grid.h"

#include "devices/mouse.h"
#include "pictures/editor.h"
#include "pictures/picture_store.h"

namespace pictures {

// Reads the thumbnail's pixels on the screen, not the store. Each box is filled whole, so its
// onion dot goes too.
void copy_thumbnail_to_grid(Editor& ed) {
  const PictureStore& st = ed.store;
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  for (int row = 0; row < st.picture_height; ++row)
    for (int col = 0; col < st.picture_width; ++col)
      fill_grid_box(ed, col, row, frame::read_pixel(ed.screen, x0 + col, y0 + row));
}

void fill_grid_box(Editor& ed, int col, int row, int colour) {
  // Both corners are inside the fill: box 2 covers pixels 13 to 17, leaving the grid lines at 12
  // and 18.
  frame::fill_box(ed.screen, BoxPitch * col + 1, BoxPitch * row + 1, BoxPitch * col + BoxSize,
                  BoxPitch * row + BoxSize, colour);
}

int grid_box_colour(Editor& ed, int col, int row) {
  // The onion dot sits at offset 3, so offset 1 still gives the box's own colour.
  return frame::read_pixel(ed.screen, BoxPitch * col + 1, BoxPitch * row + 1);
}

void grid_from_thumbnail(Editor& ed, Pause pause) {
  devices::mouse_hide(ed);
  copy_thumbnail_to_grid(ed);
  capture_current_picture(ed);
  devices::mouse_show(ed);
  if (pause == Pause::Shift)
    shift_pause(ed);
  else
    edit_pause(ed);
}

void thumbnail_from_grid(Editor& ed) {
  const PictureStore& st = ed.store;
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  for (int row = 0; row < st.picture_height; ++row)
    for (int col = 0; col < st.picture_width; ++col)
      frame::plot(ed.screen, x0 + col, y0 + row, grid_box_colour(ed, col, row));
  // Store and preview keep the previous picture through this pause; the capture after it reads the
  // finished thumbnail.
  edit_pause(ed);
  capture_current_picture(ed);
}

}  // namespace pictures
