/*
 * Defines circle_tool with an empty body, so calling it changes nothing.
 */
#include "layout/circle_tool.h"

#include "frame/editor.h"

namespace layout {

void circle_tool(Editor&) {}

}  // namespace layout
