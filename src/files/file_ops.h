// files/file_ops.h: the editor's file layer on the platform's file system.
//
// Names are code page 437 inside the program and UTF-8 on disk, and a name
// is matched ignoring case against the files of the current directory, as a
// DOS user expects: opening finds "gehen2.ani" for "GEHEN2.ANI", and saving
// replaces it instead of writing a second file beside it.
//
// Every failure goes to handle_file_error, whose answer is obeyed here: a
// retry repeats the failed call with the same arguments (at most
// retry_limit(code) times), a skip leaves it out (a file whose opening was
// skipped is not open, and its next use fails with code 52), and an
// operation that is given up has shown abandon_file_operation's message
// when the function returns false. The caller then returns to the editor.
//
// Reading opens without waiting (a FIFO gives no bytes, it is refused) and
// stops at a size limit, so that no name on disk can block the program or
// fill its memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class FileSystem;
}

namespace files {

struct Editor;

// The handle of a file that is not open.
constexpr int NotOpen = -1;
// The chooser's lists hold 100 names.
constexpr std::size_t MaxListedFiles = 100;
// Reading stops beyond this size: no picture file comes near it.
constexpr std::size_t MaxReadBytes = 1 << 20;

// Whether two code page 437 names are equal ignoring case (a-z and the
// letters with an upper-case form in the code page, such as ä and Ä).
bool same_name(const std::string& a, const std::string& b);
// Whether a code page 437 name matches a pattern of "*" and "?", ignoring case.
bool matches_pattern(const std::string& pattern, const std::string& name);
// The name on disk (UTF-8) for a code page 437 name: an existing file of the
// current directory whose name matches ignoring case, else the name itself.
std::string disk_name(platform::FileSystem& fs, const std::string& name);

// The names (code page 437; "?" for characters the code page lacks) of the
// files of the current directory that match the pattern, in name order
// ignoring case, at most MaxListedFiles of them.
bool list_files(Editor& ed, const std::string& pattern, std::vector<std::string>& names);

// Opens, reads and closes a file. What is not a regular file, or holds
// more than `limit` bytes, is refused with report_bad_file ("Datei
// fehlerhaft: "); the result is false then, as when the reading is given up.
bool read_whole_file(Editor& ed, const std::string& name, std::string& bytes,
                     std::size_t limit = MaxReadBytes);
// Writes a file so that a failure never destroys what was on disk: the
// bytes go to a temporary file of this save alone in the same directory,
// take the old file's permissions, are flushed, and the temporary file is
// renamed over the old one only when it is complete. A file whose name
// matches ignoring case is the one replaced; a link keeps pointing to the
// new version (a link the kernel would not follow, one of another user in a
// sticky folder that anybody may write, is refused with code 70). A file
// the user may not write is not replaced (code 70). Where the file system
// writes the file in place (a folder the user may not write, further hard
// links, another owner), a copy of the old bytes waits in the state folder
// until the new ones are synced. When the save is given up, the old file is
// as it was and no temporary file of this save is left.
bool replace_file(Editor& ed, const std::string& name, const std::string& bytes);
// Whether a name on disk is one of replace_file's temporary files.
bool is_temporary_name(const std::string& disk_file);

// The same reading and writing without the disk-error handling, on names
// exactly as on disk: 0 or the errno value of the failure (EFBIG for a file
// of more than `limit` bytes, of which at most limit + 1 were read).
int read_file_quietly(platform::FileSystem& fs, const std::string& disk_file, std::string& bytes,
                      std::size_t limit = MaxReadBytes);
int replace_file_quietly(platform::FileSystem& fs, const std::string& disk_file,
                         const std::string& bytes);

}  // namespace files
