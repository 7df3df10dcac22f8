// app/main_loop.h: the poll loop of the editor and its dispatch.
#pragma once

struct Editor;

namespace app {

[[noreturn]] void run_main_loop(Editor& ed);
// One pass of the loop; returns whether the pass changed nothing, so that
// the loop may sleep until the next event.
bool main_loop_pass(Editor& ed);

// The actions of the LOAD and SAVE buttons, which keys start too; both end
// with the editor screen as after loading.
void load_from_button(Editor& ed);
void save_from_button(Editor& ed);
// The editor screen drawn again from the state, as after loading.
void redraw_after_file(Editor& ed);
// After every action: the onion skin brought up to the pictures, the
// recovery copy kept, and the checks (if any) run with the action's name.
void after_action(Editor& ed, const char* name);

}  // namespace app
