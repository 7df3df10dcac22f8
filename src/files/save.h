// files/save.h: the save button.
#pragma once

struct Editor;

namespace files {

void save_pictures(Editor& ed);

}  // namespace files
