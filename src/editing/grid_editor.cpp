#include "editing/grid_editor.h"

#include "frame/editor.h"

namespace editing {

void fill_grid_box(Editor&, int, int, int) {}
int grid_box_colour(Editor&, int, int) { return 0; }
void grid_from_thumbnail(Editor&, Pause) {}
void thumbnail_from_grid(Editor&) {}
void copy_slot_to_current(Editor&, int) {}
void paint_box(Editor&, int) {}
void choose_colour(Editor&) {}
void fill_picture(Editor&) {}
void choose_slot(Editor&, int) {}
void change_width(Editor&, int) {}
void change_height(Editor&, int) {}

}  // namespace editing
