// layout/circle_tool.h: the circle and ellipse dialog of tool box 8.
#pragma once

struct Editor;

namespace layout {

void circle_tool(Editor& ed);

}  // namespace layout
