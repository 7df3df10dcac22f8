// editing/colour_replace.h: recolouring every box of a clicked colour.
#pragma once

namespace editing {

struct Editor;

// The mode of tool box 7: left clicks recolour, the right button leaves.
void colour_replacement_mode(Editor& ed);
// One recolouring at the pointer position.
void replace_colour(Editor& ed);

}  // namespace editing
