#include "editing/delete_all.h"

#include <string>

#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "state/editor.h"

namespace editing {
namespace {

enum class Answer { Delete, Cancel };

// Waits for yes ("J", in English also "Y") or "N" in either case; every
// other key is dropped.
Answer ask(Editor& ed) {
  for (;;) {
    const std::string key = frame::wait_for_key(ed);
    if (texts::is_yes(ed.settings.language, key)) return Answer::Delete;
    if (key == "N" || key == "n") return Answer::Cancel;
  }
}

}  // namespace

bool delete_all_pictures(Editor& ed) {
  editing::PictureStore& store = ed.store;
  devices::mouse_hide(ed);
  layout::clear_status_bar(ed);
  frame::locate(ed.screen, 30, 21);
  frame::set_text_colour(ed.screen, frame::Yellow);
  frame::print_text(ed.screen, ui_text(ed, texts::Text::DeleteAllQuestion));
  frame::set_text_colour(ed.screen, frame::White);
  if (ask(ed) == Answer::Cancel) {
    layout::draw_status_bar(ed);
    devices::mouse_show(ed);
    return false;
  }
  // One column and one row beyond the picture, like the thumbnail refresh.
  for (int s = 1; s <= editing::SlotCount; ++s) {
    frame::fill_box(ed.screen, store.slot_x[s], store.slot_y[s],
                    store.slot_x[s] + store.picture_width, store.slot_y[s] + store.picture_height,
                    frame::Black);
  }
  editing::resize_picture_store(ed);
  layout::draw_status_bar(ed);
  devices::mouse_show(ed);
  return true;
}

}  // namespace editing
