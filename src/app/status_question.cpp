// app/status_question.cpp: the end of the editor.
#include "app/status_question.h"

#include "app/editor.h"
#include "app/recovery.h"
#include "devices/mouse.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"

namespace app {

void end_editor(Editor& ed) {
  ed.loop.quit_requested = false;
  if (ed.history.unsaved() && !layout::ask_on_status_bar(ed, texts::Text::QuitUnsavedQuestion)) {
    layout::draw_status_bar(ed);
    devices::mouse_show(ed);
    return;
  }
  // The user chose to end: what was unsaved is dropped with the copy.
  app::remove_recovery_copy(ed);
  devices::mouse_hide(ed);
  frame::clear_screen(ed.screen);
  frame::end_program(ed);
}

}  // namespace app
