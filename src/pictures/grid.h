// pictures/grid.h: the magnified grid of the current picture: box pitch 6,
// box (col, row) the 5 x 5 square at (6 col + 1, 6 row + 1), grid lines in
// colour 8.
#pragma once

namespace pictures {

struct Editor;

constexpr int BoxPitch = 6;
// A box's inside, between the grid lines.
constexpr int BoxSize = BoxPitch - 1;

enum class Pause { Edit, Shift };

// Fills box (col, row), the 5 x 5 square at (6 col + 1, 6 row + 1).
void fill_grid_box(Editor& ed, int col, int row, int colour);
// The colour of box (col, row), read from its top-left inner pixel.
int grid_box_colour(Editor& ed, int col, int row);

// Grid from the current thumbnail, capture, then the pause.
void grid_from_thumbnail(Editor& ed, Pause pause = Pause::Edit);
// Thumbnail from the grid, edit_pause, then capture.
void thumbnail_from_grid(Editor& ed);
// Fills the grid from the current thumbnail, box by box (no capture).
void copy_thumbnail_to_grid(Editor& ed);

}  // namespace pictures
