/*
 * Connects the platform to the machine's screen buffer and change record, counts pointer hide
 * requests and closes the files still listed as open.
 */
#include "frame/machine.h"

namespace frame {

Machine::Machine(platform::Platform& p) : platform(p) {
  platform.attach_screen(screen.pixels.data());
  platform.attach_screen_changes(&screen.changes);
}

void hide_pointer(Machine& m) {
  ++m.pointer.hide_count;
  m.platform.set_pointer_visible(false);
}

void close_open_files(Machine& m) {
  for (int handle : m.waits.open_handles) m.platform.files().close(handle);
  m.waits.open_handles.clear();
}

}  // namespace frame
