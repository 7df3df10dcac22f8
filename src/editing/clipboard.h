// editing/clipboard.h: one picture kept aside, to be put into any picture,
// also of another set.
#pragma once

namespace editing {

struct Editor;

// Keeps the current picture as it is stored.
void copy_picture(Editor& ed);
// Puts the kept picture into the current one at its top left, cut to the
// current size; the rest of the current picture stays. Returns false, with
// nothing changed, when nothing is kept.
bool paste_picture(Editor& ed);

}  // namespace editing
