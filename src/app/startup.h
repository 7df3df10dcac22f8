// app/startup.h: the program's only entry.
#pragma once

#include <string>

#include "app/editor.h"

namespace app {

// What the command line asks of a start.
struct StartOptions {
  // The language and what else the editor keeps through a restart.
  pictures::Settings settings;
  // A picture file of the current directory, loaded after the intro as LOAD
  // loads it ("": none).
  std::string open_file;
};

// Gives the wait place and the requests to end the editor's part: the
// recovery copy and the question before ending with unsaved pictures.
// start_program does it; a test that drives the main loop itself too.
void connect_editor(Editor& ed);

// Start-up: pointer reset, angle tables, screen, intro, editor screen (with
// the picture file of the options loaded), then the main loop, which never
// returns (ending unwinds as EndProgram).
[[noreturn]] void start_program(Editor& ed, const StartOptions& options = {});

}  // namespace app
