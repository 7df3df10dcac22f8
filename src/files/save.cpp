#include "files/save.h"

#include "frame/editor.h"

namespace files {

void save_pictures(Editor&) {}

}  // namespace files
