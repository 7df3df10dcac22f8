// files/load.h: the load button and its file chooser.
#pragma once

#include <string>

namespace files {

struct Editor;

void load_pictures(Editor& ed);

// Loads the named file of the current directory as the chooser loads the
// file picked in its list (the folder's listing is remembered for saving; a
// file that fails the checks is reported and changes nothing), then shows
// the pictures. The caller redraws the editor screen.
void load_named_file(Editor& ed, const std::string& name);

}  // namespace files
