// editing/grid_editor.h: the magnified grid of colour boxes, the palette, the
// slot and size buttons and the copying of slots.
#pragma once

#include "pictures/grid.h"

struct Editor;

namespace editing {

void copy_slot_to_current(Editor& ed, int slot);

// The actions of the main loop; `buttons` is mouse_buttons of the pass.
void paint_box(Editor& ed, int colour);  // at mouse_x, mouse_y
void choose_colour(Editor& ed);
void fill_picture(Editor& ed);
void choose_slot(Editor& ed, int buttons);
void change_width(Editor& ed, int buttons);
void change_height(Editor& ed, int buttons);

}  // namespace editing
