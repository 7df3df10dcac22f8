// app/program.h: the program loop that every back-end runs.
#pragma once

#include <functional>
#include <string>

#include "app/startup.h"
#include "platform/platform.h"

struct Editor;

namespace app {

// How one run of the editor ended.
struct Ending {
  int status = 0;       // the status the program ended with; 1 after a failure
  std::string failure;  // what failed, "" when the program ended itself
};

// What a back-end adds to the loop; both may be empty.
struct ProgramHooks {
  // Called with each fresh editor before it starts (a harness's checks).
  std::function<void(Editor&)> prepare;
  // Called after an ending, with the editor's files closed and its last
  // screen still standing; true starts a fresh editor, false returns.
  std::function<bool(Editor&, const Ending&)> again;
};

// Runs the editor on the platform: start-up with the options, intro, main
// loop. A restart
// builds a fresh editor; an end returns its status. An exception is the one
// error path: reported as "name: what" in one line on stderr, status 1.
// Other throws (a harness's own) pass through.
int run_program(platform::Platform& platform, const std::string& name,
                const StartOptions& options = {}, const ProgramHooks& hooks = {});

}  // namespace app
