/*
 * Ties open files to the editor's lifetime: destruction closes them.
 */
#include "state/editor.h"

Editor::Editor(platform::Platform& p, Settings s) : Machine(p), settings(s) {}

Editor::~Editor() { close_open_files(*this); }
