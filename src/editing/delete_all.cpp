// editing/delete_all.cpp: deleting all pictures.
#include "editing/delete_all.h"

#include "devices/mouse.h"
#include "editing/editor.h"
#include "frame/colours.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"

namespace editing {

// Both ways out redraw the status bar over the question and show the pointer again, so a further
// return needs the same two calls.
bool delete_all_pictures(Editor& ed) {
  pictures::PictureStore& store = ed.store;
  if (!layout::ask_on_status_bar(ed, texts::Text::DeleteAllQuestion,
                                 layout::DeleteQuestionColumn)) {
    layout::draw_status_bar(ed);
    devices::mouse_show(ed);
    return false;
  }
  // One column and one row beyond the picture, like the thumbnail refresh.
  for (int s = 1; s <= pictures::SlotCount; ++s) {
    frame::fill_box(ed.screen, store.slot_x[s], store.slot_y[s],
                    store.slot_x[s] + store.picture_width, store.slot_y[s] + store.picture_height,
                    frame::Black);
  }
  // Neither the picture size nor current_slot is changed here. The thumbnails are painted black
  // first, so the screen is already empty when the store is rebuilt.
  pictures::resize_picture_store(ed);
  layout::draw_status_bar(ed);
  devices::mouse_show(ed);
  return true;
}

}  // namespace editing
