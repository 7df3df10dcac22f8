// pictures/editor.h: the editor as the pictures layer sees it, the base of
// every layer's view.
//
// Each layer holds its own state and sees the editor through a struct of
// its own, named Editor in its namespace: the state of its layer on top of
// the views of the layers it uses (virtual bases, so that a view reached
// along two paths is one). Procedures take their layer's view; the whole
// editor, app's `::Editor`, is every view at once, and a test builds a
// fresh one on a headless platform.
#pragma once

#include "frame/machine.h"
#include "pictures/picture_data.h"
#include "texts/texts.h"

namespace pictures {

// What the user chose at start-up; a restart keeps it.
struct Settings {
  texts::Language language = texts::Language::German;
  // The size of the pictures the editor opens with (--size).
  int start_width = MaxPictureSize;
  int start_height = MaxPictureSize;
  // A held button paints every box between two passes (--connected).
  bool connected_strokes = false;
};

// Which neighbour of the current picture the grid shows as dots.
enum class OnionSkin { Off, Previous, Next };

// The Machine part (platform, screen, pointer, waits) is what the screen,
// device and wait operations act on.
struct Editor : frame::Machine {
  Editor(platform::Platform& p, const Settings& s) : Machine(p), settings(s) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Settings settings;
  PictureStore store;
  OnionSkin onion = OnionSkin::Off;
};

// Text `id` in the language chosen at start-up.
inline const char* ui_text(const Editor& ed, texts::Text id) {
  return texts::text(ed.settings.language, id);
}

}  // namespace pictures
