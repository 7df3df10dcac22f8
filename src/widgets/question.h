// widgets/question.h: a yes-or-no question on one text row.
#pragma once

#include <string>

#include "frame/geometry.h"
#include "texts/texts.h"

namespace frame {
struct Machine;
}

namespace widgets {

// The column of a question that stands centred on its row.
inline constexpr int CentredColumn = 0;

// Where the question goes: the area it clears, its text row, and the column
// it starts in (CentredColumn: centred, half a cell to the left when the
// text has an odd length).
struct QuestionPlace {
  frame::Rect cleared;
  int row;
  int column = CentredColumn;
};

// Hides the pointer, clears the area and shows the question in yellow;
// waits for yes (J, in English also Y) or N in either case (other keys
// wait) and returns whether it was yes. The area stays cleared and the
// pointer hidden, the text colour white.
bool ask_yes_no(frame::Machine& m, texts::Language language, const std::string& question,
                const QuestionPlace& place);

}  // namespace widgets
