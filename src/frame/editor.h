// frame/editor.h: the shared state of the editor, owned by one object.
//
// Procedures take Editor& and act on these parts; a test builds a fresh
// Editor on a headless platform and nothing else needs resetting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "devices/pointer_state.h"
#include "editing/history.h"
#include "editing/picture_store.h"
#include "editing/rotation_state.h"
#include "files/file_state.h"
#include "files/sequence_state.h"
#include "frame/loop_state.h"
#include "frame/screen.h"
#include "layout/layout_state.h"
#include "platform/platform.h"
#include "texts/texts.h"

// Bookkeeping of the one place through which every wait goes.
struct WaitState {
  // Counts waits and sounds, so that the main loop can tell a pass that
  // paced itself from one that changed nothing.
  std::uint64_t activity = 0;
  // Files opened by the file layer and not yet closed, closed on exit.
  std::vector<int> open_handles;
};

// What the user chose at start-up; a restart keeps it.
struct Settings {
  texts::Language language = texts::Language::German;
};

struct Editor;
// Closes every file the file layer opened and has not closed yet.
void close_open_files(Editor& ed);

struct Editor {
  explicit Editor(platform::Platform& p, Settings s = {});
  // Closes the files still open, however the program ended.
  ~Editor();
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  platform::Platform& platform;
  Settings settings;
  frame::Screen screen;
  devices::Pointer pointer;
  editing::PictureStore store;
  editing::History history;
  editing::RotationState rotation;
  layout::Layout layout;
  frame::LoopState loop;
  files::FileState files;
  files::SequenceState sequence;
  WaitState waits;
  // Invariant checks of a test harness (aniedit-replay --check, the monkey
  // soak): the main loop calls it after every action it starts, with the
  // action's name, and at the end of every pass with "pass". Empty otherwise.
  std::function<void(Editor&, const char* after)> check;
};

// Text `id` in the language chosen at start-up.
inline const char* ui_text(const Editor& ed, texts::Text id) {
  return texts::text(ed.settings.language, id);
}
