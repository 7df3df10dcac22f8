// Text cells, number forms and the bitmap text of the ROM font.
#include "frame/text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "devices/bitmap_text.h"
#include "frame/fonts.h"
#include "support/test_support.h"

using frame::Screen;

namespace {

// The text of a cell row, recognised by comparing each cell with the font.
std::string cells_text(const Screen& s, int row, int first, int count) {
  // Tries the codes in ascending order for each cell and stops at the first glyph that agrees in
  // all 128 pixels. A cell that matches no glyph comes out as '?'.
  std::string out;
  for (int c = first; c < first + count; ++c) {
    int found = '?';
    for (int code = 0; code < 256 && found == '?'; ++code) {
      bool same = true;
      for (int r = 0; r < 16 && same; ++r)
        for (int b = 0; b < 8 && same; ++b) {
          // Rows and columns count from 1: the cell at row 30, column 48 has its top left pixel at
          // (376, 464). Bit 0x80 of a font row is the leftmost pixel.
          bool on = s.at(8 * (c - 1) + b, 16 * (row - 1) + r) != 0;
          same = on == ((frame::text_font_row(code, r) & (0x80 >> b)) != 0);
        }
      if (same) found = code;
    }
    // A blank cell can match code 0 before the search reaches the space at 32, so code 0 is
    // written as a space.
    out += static_cast<char>(found == 0 ? ' ' : found);
  }
  return out;
}

TEST(NumberForms, PrintAndPlain) {
  struct Case {
    int value;
    // The print form keeps a place for the sign, a space when the number is not negative, and adds
    // a space after it. The plain form has neither.
    const char *print, *plain;
  } cases[] = {{7, " 7 ", "7"}, {-3, "-3 ", "-3"}, {0, " 0 ", "0"}, {-32768, "-32768 ", "-32768"}};
  for (const Case& c : cases) {
    EXPECT_EQ(frame::number_print_form(c.value), c.print);
    EXPECT_EQ(frame::number_plain_form(c.value), c.plain);
  }
}

TEST(TextCells, PrintUsingAndPositions) {
  Screen s;
  frame::locate(s, 30, 48);
  frame::print_using(s, 8);
  frame::locate(s, 30, 50);
  frame::print_using(s, 12);
  // Each number fills two columns, right aligned: 8 takes columns 48 and 49 as " 8", and 12 takes
  // 50 and 51.
  EXPECT_EQ(cells_text(s, 30, 48, 4), " 812");
  frame::locate(s, 2, 3);
  frame::print_text(s, "ab", frame::LineEnd::Yes);
  EXPECT_EQ(s.text_row, 3);
  EXPECT_EQ(s.text_column, 1);
}

TEST(TextCells, CellIsPaintedWholeInTextColourOnBlack) {
  Screen s;
  // The box covers exactly the first cell. Background pixels that print_text failed to paint would
  // stay 9 instead of turning 0.
  frame::fill_box(s, 0, 0, 7, 15, 9);
  frame::set_text_colour(s, 14);
  frame::print_text(s, "\x84");  // ä in code page 437
  for (int r = 0; r < 16; ++r)
    for (int b = 0; b < 8; ++b)
      EXPECT_EQ(s.at(b, r), (frame::text_font_row(0x84, r) & (0x80 >> b)) ? 14 : 0);
}

TEST(TextCells, TabToFillsOrStartsANewRow) {
  Screen s;
  frame::locate(s, 4, 35);
  frame::print_text(s, "AB");
  // "AB" leaves the cursor at column 37, so 51 is reached on the same row. The later tab to 40
  // lies left of 51 and therefore moves on to row 5.
  frame::tab_to(s, 51);
  EXPECT_EQ(s.text_row, 4);
  EXPECT_EQ(s.text_column, 51);
  frame::tab_to(s, 40);
  EXPECT_EQ(s.text_row, 5);
  EXPECT_EQ(s.text_column, 40);
}

TEST(RomFont, TableEqualsTheCharacterSetFile) {
  std::ifstream in(test_support::source_dir() + "/data/rom-8x8.txt");
  ASSERT_TRUE(in);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int code;
    // A line holds the character code and then its eight font rows, all in hexadecimal.
    words >> std::hex >> code;
    for (int r = 0; r < 8; ++r) {
      int v;
      words >> std::hex >> v;
      EXPECT_EQ(frame::rom_font_row(code, r), v) << code << " row " << r;
    }
    ++count;
  }
  // Without this count, a file that is cut short or holds only comments would pass with nothing
  // compared.
  EXPECT_EQ(count, 128);
}

TEST(BitmapText, SetsOnlyTheFontPixels) {
  Screen s;
  frame::fill_box(s, 393, 287, 413, 300, 4);
  Screen before = s;
  // The glyphs start 2 pixels right of and 1 below the given point. Two characters of 8 x 8 drawn
  // at (394, 288) thus cover x 396 to 411 and y 289 to 296.
  devices::draw_text(s, "OK", 394, 288, 14, 1);
  for (int y = 280; y < 310; ++y)
    for (int x = 385; x < 420; ++x) {
      if (s.at(x, y) == before.at(x, y)) continue;
      EXPECT_EQ(s.at(x, y), 14);
      EXPECT_TRUE(x >= 396 && x <= 411 && y >= 289 && y <= 296) << x << "," << y;
      // For x = 405 the offset is 9, which gives character 1, the K, and bit 0x40, its second
      // column.
      int i = (x - 396) / 8, r = y - 289;
      EXPECT_TRUE(frame::rom_font_row("OK"[i], r) & (0x80 >> ((x - 396) % 8)));
    }
  // The red face shows between the strokes.
  int face = 0, strokes = 0;
  // Counts each pixel as face or stroke. The loop above looks only at changed pixels and would
  // pass if nothing had been drawn.
  for (int y = 289; y <= 296; ++y)
    for (int x = 396; x <= 411; ++x) (s.at(x, y) == 4 ? face : strokes) += 1;
  EXPECT_GT(face, 0);
  EXPECT_GT(strokes, 0);
}

TEST(BitmapText, RowPitchTwoAndTheUntouchedFirstColumn) {
  Screen s;
  // Character 8 has its leftmost and rightmost bits set in every row.
  devices::draw_text(s, "\x08\x08", 100, 100, 7, 2);
  // With pitch 2, font row k is drawn at y + 1 + 2k, so the eight rows land on the odd offsets 1
  // to 15 and the lines between stay empty. The first character spans x 102 to 109, the two
  // columns tested for its outer bits.
  for (int r = 0; r < 16; ++r) {
    bool font_row = r % 2 == 1;
    EXPECT_EQ(s.at(102, 100 + r), font_row ? 7 : 0) << r;
    EXPECT_EQ(s.at(101, 100 + r), 0);  // x + 8i + 1 never changes
    EXPECT_EQ(s.at(109, 100 + r), font_row ? 7 : 0);
  }
  Screen empty;
  devices::draw_text(empty, "", 0, 0, 15, 1);
  EXPECT_EQ(empty.pixels, Screen().pixels);
}

TEST(BitmapText, ShadowedLabel) {
  Screen s;
  // The dark copy is drawn first and the grey one over it, one pixel up and to the left. Both
  // colours must survive: where strokes overlap, the later one wins.
  devices::draw_text(s, "(c)", 359, 215, 8, 1);
  devices::draw_text(s, "(c)", 358, 214, 7, 1);
  int grey = 0, dark = 0;
  for (auto p : s.pixels) {
    grey += p == 7;
    dark += p == 8;
  }
  EXPECT_GT(grey, 0);
  EXPECT_GT(dark, 0);
}

}  // namespace
