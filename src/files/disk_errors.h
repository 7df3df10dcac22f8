// files/disk_errors.h: the one handler of failing file operations.
#pragma once

#include <string>

namespace files {

struct Editor;

// The error codes of failing file operations.
namespace error_code {
constexpr int BadFileNumber = 52;  // also: use of a file that is not open
constexpr int FileNotFound = 53;
constexpr int OtherFailure = 57;  // any failure outside the table: silent retry
constexpr int DiskFull = 61;
constexpr int BadFileName = 64;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int DiskMediaError = 72;
constexpr int PathNotFound = 76;
}  // namespace error_code

// How the interrupted procedure goes on. Restarting and ending the program
// do not return: they unwind as RestartProgram and EndProgram.
enum class FileErrorOutcome { Retry, Skip, Abandon };

// Shows the message for the error code, beeps and pauses, and says how to
// go on. Codes 52 and 53 before the editor screen is open (the sample files
// of the intro) end the program, 68 then restarts it. Once the editor is
// open nothing ends or restarts the program: what would (52, 53, 68) and
// the skips of 64 and 76, which would make the next use of the file fail
// with 52, are Abandon instead. An Esc that ends the pause of a retry
// message abandons as well.
FileErrorOutcome handle_file_error(Editor& ed, int code);

// The error code of a failure of the file system (an errno value).
int error_code_from_errno(int err);

// How often one operation is retried before it is given up: ten times after
// a failure with a message (half a minute to make room or fix the medium),
// three times after a silent one.
int retry_limit(int code);

// The end of an operation that cannot go on: in the editor the message
// "Datei-Fehler - Vorgang abgebrochen !" on row 30, beep, 3 s, after which
// the caller returns to the editor with everything in memory unchanged;
// during the intro the end of the program as for a missing file.
void abandon_file_operation(Editor& ed);

// A picture file that fails the checks of parse_ani: "Datei fehlerhaft: "
// and the name on row 30, beep, 3 s; the caller changes nothing.
void report_bad_file(Editor& ed, const std::string& name);

// A one-line message on row 30, centred, on a cleared row.
void show_bottom_message(Editor& ed, const std::string& text);

}  // namespace files
