#include "files/load.h"

#include "frame/editor.h"

namespace files {

void load_pictures(Editor&) {}

}  // namespace files
