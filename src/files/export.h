// files/export.h: the BASIC program offered after every save.
#pragma once

#include <string>

#include "files/ani_format.h"
#include "files/file_state.h"

namespace files {

struct Editor;

// Asks whether to write the program; on "J" writes the program file of the
// picture file just saved (file_name) beside it. `saved` is the set that
// the save wrote, so that the program holds the picture file's values even
// when another program has replaced the file since.
void export_program(Editor& ed, const AniSet& saved);

// "GEHEN4.ANI" -> "GEHEN4.bas": all but the last three characters, then "bas".
std::string program_file_name(const std::string& file_name);
// The program file's bytes (code page 437, CR LF line ends): the player and
// the pictures of the set in DATA lines of at most 20 values.
std::string format_program(const AniSet& set, const std::string& program_file);
// A program in the same dialect that plays the sequence as the sequence
// screen's player does: the pictures walking along y = 360 at the
// sequence's tempo, until SPACE (after a pass) or 1000 passes. The
// sequence follows the pictures' DATA lines: its length, then its pictures.
std::string format_sequence_program(const AniSet& set, const KeptSequence& sequence,
                                    const std::string& program_file);

}  // namespace files
