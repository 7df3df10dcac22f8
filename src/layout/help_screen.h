// layout/help_screen.h: the help screen that F1 shows over the editor.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "layout/controls.h"
#include "texts/texts.h"

namespace layout {

struct Editor;

// The key text of F1: character 0 and its scan code.
constexpr std::string_view HelpKey("\0;", 2);

// Shows the help screen until a key or a click, then puts the editor
// screen back exactly as it was; a click is over only once released.
void show_help_screen(Editor& ed);

// A part of the help screen and the pixels it may cover: a panel, a row of
// arrows or a line of text (as the 8 x 8 bitmap text covers it).
struct HelpPart {
  std::string name;
  Rect area;
};
// Every part the help screen draws, in the editor's language, inside the
// frame around the screen; no two of them may overlap.
std::vector<HelpPart> help_parts(const Editor& ed);

// The lines of the help screen's key section, one for each key of the
// editor screen, each beginning with the key's name and ": " ("F1: ...").
std::span<const texts::Text> help_key_lines();

}  // namespace layout
