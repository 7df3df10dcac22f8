// editing/rotation.h: the free rotation of the rotation panel.
//
// The preview at (520, 380) is turned as a cloud of points: every non-black
// pixel becomes a point, the points go through a fixed-point pipeline with
// the angle tables and are plotted again on the same board.
#pragma once

#include <string>

namespace editing {

struct Editor;

// The controls of the rotation panel.
void step_angle(Editor& ed, int d);
void spin_preview(Editor& ed, int step);
void apply_rotation(Editor& ed);
void accept_board(Editor& ed);

// Turns the preview board into a point cloud and clears the board.
void collect_points(Editor& ed);
// Screen positions of every present point for the current rotation_gamma.
void transform_points(Editor& ed);
// Plots every present point in its colour, or in colour 0.
void draw_points(Editor& ed);
void erase_points(Editor& ed);
// The angle as three digits ("005", "045", "360"); clears the angle field.
std::string format_angle(Editor& ed);

}  // namespace editing
