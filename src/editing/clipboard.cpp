// editing/clipboard.cpp: copying and pasting whole pictures.
//
// The kept picture is a picture array, so that it outlives every change of
// the screen, the size or the set (loading, deleting all pictures). Pasting
// draws it onto the current thumbnail and the grid as copying a slot does,
// then captures the thumbnail.
#include "editing/clipboard.h"

#include <algorithm>
#include <memory>

#include "devices/mouse.h"
#include "editing/editor.h"
#include "frame/device_ops.h"
#include "frame/screen.h"
#include "pictures/grid.h"
#include "pictures/picture_store.h"

namespace editing {

void copy_picture(Editor& ed) {
  const pictures::PictureStore& st = ed.store;
  const std::int16_t* a = st.slot_array(st.current_slot);
  ed.aids.clipboard.assign(a, a + frame::picture_elements(st.picture_width, st.picture_height));
  frame::tone(ed, 880, 1);
}

bool paste_picture(Editor& ed) {
  const std::vector<std::int16_t>& kept = ed.aids.clipboard;
  if (kept.size() < 2) return false;
  const pictures::PictureStore& st = ed.store;
  // The kept picture drawn apart, to read its pixels from.
  auto apart = std::make_unique<frame::Screen>();
  frame::put_picture(*apart, 0, 0, kept, frame::PutAction::Pset);
  const int w = std::min<int>(kept[0], st.picture_width);
  const int h = std::min<int>(kept[1], st.picture_height);
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  devices::mouse_hide(ed);
  frame::tone(ed, 880, 1);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const int colour = apart->at(col, row);
      pictures::fill_grid_box(ed, col, row, colour);
      frame::plot(ed.screen, x0 + col, y0 + row, colour);
    }
  pictures::capture_current_picture(ed);
  devices::mouse_show(ed);
  pictures::edit_pause(ed);
  return true;
}

}  // namespace editing
