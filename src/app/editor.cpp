/*
 * Builds the editor from its layers and closes open files before those layers are destroyed.
 */
#include "app/editor.h"

Editor::Editor(platform::Platform& p, pictures::Settings s)
    : pictures::Editor(p, s),
      layout::Editor(p, s),
      files::Editor(p, s),
      editing::Editor(p, s),
      animation::Editor(p, s) {}

Editor::~Editor() { close_open_files(*this); }
