#include "layout/screen_layout.h"

#include "frame/editor.h"

namespace layout {

void set_up_editor_screen(Editor&) {}
void redraw_editor_screen(Editor&) {}
void draw_status_bar(Editor&) {}
void draw_button_column(Editor&) {}
void draw_tool_panel(Editor&) {}
void draw_tool_icons(Editor&) {}
void draw_frame(Editor&, int, int, int, int) {}
void place_shift_arrows(Editor&, SizeChange) {}

}  // namespace layout
