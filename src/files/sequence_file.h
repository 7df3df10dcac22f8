// files/sequence_file.h: the .SEQ file, the kept animation sequence beside
// its picture file.
//
// A short text file of three lines, each ended by CR LF (LF alone is read
// too):
//
//   aniedit sequence
//   pictures 1 2 2 3 4
//   delay 0.12
//
// The first line names the file's kind. "pictures" is followed by 1 to 12
// picture numbers (1 ... 12) in the order played, separated by spaces; a
// repeat holds the picture. "delay" is the sequence screen's frame_delay in
// seconds, a decimal number with a point, from -0.01 to 0.34 (the minus
// button can leave a value a hair below 0). Each picture is shown for
// frame_delay plus one display frame (1/60 s). Nothing else may stand in the
// file but empty lines at its end.
#pragma once

#include <string>
#include <string_view>

#include "files/file_state.h"

namespace files {

constexpr float MinSequenceDelay_s = -0.01f;
constexpr float MaxSequenceDelay_s = 0.34f;
// The time of one display frame, which the player adds to frame_delay.
constexpr double DisplayFrame_s = 1.0 / 60.0;
// A .SEQ file is far smaller; reading stops beyond this.
constexpr std::size_t MaxSequenceBytes = 4096;

// "GEHEN4.ANI" -> "GEHEN4.SEQ": all but the last three characters, then "SEQ".
std::string sequence_file_name(const std::string& picture_file);

// The file's bytes; the delay is written with the fewest decimals that read
// back as the same single-precision value.
std::string format_sequence(const KeptSequence& sequence);
// Reads and checks a whole file; on failure returns false, leaves
// `sequence` as it was and says what is wrong ("line L: ...").
bool parse_sequence(std::string_view bytes, KeptSequence& sequence, std::string& error);

// How long one picture of the sequence is shown, in seconds.
double picture_duration_s(float frame_delay);

}  // namespace files
