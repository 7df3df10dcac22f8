/*
 * Hands the platform the editor's own pixel buffer and change record at construction, and closes
 * leftover file handles at destruction.
 */
#include "frame/editor.h"

Editor::Editor(platform::Platform& p, Settings s) : platform(p), settings(s) {
  platform.attach_screen(screen.pixels.data());
  platform.attach_screen_changes(&screen.changes);
}

Editor::~Editor() { close_open_files(*this); }

void close_open_files(Editor& ed) {
  for (int handle : ed.waits.open_handles) ed.platform.files().close(handle);
  ed.waits.open_handles.clear();
}
