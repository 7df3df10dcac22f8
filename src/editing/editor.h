// editing/editor.h: the editor as the picture actions see it: the screen's
// layout, the drawing aids, the undo history and the free rotation.
#pragma once

#include "editing/drawing_aids.h"
#include "editing/history_state.h"
#include "editing/rotation_state.h"
#include "layout/editor.h"

namespace editing {

struct Editor : virtual layout::Editor {
  Editor(platform::Platform& p, const pictures::Settings& s)
      : pictures::Editor(p, s), layout::Editor(p, s) {}

  DrawingAids aids;
  History history;
  RotationState rotation;
};

}  // namespace editing
