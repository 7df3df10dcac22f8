// files/save.h: the save button.
#pragma once

namespace files {

struct Editor;

void save_pictures(Editor& ed);

}  // namespace files
