// editing/delete_all.h: deleting all pictures (tool box 9).
#pragma once

namespace editing {

struct Editor;

// Asks on the bottom line; on "J" makes all twelve pictures black at the
// current size, rebuilds the store and returns true; on "N" draws the status
// bar again and returns false. Other keys leave the question waiting.
bool delete_all_pictures(Editor& ed);

}  // namespace editing
