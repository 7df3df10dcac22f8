// widgets/question.cpp: a yes-or-no question on one text row.
#include "widgets/question.h"

#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/machine.h"
#include "frame/text.h"

namespace widgets {

bool ask_yes_no(frame::Machine& m, texts::Language language, const std::string& question,
                const QuestionPlace& place) {
  frame::Screen& s = m.screen;
  devices::mouse_hide(m);
  const frame::Rect& c = place.cleared;
  frame::fill_box(s, c.x1, c.y1, c.x2, c.y2, frame::Black);
  // Column 0 can stand for centring because text columns count from 1. With 80 columns, a question
  // of 47 characters starts at 33 / 2 + 1 = 17.
  const int column = place.column != CentredColumn
                         ? place.column
                         : (frame::TextColumns - static_cast<int>(question.size())) / 2 + 1;
  frame::locate(s, place.row, column);
  frame::set_text_colour(s, frame::Yellow);
  frame::print_text(s, question);
  // Set before the wait, because both answers return from inside the loop.
  frame::set_text_colour(s, frame::White);
  for (;;) {
    const std::string key = frame::wait_for_key(m);
    if (texts::is_yes(language, key)) return true;
    // N means no in both languages; after any other key the loop waits again.
    if (key == "N" || key == "n") return false;
  }
}

}  // namespace widgets
