// app/status_question.h: a yes-or-no question on the bottom line, where the
// status bar stands, as deleting all pictures asks it.
#pragma once

#include "texts/texts.h"

struct Editor;

namespace app {

// Hides the pointer, clears the status bar and shows the question centred
// on row 30 in yellow; waits for yes (J, in English also Y) or N in either
// case (other keys wait) and returns whether it was yes. The status bar stays cleared and the
// pointer hidden.
bool ask_on_status_bar(Editor& ed, texts::Text question);

// The end of the program by END or by the window's close request: with
// unsaved pictures it asks first, and N returns to the editor with the
// status bar drawn again.
void end_editor(Editor& ed);

}  // namespace app
