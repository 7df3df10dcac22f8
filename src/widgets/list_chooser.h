// widgets/list_chooser.h: a scrolling list of names to choose one from, by
// keys, pointer and wheel.
#pragma once

#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/geometry.h"
#include "frame/text.h"

namespace frame {
struct Machine;
}

namespace widgets {

// The list's place in text cells: the names stand on rows row + 1 ...
// row + lines, in columns column + 1 ... column + width, and the title
// centred over them on row - 1.
struct ListWindow {
  int column, row, width, lines;
};

// The frame around the list: its innermost outline at fixed pixel
// positions, and the colours of its outlines from the inside out, each one
// pixel around the one before.
inline constexpr frame::Rect ListFrameInside = {240, 11, 400, 454};
inline constexpr int ListFrameColours[] = {frame::LightGrey, frame::Yellow, frame::LightGrey,
                                           frame::DarkGrey, frame::DarkGrey};
// The selected name and the others.
inline constexpr int SelectedColour = frame::Yellow;
inline constexpr int NameColour = frame::LightRed;

// Where list line 1 ... lines answers the pointer: its cells of the names'
// columns.
constexpr frame::Rect line_area(const ListWindow& w, int line) {
  const int y = (w.row + line - 1) * frame::CellHeight;
  return {w.column * frame::CellWidth, y, (w.column + w.width) * frame::CellWidth - 1,
          y + frame::CellHeight - 1};
}

// Draws the frame and the title and lets the user choose one of the names:
// the cursor keys move the selection by a line, the page keys by half the
// window, the wheel by its notches; a click with the left button on a name
// selects it and a click on the selected name chooses it, as Enter does.
// Returns the chosen name's number (1 ... names.size()), or 0 after Esc.
// The pointer shows while the list waits and is hidden afterwards; the
// text colour is light grey then.
int choose_from_list(frame::Machine& m, const std::string& title,
                     const std::vector<std::string>& names, const ListWindow& w);

}  // namespace widgets
