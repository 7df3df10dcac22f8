// editing/grid_editor.h: the magnified grid of colour boxes, the palette, the
// slot and size buttons and the copying of slots.
#pragma once

#include "pictures/grid.h"

namespace frame {
struct Screen;
}

namespace editing {

struct Editor;

// The w x h pixels at (x, y) of `from` into the current picture at its top
// left, grid and thumbnail, with the copy's tone and pause; the rest of the
// picture stays.
void copy_pixels_to_current(Editor& ed, const frame::Screen& from, int x, int y, int w, int h);
void copy_slot_to_current(Editor& ed, int slot);

// The actions of the main loop; `buttons` is mouse_buttons of the pass.
// Paints the box at mouse_x, mouse_y; with connected strokes on, while the
// same buttons are held, every box on the line from the box painted last.
void paint_box(Editor& ed, int colour);
// At the end of a pass: a stroke ends with the first pass that painted
// nothing.
void end_pass_of_stroke(Editor& ed);
void choose_colour(Editor& ed);  // the colour under the pointer
// The palette colour `step` places on (-1, +1), counted round from 15 to 0;
// the same beep, indicator and pause as choosing it.
void step_colour(Editor& ed, int step);
void set_colour(Editor& ed, int colour);
void fill_picture(Editor& ed);
void choose_slot(Editor& ed, int buttons);
void change_width(Editor& ed, int buttons);
void change_height(Editor& ed, int buttons);

// Brings the pictures to width x height (each clamped to 8 ... 50) one
// column and row at a time, as the WIDTH and HIGHT buttons would, without
// their pauses.
void set_picture_size(Editor& ed, int width, int height);

}  // namespace editing
