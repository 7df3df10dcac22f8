// editing/delete_all.h: deleting all pictures (tool box 9).
#pragma once

struct Editor;

namespace editing {

// Asks on the bottom line; on "J" makes all twelve pictures black at the
// current size and rebuilds the store, on "N" sets delete_cancelled and
// draws the status bar again. Other keys leave the question waiting.
void delete_all_pictures(Editor& ed);

}  // namespace editing
