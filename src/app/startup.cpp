// app/startup.cpp: the start-up sequence.
//
// The file-error handler is in force from the start (every file operation
// reports to it); the pointer is reset, the store and scratch arrays exist
// with their start bounds from the Editor's construction, the angle tables
// are filled, the screen opened, the intro run, a recovery copy of the last
// run offered back, and the editor screen drawn before the main loop takes
// over. A picture file named on the command line is loaded into the open
// editor as a click on LOAD would load it. The pictures the editor opens
// with are the saved state of the history; recovered ones are unsaved.
#include "app/startup.h"

#include "animation/intro.h"
#include "app/editor.h"
#include "app/main_loop.h"
#include "app/recovery.h"
#include "devices/mouse.h"
#include "editing/grid_editor.h"
#include "editing/history.h"
#include "editing/rotation_state.h"
#include "files/load.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"

namespace app {

void connect_editor(Editor& ed) {
  ed.hooks.wait_deadline = [&ed] { return app::recovery_deadline(ed); };
  ed.hooks.after_wait = [&ed] { app::keep_recovery_copy(ed); };
  ed.hooks.terminating = [&ed] { app::write_recovery_copy_now(ed); };
  ed.hooks.quit_taken_up = [&ed] {
    if (!ed.files.editor_open || !ed.history.unsaved()) return false;
    app::write_recovery_copy_now(ed);
    ed.loop.quit_requested = true;
    return true;
  };
}

void start_program(Editor& ed, const StartOptions& options) {
  connect_editor(ed);
  devices::mouse_reset(ed);
  editing::fill_angle_tables(ed.rotation);
  editing::RotationState& r = ed.rotation;
  r.rotation_scale_num = 70;
  r.rotation_scale_den = 70;
  ed.layout.rotation_angle = 45;
  r.rotation_alpha = 0;
  r.rotation_beta = 180;
  app::announce_recovery(ed);
  open_screen(ed);
  clear_screen(ed.screen);
  animation::run_intro(ed);
  const std::string recovered = app::offer_recovery_copy(ed);
  set_text_colour(ed.screen, frame::White);
  layout::set_up_editor_screen(ed);
  editing::set_picture_size(ed, ed.settings.start_width, ed.settings.start_height);
  ed.aids.connected = ed.settings.connected_strokes;
  ed.files.editor_open = true;
  devices::mouse_show(ed);
  if (!options.open_file.empty()) {
    files::load_named_file(ed, options.open_file);
    layout::redraw_editor_screen(ed);
    pictures::mark_current_slot(ed, frame::LightRed);
  }
  editing::start_history(ed);
  app::restore_recovery_copy(ed, recovered);
  run_main_loop(ed);
}

}  // namespace app
