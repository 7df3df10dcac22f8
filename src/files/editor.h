// files/editor.h: the editor as loading, saving and the export see it: the
// pictures and the file state.
#pragma once

#include "files/file_state.h"
#include "pictures/editor.h"

namespace files {

struct Editor : virtual pictures::Editor {
  Editor(platform::Platform& p, const pictures::Settings& s) : pictures::Editor(p, s) {}

  FileState files;
};

}  // namespace files
