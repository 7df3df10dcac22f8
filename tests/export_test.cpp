// The BASIC program of the export, line by line, and its question.
#include "files/export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/ani_format.h"
#include "support/test_support.h"

namespace {

using files::AniSet;

// Splits a program text at each CR LF. A text that ends in CR LF yields no empty last entry, and a
// tail without one gets a visible mark, so a missing final line end makes the comparison fail
// instead of passing unnoticed.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// These 22 lines open the program before its data, which fixes the indices used below: 22 is the
// REM with the file name, 23 the DATA line with the last element, 25 the sizes and 26 the heading
// of picture 1.
const std::vector<std::string> Player = {
    "SCREEN 12 : CLS : DEFINT a-z",
    "READ we",
    "REDIM b1(we,12)",
    "For i=1 to 12",
    "For ii=0 to we:read b1(ii,i) : next",
    "next",
    "for i=1 to 6",
    "put(i*52,150),b1(0,i)",
    "next",
    "for i=7 to 12",
    "put((i-6)*52,200),b1(0,i)",
    "next",
    "FOR i = 1 TO 1000",
    "a$ = INKEY$",
    "FOR ii = 1 TO 6",
    "PUT (400, 200), b1(0, ii), XOR",
    "t!=TIMER:DO while TIMER-t! < .8 : LOOP",
    "PUT (400, 200), b1(0, ii), XOR",
    "NEXT",
    "IF a$ = CHR$(32) THEN EXIT FOR",
    "NEXT",
    "REM",
};

// Slot k: 8, 8, then -k, 100 + e, ... and the marker n at element n.
AniSet small_set(int n) {
  // Needs n of at least 3: the marker is written last and would overwrite the -k of element 2 if n
  // were 2.
  AniSet set;
  set.last_element = n;
  set.width = 8;
  set.height = 8;
  for (int k = 1; k <= 12; ++k) {
    std::vector<std::int16_t>& p = set.pictures[k];
    p.assign(n + 1, 0);
    p[0] = 8;
    p[1] = 8;
    p[2] = static_cast<std::int16_t>(-k);
    // Every third element is zero, so zeros stand among the numbers: elements 3 to 6 hold 0, 104,
    // 105 and 0.
    for (int e = 3; e < n; ++e) p[e] = static_cast<std::int16_t>(e % 3 == 0 ? 0 : 100 + e);
    p[n] = static_cast<std::int16_t>(n);
  }
  return set;
}

// Builds the line for elements first to last, both included. print_form brings the blanks itself,
// a minus sign taking the place of the leading one, so 8, 8, -1 become "Data  8 , 8 ,-1 ", with a
// comma after each value but the last.
std::string data_line(const AniSet& set, int k, int first, int last) {
  std::string line = "Data ";
  for (int e = first; e <= last; ++e) {
    line += files::print_form(set.pictures[k][e]);
    if (e < last) line += ",";
  }
  return line;
}

TEST(ExportFormat, ProgramNames) {
  EXPECT_EQ(files::program_file_name("GEHEN4.ANI"), "GEHEN4.bas");
  // A name that is nothing but the extension still gets the new one.
  EXPECT_EQ(files::program_file_name(".ANI"), ".bas");
  EXPECT_EQ(files::program_file_name("B\x84R.ANI"), "B\x84R.bas");
}

// A data line holds at most 20 values. Bound 19 means elements 0 to 19, which just fill one line;
// bound 20 adds a 21st value, which must stand alone on a second line.
TEST(ExportFormat, LineByLineForTwentyAndTwentyOneValues) {
  for (int n : {19, 20}) {
    const AniSet set = small_set(n);
    std::vector<std::string> expected = Player;
    expected.push_back("REM  ***********  Daten f\x81r FIGUR.bas");
    expected.push_back("DATA " + files::print_form(n));
    expected.push_back("REM ********* Wieviele Daten in einem Array");
    expected.push_back("rem ***** BREIT  8   ****** HOCH  8 ");
    for (int k = 1; k <= 12; ++k) {
      expected.push_back("REM ************* Bild " + files::print_form(k));
      expected.push_back(data_line(set, k, 0, 19));
      if (n == 20) expected.push_back("Data  20 ");
    }
    const std::string text = files::format_program(set, "FIGUR.bas");
    EXPECT_EQ(lines_of(text), expected) << "n = " << n;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  }
  // The shapes the description shows.
  const std::vector<std::string> lines = lines_of(files::format_program(small_set(19), "X.bas"));
  // Index 27 is the first data line of picture 1, right after its heading at 26.
  EXPECT_EQ(lines[23], "DATA  19 ");
  EXPECT_EQ(lines[27].substr(0, 21), "Data  8 , 8 ,-1 , 0 ,");
  EXPECT_EQ(lines[27].substr(lines[27].size() - 5), ", 19 ");
}

// Bound 234 means 235 values for each picture: eleven lines of 20 and a last one of 15. With the
// heading that makes 13 lines a picture, after the 26 lines before picture 1.
TEST(ExportFormat, FortyBySeventeenWithBound234) {
  AniSet set;
  set.last_element = 234;
  set.width = 40;
  set.height = 17;
  for (int k = 1; k <= 12; ++k) {
    set.pictures[k].assign(235, 0);
    set.pictures[k][0] = 40;
    set.pictures[k][1] = 17;
    set.pictures[k][2] = -193;
    set.pictures[k][3] = -1;
    set.pictures[k][4] = 252;
    set.pictures[k][234] = 234;
  }
  const std::vector<std::string> lines = lines_of(files::format_program(set, "GEHEN4.bas"));
  ASSERT_EQ(lines.size(), 26u + 12 * 13);
  EXPECT_EQ(lines[22], "REM  ***********  Daten f\x81r GEHEN4.bas");
  EXPECT_EQ(lines[23], "DATA  234 ");
  EXPECT_EQ(lines[25], "rem ***** BREIT  40   ****** HOCH  17 ");
  for (int k = 1; k <= 12; ++k) {
    const std::size_t head = 26 + (k - 1) * 13;
    EXPECT_EQ(lines[head], "REM ************* Bild " + files::print_form(k));
    EXPECT_EQ(lines[head + 1].substr(0, 35), "Data  40 , 17 ,-193 ,-1 , 252 , 0 ,");
    for (int i = 1; i <= 11; ++i)
      EXPECT_EQ(data_line(set, k, 20 * (i - 1), 20 * i - 1), lines[head + i]);
    EXPECT_EQ(lines[head + 12], data_line(set, k, 220, 234));
    EXPECT_EQ(lines[head + 12].substr(lines[head + 12].size() - 5), " 234 ");
  }
}

// The export question, driven through export_program in a scratch directory.
class ExportDialog : public test_support::ScratchDirectoryTest {
 protected:
  // The base class has to run first, because the picture file is written under a relative name and
  // belongs in the scratch directory.
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    t_.set_up();
    t_.ed->files.file_name = "FIGUR.ANI";
    test_support::write_file("figur.ani", files::format_ani(small_set(19)));
  }

  // Answers the question with the key and returns the program file ("" if none).
  std::string export_with(const std::string& key) {
    // The key is queued before the call, since export_program asks its question and returns only
    // after the answer.
    t_.platform->push_key(key);
    files::export_program(*t_.ed, small_set(19));
    return access("FIGUR.bas", F_OK) == 0 ? test_support::read_file("FIGUR.bas") : "";
  }

  test_support::TestEditor t_;
};

// The refusing keys must come before "j": export_with only looks whether FIGUR.bas exists, so a
// file left by an earlier yes would make a refusal look like an export.
TEST_F(ExportDialog, OnlyJWrites) {
  for (const char* key : {"n", "N", "\r", "\x1b", "x"}) EXPECT_EQ(export_with(key), "") << key;
  const std::string expected = files::format_program(small_set(19), "FIGUR.bas");
  EXPECT_EQ(export_with("j"), expected);
  // A second export replaces the file; the picture file is read case-blind.
  test_support::write_file("FIGUR.bas", "old");
  EXPECT_EQ(export_with("J"), expected);
  // After the export the store has the sizes of the exported set, not the 50 x 50 a new editor
  // starts with.
  EXPECT_EQ(t_.ed->store.last_element, 19);
  EXPECT_EQ(t_.ed->store.picture_width, 8);
}

}  // namespace
