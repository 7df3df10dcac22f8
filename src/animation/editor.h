// animation/editor.h: the editor as the sequence screen and the intro see
// it: the screen's layout, the files and the sequence.
#pragma once

#include "animation/sequence_state.h"
#include "files/editor.h"
#include "layout/editor.h"

namespace animation {

struct Editor : virtual layout::Editor, virtual files::Editor {
  Editor(platform::Platform& p, const pictures::Settings& s)
      : pictures::Editor(p, s), layout::Editor(p, s), files::Editor(p, s) {}

  SequenceState sequence;
};

}  // namespace animation
