// animation/sequence.h: the animation sequence screen (tool box 10).
#pragma once

namespace animation {

struct Editor;

// The full-screen mode in which the user puts up to twelve pictures in order,
// sets the speed and plays them; on EXIT the editor screen is drawn again.
void sequence_screen(Editor& ed);
// Plays the sequence as a figure walking along y = 360 until a SPACE is read
// during a pass; with fewer than two entries it makes a single pass.
void play_sequence(Editor& ed);
// Redraws the speed bar from frame_delay, then pauses (edit_pause).
void draw_speed_bar(Editor& ed);

// Top-left corner at which a picture of the current size stands centred in
// the 50 x 50 cell at (cell_x, cell_y).
int centred_x(const Editor& ed, int cell_x);
int centred_y(const Editor& ed, int cell_y);

}  // namespace animation
