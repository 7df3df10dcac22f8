// editing/transforms.h: the mirrors, the turn by 90 degrees and the cyclic
// shifts of the current picture.
#pragma once

namespace editing {

struct Editor;

void mirror_horizontal(Editor& ed);
void mirror_left_to_right(Editor& ed);
void mirror_top_to_bottom(Editor& ed);
void mirror_top_to_bottom_reversed(Editor& ed);
void rotate_90(Editor& ed);

enum class ShiftAxis { Vertical, Horizontal };
// Moves the picture by one pixel along the axis, by -1 (up or left) or +1
// (down or right); the line pushed out comes back in on the other side.
void shift(Editor& ed, ShiftAxis axis, int by);

}  // namespace editing
