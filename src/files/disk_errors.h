// files/disk_errors.h: the one handler of failing file operations.
#pragma once

struct Editor;

namespace files {

// How the interrupted procedure goes on. Restarting and ending the program
// do not return: they unwind as RestartProgram and EndProgram.
enum class FileErrorOutcome { Retry, Skip, Abandon };

// Shows the message for the error code, beeps and pauses, and says how to
// go on. Codes 52 and 53 before the editor screen is open (the sample files
// of the intro) end the program.
FileErrorOutcome handle_file_error(Editor& ed, int code);

// The error code of a failure of the file system (an errno value).
int error_code_from_errno(int err);

}  // namespace files
