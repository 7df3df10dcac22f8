// The screen pieces: where a question and a message stand on their row, and
// where the lines of a list answer the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/text.h"
#include "support/test_support.h"
#include "widgets/list_chooser.h"
#include "widgets/message.h"
#include "widgets/question.h"

namespace {

using test_support::TestEditor;

// The first and last text column of a row with any pixel set, or {0, 0}.
std::pair<int, int> used_columns(const frame::Screen& s, int row) {
  int first = 0, last = 0;
  for (int column = 1; column <= frame::TextColumns; ++column)
    for (int y = (row - 1) * frame::CellHeight; y < row * frame::CellHeight; ++y)
      for (int x = (column - 1) * frame::CellWidth; x < column * frame::CellWidth; ++x)
        if (frame::read_pixel(s, x, y) != 0) {
          if (first == 0) first = column;
          last = column;
        }
  return {first, last};
}

TEST(Question, PlaceOnItsRowAndTheAnswer) {
  struct Case {
    const char* text;
    int column;  // widgets::CentredColumn or a fixed one
    const char* key;
    int first_column;
    bool yes;
  } cases[] = {
      {"HHHH", widgets::CentredColumn, "J", 39, true},
      {"HHH", widgets::CentredColumn, "n", 39, false},  // odd: half a cell to the left
      {"HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH", widgets::CentredColumn, "j", 15,
       true},
      {"HH", 21, "N", 21, false},
  };
  for (const Case& c : cases) {
    TestEditor t;
    t.set_up();
    frame::fill_box(t.ed->screen, 0, 440, 639, 479, frame::Blue);
    t.platform->push_key(c.key);
    const bool yes = widgets::ask_yes_no(*t.ed, texts::Language::German, c.text,
                                         {{0, 448, 639, 479}, 30, c.column});
    EXPECT_EQ(yes, c.yes) << c.text;
    const int length = static_cast<int>(std::string(c.text).size());
    EXPECT_EQ(used_columns(t.ed->screen, 30),
              std::make_pair(c.first_column, c.first_column + length - 1))
        << c.text;
    // Cleared exactly: the row above the area keeps its colour.
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 0, 447), frame::Blue);
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 0, 448), frame::Black);
  }
}

TEST(RowMessage, CentredLeaningRightAndCutToTheRow) {
  struct Case {
    int length, first_column, last_column;
  } cases[] = {{4, 39, 42}, {3, 40, 42}, {79, 2, 80}, {80, 1, 80}, {95, 1, 80}};
  for (const Case& c : cases) {
    TestEditor t;
    frame::fill_box(t.ed->screen, 0, 0, 639, 479, frame::Blue);
    widgets::show_row_message(t.ed->screen, 12,
                              std::string(static_cast<std::size_t>(c.length), 'H'));
    const auto used = used_columns(t.ed->screen, 12);
    EXPECT_EQ(used.first, c.first_column) << c.length;
    EXPECT_EQ(used.second, c.last_column) << c.length;
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 0, 11 * frame::CellHeight - 1), frame::Blue);
    EXPECT_EQ(frame::read_pixel(t.ed->screen, 0, 12 * frame::CellHeight), frame::Blue);
  }
}

// A list of four names in a window of three lines, not where the chooser of
// the load button stands.
TEST(ListChooser, EveryLineAnswersOnItsCornersAndNoPixelBeside) {
  const widgets::ListWindow w = {5, 4, 10, 3};
  const std::vector<std::string> names = {"EINS", "ZWEI", "DREI", "VIER"};
  struct Case {
    int x, y;
    int chosen;  // after the click and Enter
  };
  std::vector<Case> cases;
  for (int line = 2; line <= w.lines; ++line) {
    const frame::Rect a = widgets::line_area(w, line);
    for (const auto& [x, y] : {std::pair{a.x1, a.y1}, {a.x2, a.y1}, {a.x1, a.y2}, {a.x2, a.y2}})
      cases.push_back({x, y, line});
    cases.push_back({a.x1 - 1, a.y1, 1});
    cases.push_back({a.x2 + 1, a.y2, 1});
  }
  cases.push_back({widgets::line_area(w, 2).x1, widgets::line_area(w, 1).y1 - 1, 1});
  cases.push_back({widgets::line_area(w, 2).x1, widgets::line_area(w, w.lines).y2 + 1, 1});
  for (const Case& c : cases) {
    TestEditor t("wait 0.1\nclick " + std::to_string(c.x) + " " + std::to_string(c.y) +
                 "\nwait 0.1\nkey ENTER\n");
    EXPECT_EQ(widgets::choose_from_list(*t.ed, "Titel", names, w), c.chosen) << c.x << "," << c.y;
    EXPECT_GT(t.ed->pointer.hide_count, 0);
  }
}

TEST(ListChooser, EscChoosesNothingAndEnterTheSelectedName) {
  const widgets::ListWindow w = {5, 4, 10, 3};
  struct Case {
    const char* keys;
    int chosen;
  } cases[] = {{"key DOWN\nkey ESC\n", 0}, {"key DOWN\nkey ENTER\n", 2}, {"key ENTER\n", 1}};
  for (const Case& c : cases) {
    TestEditor t(c.keys);
    EXPECT_EQ(widgets::choose_from_list(*t.ed, "Titel", {"EINS", "ZWEI"}, w), c.chosen) << c.keys;
  }
}

}  // namespace
