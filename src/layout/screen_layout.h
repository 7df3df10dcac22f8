// layout/screen_layout.h: drawing the editor screen.
#pragma once

#include <string>

#include "frame/screen.h"
#include "layout/art.h"
#include "layout/controls.h"
#include "texts/texts.h"
#include "widgets/question.h"

namespace layout {

struct Editor;

// First drawing at start-up: 50 x 50, slot 1, colour 15, twelve black
// pictures; the pointer is left hidden.
void set_up_editor_screen(Editor& ed);
// Clears the screen and draws everything again from the picture store.
void redraw_editor_screen(Editor& ed);
void draw_status_bar(Editor& ed);
// Clears the status bar to black.
void clear_status_bar(Editor& ed);
// A yes-or-no question where the status bar stands (widgets::ask_yes_no):
// the bar cleared, the question on its text row, centred or from a column.
bool ask_on_status_bar(Editor& ed, texts::Text question, int column = widgets::CentredColumn);
void draw_button_column(Editor& ed);
// The button column alone, without the shift arrows and the pointer's move.
void draw_buttons(Editor& ed);
// The rotation panel: title box, credit label and controls.
void draw_rotation_panel(Editor& ed);
void draw_tool_panel(Editor& ed);
void draw_tool_icons(Editor& ed);
// The icon of a tool box (its path, or the circle) at the box's icon anchor.
void draw_tool_icon(frame::Screen& s, const ToolBox& t, Point anchor);
// Four nested outlines (colours 7, 14, 7, 8) around the box; the inside stays.
void draw_frame(Editor& ed, int x1, int y1, int x2, int y2);
// The shape of an arrow (Arrow::None: an empty one).
const std::string& arrow_shape(const Layout& l, Arrow a);

// The hint of tool box n on the hint line below the tool panel (drawn
// over what stands there); show_hint also notes it as shown, hide_hint
// clears the line.
void draw_hint(Editor& ed, int n);
void show_hint(Editor& ed, int n);
void hide_hint(Editor& ed);

enum class SizeChange { Width, Height };
// Erases the shift arrows, places them for the current size and draws them;
// after a height change the tool panel moves too.
void place_shift_arrows(Editor& ed, SizeChange change);

}  // namespace layout
