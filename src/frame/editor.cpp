#include "frame/editor.h"

Editor::Editor(platform::Platform& p) : platform(p) { platform.attach_screen(screen.pixels.data()); }
