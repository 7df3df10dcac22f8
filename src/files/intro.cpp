/*
 * Satisfies callers of the intro with a function that returns at once and leaves the editor state
 * unchanged.
 */
#include "files/intro.h"

#include "frame/editor.h"

namespace files {

void run_intro(Editor&) {}

}  // namespace files
