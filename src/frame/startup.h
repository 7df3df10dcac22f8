// frame/startup.h: the program's only entry.
#pragma once

struct Editor;

namespace frame {

// Start-up: pointer reset, angle tables, screen, intro, editor screen, then
// the main loop, which never returns (ending unwinds as EndProgram).
[[noreturn]] void start_program(Editor& ed);

}  // namespace frame
