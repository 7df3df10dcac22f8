/*
 * Drops pending keys once, then repeats passes, sleeping until an event after each pass that
 * returns true.
 */
#include "frame/main_loop.h"

#include "frame/device_ops.h"
#include "frame/editor.h"

namespace frame {

bool main_loop_pass(Editor&) { return true; }

void run_main_loop(Editor& ed) {
  flush_keys(ed);
  for (;;)
    if (main_loop_pass(ed)) wait_for_event(ed);
}

}  // namespace frame
