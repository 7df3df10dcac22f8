// app/status_question.h: the end of the editor, which asks first when
// pictures are unsaved.
#pragma once

struct Editor;

namespace app {

// The end of the program by END or by the window's close request: with
// unsaved pictures it asks first, and N returns to the editor with the
// status bar drawn again.
void end_editor(Editor& ed);

}  // namespace app
