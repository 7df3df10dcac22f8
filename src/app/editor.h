// app/editor.h: the whole editor, every layer's view at once.
//
// The main loop and the program loop take it whole; each action takes the
// view of its own layer (see pictures/editor.h), which this converts to.
#pragma once

#include <functional>

#include "animation/editor.h"
#include "app/loop_state.h"
#include "editing/editor.h"

struct Editor : editing::Editor, animation::Editor {
  explicit Editor(platform::Platform& p, pictures::Settings s = {})
      : pictures::Editor(p, s),
        layout::Editor(p, s),
        files::Editor(p, s),
        editing::Editor(p, s),
        animation::Editor(p, s) {}
  // Closes the files still open, however the program ended.
  ~Editor() { close_open_files(*this); }

  app::LoopState loop;
  // Invariant checks of a test harness (aniedit-replay --check, the monkey
  // soak): the main loop calls it after every action it starts, with the
  // action's name, and at the end of every pass with "pass". Empty otherwise.
  std::function<void(Editor&, const char* after)> check;
};
