// editing/transforms.h: the mirrors, the turn by 90 degrees and the cyclic
// shifts of the current picture.
#pragma once

struct Editor;

namespace editing {

void mirror_horizontal(Editor& ed);
void mirror_left_to_right(Editor& ed);
void mirror_top_to_bottom(Editor& ed);
void mirror_top_to_bottom_reversed(Editor& ed);
void rotate_90(Editor& ed);
void shift_up(Editor& ed);
void shift_down(Editor& ed);
void shift_left(Editor& ed);
void shift_right(Editor& ed);

}  // namespace editing
