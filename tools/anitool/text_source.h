// anitool/text_source.h: a picture set as readable text, one character per
// pixel, from which .ANI files are made.
//
//   # comment lines start with '#'
//   size 30 40
//   last_element 254
//
//   slot 1
//   ....66666.....
//   ...6cccc6.....
//   ...
//   slot 2
//   ...
//
// "size" gives the width and height of the file's header and "last_element"
// its element bound. Then come the twelve slots in order, each a block of
// pixel rows, top row first: "." or "0" is colour 0, "1" ... "9" and
// "a" ... "f" (or "A" ... "F") are colours 1 ... 15. The rows of a block
// give that picture's width and height.
//
// A slot's picture array is elements 0 and 1 = width and height, the packed
// pixel data, zeros up to element last_element, and element last_element
// = last_element, the marker the editor writes when it saves. Any element
// that differs from this (an old marker left by an earlier save, say) follows
// the rows as a line "element E = V". Every valid .ANI file whose pictures
// have at least one row and column and fit their bound therefore goes to
// text and back unchanged, byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "files/ani_format.h"

namespace anitool {

// Reads the text form; on an error returns false with "line N: what".
bool parse_text_source(std::string_view text, files::AniSet& set, std::string& error);
// Writes the text form; false with a message when a picture array cannot be
// shown as rows of pixels.
bool format_text_source(const files::AniSet& set, std::string& text, std::string& error);

}  // namespace anitool
