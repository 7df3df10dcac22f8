// app/main_loop.h: the poll loop of the editor and its dispatch.
#pragma once

struct Editor;

namespace app {

[[noreturn]] void run_main_loop(Editor& ed);
// One pass of the loop; returns whether the pass changed nothing, so that
// the loop may sleep until the next event.
bool main_loop_pass(Editor& ed);

}  // namespace app
