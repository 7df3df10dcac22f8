// layout/editor.h: the editor as the editor screen's layout sees it: the
// pictures and the layout of the screen.
#pragma once

#include "layout/layout_state.h"
#include "pictures/editor.h"

namespace layout {

struct Editor : virtual pictures::Editor {
  Editor(platform::Platform& p, const pictures::Settings& s) : pictures::Editor(p, s) {}

  Layout layout;
};

}  // namespace layout
