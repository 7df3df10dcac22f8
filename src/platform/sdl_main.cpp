// platform/sdl_main.cpp: the editor in an SDL2 window.
//
// One window for the whole run; ending and restarting the program unwind to
// here as exceptions. A restart builds a fresh editor on the same window.
#include <cstdio>
#include <exception>
#include <memory>

#include "frame/editor.h"
#include "frame/program_exit.h"
#include "frame/startup.h"
#include "platform/sdl/sdl_platform.h"

namespace {

void close_open_files(Editor& ed) {
  for (int handle : ed.waits.open_handles) ed.platform.files().close(handle);
  ed.waits.open_handles.clear();
}

}  // namespace

int main() {
  std::unique_ptr<platform::sdl::SdlPlatform> platform;
  try {
    platform = std::make_unique<platform::sdl::SdlPlatform>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aniedit: %s\n", e.what());
    return 1;
  }
  for (;;) {
    auto ed = std::make_unique<Editor>(*platform);
    try {
      frame::start_program(*ed);
    } catch (frame::RestartProgram&) {
      close_open_files(*ed);
      continue;
    } catch (frame::EndProgram& e) {
      close_open_files(*ed);
      return e.status;
    }
  }
}
