// state/editor.h: the shared state of the editor, owned by one object.
//
// Procedures take Editor& and act on these parts; a test builds a fresh
// Editor on a headless platform and nothing else needs resetting.
#pragma once

#include <functional>

#include "frame/machine.h"
#include "state/aids_state.h"
#include "state/file_state.h"
#include "state/history_state.h"
#include "state/layout_state.h"
#include "state/loop_state.h"
#include "state/picture_data.h"
#include "state/rotation_state.h"
#include "state/sequence_state.h"
#include "texts/texts.h"

// What the user chose at start-up; a restart keeps it.
struct Settings {
  texts::Language language = texts::Language::German;
  // The size of the pictures the editor opens with (--size).
  int start_width = editing::MaxPictureSize;
  int start_height = editing::MaxPictureSize;
  // A held button paints every box between two passes (--connected).
  bool connected_strokes = false;
};

// The Machine part (platform, screen, pointer, waits) is what the screen,
// device and wait operations act on.
struct Editor : frame::Machine {
  explicit Editor(platform::Platform& p, Settings s = {});
  // Closes the files still open, however the program ended.
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Settings settings;
  editing::PictureStore store;
  editing::DrawingAids aids;
  editing::History history;
  editing::RotationState rotation;
  layout::Layout layout;
  app::LoopState loop;
  files::FileState files;
  animation::SequenceState sequence;
  // Invariant checks of a test harness (aniedit-replay --check, the monkey
  // soak): the main loop calls it after every action it starts, with the
  // action's name, and at the end of every pass with "pass". Empty otherwise.
  std::function<void(Editor&, const char* after)> check;
};

// Text `id` in the language chosen at start-up.
inline const char* ui_text(const Editor& ed, texts::Text id) {
  return texts::text(ed.settings.language, id);
}
