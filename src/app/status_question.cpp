// app/status_question.cpp: questions on the bottom line, and the end of
// the editor.
#include "app/status_question.h"

#include "app/recovery.h"
#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "state/editor.h"

namespace app {
namespace {

constexpr int TextColumns = 80;

}  // namespace

bool ask_on_status_bar(Editor& ed, texts::Text id) {
  frame::Screen& s = ed.screen;
  const std::string question = ui_text(ed, id);
  devices::mouse_hide(ed);
  frame::fill_box(s, 0, 451, 639, 479, frame::Black);
  frame::locate(s, 30, (TextColumns - static_cast<int>(question.size())) / 2 + 1);
  frame::set_text_colour(s, frame::Yellow);
  frame::print_text(s, question);
  frame::set_text_colour(s, frame::White);
  for (;;) {
    const std::string key = wait_for_key(ed);
    if (texts::is_yes(ed.settings.language, key)) return true;
    if (key == "N" || key == "n") return false;
  }
}

void end_editor(Editor& ed) {
  ed.loop.quit_requested = false;
  if (ed.history.unsaved() && !ask_on_status_bar(ed, texts::Text::QuitUnsavedQuestion)) {
    layout::draw_status_bar(ed);
    devices::mouse_show(ed);
    return;
  }
  // The user chose to end: what was unsaved is dropped with the copy.
  app::remove_recovery_copy(ed);
  devices::mouse_hide(ed);
  clear_screen(ed.screen);
  end_program(ed);
}

}  // namespace app
