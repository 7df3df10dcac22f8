#include "files/disk_errors.h"

#include "frame/editor.h"
#include "frame/program_exit.h"

namespace files {

FileErrorOutcome handle_file_error(Editor&, int) { throw frame::EndProgram{0}; }

int error_code_from_errno(int) { return 53; }

}  // namespace files
