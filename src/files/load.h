// files/load.h: the load button and its file chooser.
#pragma once

struct Editor;

namespace files {

void load_pictures(Editor& ed);

}  // namespace files
