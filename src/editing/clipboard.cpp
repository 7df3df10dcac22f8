// editing/clipboard.cpp: copying and pasting whole pictures.
//
// The kept picture is a picture array, so that it outlives every change of
// the screen, the size or the set (loading, deleting all pictures). Pasting
// draws it onto the current thumbnail and the grid as copying a slot does,
// then captures the thumbnail.
#include "editing/clipboard.h"

#include <algorithm>
#include <memory>

#include "editing/editor.h"
#include "editing/grid_editor.h"
#include "frame/device_ops.h"
#include "frame/screen.h"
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
  copy_pixels_to_current(ed, *apart, 0, 0, std::min<int>(kept[0], st.picture_width),
                         std::min<int>(kept[1], st.picture_height));
  return true;
}

}  // namespace editing
