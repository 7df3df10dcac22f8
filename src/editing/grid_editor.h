// editing/grid_editor.h: the magnified grid of colour boxes, the palette, the
// slot and size buttons and the copying of slots.
#pragma once

struct Editor;

namespace editing {

constexpr int BoxPitch = 6;

enum class Pause { Edit, Shift };

// Fills box (col, row), the 5 x 5 square at (6 col + 1, 6 row + 1).
void fill_grid_box(Editor& ed, int col, int row, int colour);
// The colour of box (col, row), read from its top-left inner pixel.
int grid_box_colour(Editor& ed, int col, int row);

// Grid from the current thumbnail, capture, then the pause.
void grid_from_thumbnail(Editor& ed, Pause pause = Pause::Edit);
// Thumbnail from the grid, edit_pause, then capture.
void thumbnail_from_grid(Editor& ed);
void copy_slot_to_current(Editor& ed, int slot);

// The actions of the main loop; `buttons` is mouse_buttons of the pass.
void paint_box(Editor& ed, int colour);  // at mouse_x, mouse_y
void choose_colour(Editor& ed);
void fill_picture(Editor& ed);
void choose_slot(Editor& ed, int buttons);
void change_width(Editor& ed, int buttons);
void change_height(Editor& ed, int buttons);

}  // namespace editing
