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

int main() {
  std::unique_ptr<platform::sdl::SdlPlatform> platform;
  try {
    platform = std::make_unique<platform::sdl::SdlPlatform>();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aniedit: %s\n", e.what());
    return 1;
  }
  // A restart builds a fresh editor; leaving the editor closes its files.
  for (;;) {
    auto ed = std::make_unique<Editor>(*platform);
    try {
      frame::start_program(*ed);
    } catch (const frame::RestartProgram&) {
      continue;
    } catch (const frame::EndProgram& e) {
      return e.status;
    }
  }
}
