// Drawing operations on the screen buffer.
#include "frame/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "devices/bitmap_text.h"
#include "frame/text.h"
#include "support/test_support.h"

using frame::LineKind;
using frame::Screen;
using test_support::draw_rows;
using test_support::read_rows;

namespace {

// Bit 15 of the mask goes with the leftmost pixel, whichever end is given first: 0x8000 drawn from
// 9 to 1 sets pixel 1 alone. 0x4080 has bits 14 and 7 set, so it sets pixels 1 + 1 = 2 and 1 + 8 =
// 9.
TEST(DrawLine, StyleMaskStartsAtTheLeftEnd) {
  struct Case {
    int x1, x2, mask;
    std::string row;  // pixels 0 ... 9 of row 5
  } cases[] = {
      {9, 1, 0x8000, "0100000000"},
      {1, 9, 0x7F80, "0011111111"},
      {1, 9, 0x4080, "0010000001"},
      {1, 9, -1, "0111111111"},
  };
  for (const Case& c : cases) {
    Screen s;
    frame::draw_line(s, c.x1, 5, c.x2, 5, 1, LineKind::Line, c.mask);
    EXPECT_EQ(read_rows(s, 0, 5, 10, 1)[0], c.row) << "mask " << c.mask;
  }
}

TEST(DrawLine, BoxCornersInAnyOrder) {
  Screen a, b;
  frame::fill_box(a, 295, 475, 275, 455, 3);
  frame::fill_box(b, 275, 455, 295, 475, 3);
  EXPECT_EQ(a.pixels, b.pixels);
  // Two blank screens would be equal too, so the count proves that the boxes were painted. Both
  // corners belong to the box: 295 - 275 + 1 = 21 columns and as many rows.
  int count = 0;
  for (auto p : a.pixels) count += p == 3;
  EXPECT_EQ(count, 21 * 21);

  // The corners come in reverse here as well; the outline covers columns 1 to 4 and rows 1 to 3,
  // and the two pixels inside keep colour 0.
  Screen box;
  frame::draw_box(box, 4, 3, 1, 1, 2);
  EXPECT_EQ(read_rows(box, 0, 0, 6, 5),
            (std::vector<std::string>{"000000", "022220", "020020", "022220", "000000"}));
}

TEST(ReadPixel, OutsideTheScreenIsMinusOne) {
  Screen s;
  // These are the first coordinates beyond each of the four edges. The result -1 differs from
  // every colour, while the last pixel, (639, 479), still reads as 0.
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}})
    EXPECT_EQ(frame::read_pixel(s, x, y), -1);
  EXPECT_EQ(frame::read_pixel(s, 639, 479), 0);
}

TEST(FloodFill, FourConnectedUpToTheBorder) {
  Screen s;
  // A diagonal staircase of colour 5 from (0,4) to (4,0) holds the fill.
  draw_rows(s, 0, 0, {"00005", "00050", "00500", "05000", "50000"});
  // The staircase pixels touch only at their corners. A fill that also stepped diagonally would
  // slip between them and paint the zeros at the lower right.
  frame::flood_fill(s, 0, 0, 2, 5);
  EXPECT_EQ(read_rows(s, 0, 0, 5, 5),
            (std::vector<std::string>{"22225", "22250", "22500", "25000", "50000"}));
  // A start on the border colour paints nothing.
  Screen t = s;
  frame::flood_fill(t, 4, 0, 7, 5);
  EXPECT_EQ(t.pixels, s.pixels);
}

TEST(FloodFill, StaysInsideTheClip) {
  Screen s;
  frame::set_clip(s, 10, 10, 19, 19, 13);
  // Paint and border are both 4, a colour not yet on the screen, so no pixel stops the fill. Not
  // even the frame of colour 13 would; only the clip rectangle can.
  frame::flood_fill(s, 15, 15, 4, 4);
  EXPECT_EQ(frame::read_pixel(s, 10, 10), 4);
  EXPECT_EQ(frame::read_pixel(s, 19, 19), 4);
  EXPECT_EQ(frame::read_pixel(s, 9, 15), 13);  // the border, outside the clip
  EXPECT_EQ(frame::read_pixel(s, 30, 30), 0);
}

TEST(Clip, LimitsEveryOperationAndDrawsItsBorder) {
  Screen s;
  // The frame lies one pixel outside the clip, from (259, 339) to (270, 350). The box over the
  // whole screen must therefore leave it at 13 and paint only from (260, 340) to (269, 349).
  frame::set_clip(s, 260, 340, 269, 349, 13);
  frame::fill_box(s, 0, 0, 639, 479, 2);
  frame::reset_clip(s);
  EXPECT_EQ(frame::read_pixel(s, 259, 339), 13);
  EXPECT_EQ(frame::read_pixel(s, 270, 350), 13);
  EXPECT_EQ(frame::read_pixel(s, 260, 340), 2);
  EXPECT_EQ(frame::read_pixel(s, 0, 0), 0);
}

TEST(DrawPath, MovesDrawsAndFills) {
  Screen s;
  // The pen goes from (2,1) around a square by way of (6,1), (6,5) and (2,5). Then bf1 steps to
  // (3,2) without drawing, and p4,12 fills from there with 4 up to colour 12. Without that step
  // the fill would start on its own border and paint nothing.
  frame::draw_path(s, "bm2,1c12r4d4l4u4bf1p4,12");
  EXPECT_EQ(read_rows(s, 0, 0, 8, 7), (std::vector<std::string>{
                                          "00000000",
                                          "00ccccc0",
                                          "00c444c0",
                                          "00c444c0",
                                          "00c444c0",
                                          "00ccccc0",
                                          "00000000",
                                      }));
  EXPECT_EQ(s.pen_x, 3);
  EXPECT_EQ(s.pen_y, 2);
  // Upper case and spaces are accepted; diagonals move both ways.
  Screen t;
  // E2 climbs from (0,2) to (2,0) and F2 descends to (4,2).
  frame::draw_path(t, "BM0,2 C3 E2 F2");
  EXPECT_EQ(read_rows(t, 0, 0, 5, 3), (std::vector<std::string>{"00300", "03030", "30003"}));
}

TEST(Picture, CaptureLayoutOf40x17) {
  Screen s;
  // First row: pixel 0 colour 1 (plane 0), pixel 8 colour 2 (plane 1),
  // pixel 39 colour 15 (all planes).
  frame::plot(s, 100, 50, 1);
  frame::plot(s, 108, 50, 2);
  frame::plot(s, 139, 50, 15);
  // A row of 40 pixels takes 5 bytes in each of 4 planes, 20 bytes. With 17 rows that is 340 bytes
  // or 170 elements, and width and height add two. One element fewer must be refused, as the last
  // check shows.
  std::vector<std::int16_t> a(172);
  ASSERT_TRUE(frame::capture_picture(s, 100, 50, 139, 66, a));
  EXPECT_EQ(a[0], 40);
  EXPECT_EQ(a[1], 17);
  // Plane 0 bytes 0 ... 4 of row 0: elements 2 (lo, hi), 3 (lo, hi), 4 (lo).
  EXPECT_EQ(a[2], 0x0080);
  EXPECT_EQ(a[3], 0x0000);
  EXPECT_EQ(a[4] & 0xFF, 0x01);
  // Plane 1 starts in the high half of element 4: byte 1 of plane 1 is the
  // low byte of element 5.
  EXPECT_EQ((a[4] >> 8) & 0xFF, 0x00);
  EXPECT_EQ(a[5] & 0xFF, 0x80);
  EXPECT_FALSE(frame::capture_picture(s, 100, 50, 139, 66, std::span(a).first(171)));
}

TEST(Picture, WidthNineLeavesTheUnusedBitsZero) {
  Screen s;
  // The box reaches well past column 8, so bits taken over from the neighbouring pixels would show
  // in the picture.
  frame::fill_box(s, 0, 0, 20, 20, 15);
  std::vector<std::int16_t> a(frame::picture_elements(9, 3));
  ASSERT_EQ(a.size(), 2u + 3 * 2 * 2);
  ASSERT_TRUE(frame::capture_picture(s, 0, 0, 8, 2, a));
  // Nine pixels need two bytes per plane: 0xFF for the first eight and 0x80 for the ninth. With
  // the low byte first, that makes 0x80FF, and colour 15 gives the same in all four planes.
  for (std::size_t e = 2; e < a.size(); ++e) EXPECT_EQ(static_cast<std::uint16_t>(a[e]), 0x80FF);
}

TEST(Picture, RoundTripForEverySize) {
  // The fixed seed yields the same colours on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  // The widths cover every remainder modulo 8. Neither 300 nor 10 is a multiple of 8, so the
  // picture's bytes line up with groups of eight screen pixels at neither end.
  for (int w = 1; w <= 50; ++w)
    for (int h : {1, 8, 17, 50}) {
      Screen src;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame::plot(src, 300 + x, 200 + y, rng() % 16);
      std::vector<std::int16_t> a(frame::picture_elements(w, h));
      ASSERT_TRUE(frame::capture_picture(src, 300, 200, 299 + w, 199 + h, a));
      Screen pset, xored;
      frame::put_picture(pset, 10, 20, a, frame::PutAction::Pset);
      frame::put_picture(xored, 10, 20, a, frame::PutAction::Xor);
      EXPECT_EQ(read_rows(pset, 10, 20, w, h), read_rows(src, 300, 200, w, h)) << w << "x" << h;
      // On a blank screen XOR gives the same as Pset, since 0 ^ c = c. The second XOR then cancels
      // the first, c ^ c = 0, and leaves the screen blank.
      EXPECT_EQ(pset.pixels, xored.pixels);
      frame::put_picture(xored, 10, 20, a, frame::PutAction::Xor);
      EXPECT_EQ(xored.pixels, Screen().pixels);
    }
}

TEST(Picture, TheWholeScreenRoundTrips) {
  // Wider than any picture of the store: the help screen keeps the editor
  // screen this way.
  std::mt19937 rng(11);
  auto src = std::make_unique<Screen>();
  for (auto& px : src->pixels) px = static_cast<std::uint8_t>(rng() % 16);
  // One row takes 4 * 80 = 320 bytes; 480 rows make 76800 elements, plus two for the size.
  std::vector<std::int16_t> a(frame::picture_elements(frame::ScreenWidth, frame::ScreenHeight));
  ASSERT_TRUE(
      frame::capture_picture(*src, 0, 0, frame::ScreenWidth - 1, frame::ScreenHeight - 1, a));
  auto back = std::make_unique<Screen>();
  frame::put_picture(*back, 0, 0, a, frame::PutAction::Pset);
  EXPECT_TRUE(back->pixels == src->pixels);
}

TEST(Circle, OutlineHoldsAFillFromTheCentre) {
  for (double aspect : {1.0, 0.5, 0.1, 1.5, 2.05})
    for (int r = 2; r <= 45; ++r) {
      Screen s;
      frame::draw_circle(s, 320, 240, r, 14, aspect);
      // Any gap in the outline lets the fill run out to the corner (0, 0). Outline pixels that
      // meet only diagonally are enough, because the fill moves through four neighbours.
      frame::flood_fill(s, 320, 240, 14, 14);
      EXPECT_EQ(frame::read_pixel(s, 0, 0), 0) << "radius " << r << " aspect " << aspect;
      // The largest radius is 45, so points 47 away must stay blank for every aspect, also those
      // above 1: neither half axis may outgrow the radius.
      EXPECT_EQ(frame::read_pixel(s, 320, 240 - 47), 0);
      EXPECT_EQ(frame::read_pixel(s, 320 - 47, 240), 0);
    }
}

}  // namespace

// The main loop and the window find what changed by the rows the operations
// note: a row that changed without being noted would never be shown, and a
// pass that drew would count as quiet.
TEST(ChangeTracking, EveryOperationNotesTheRowsItChanges) {
  // The picture is 20 by 12, so put at (630, 470) it would reach (649, 481) and is cut at the
  // right and bottom edges.
  std::vector<std::int16_t> picture(frame::picture_elements(20, 12));
  {
    Screen src;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) frame::plot(src, x, y, (x + 2 * y) % 16);
    frame::capture_picture(src, 0, 0, 19, 11, picture);
  }
  const struct Case {
    const char* what;
    std::function<void(Screen&)> draw;
  } cases[] = {
      {"plot", [](Screen& s) { frame::plot(s, 7, 400, 9); }},
      {"line", [](Screen& s) { frame::draw_line(s, 630, 3, 2, 470, 12); }},
      {"styled line",
       [](Screen& s) { frame::draw_line(s, 10, 5, 300, 5, 4, LineKind::Line, 0x4080); }},
      {"box", [](Screen& s) { frame::draw_box(s, 100, 100, 200, 300, 13); }},
      {"filled box", [](Screen& s) { frame::fill_box(s, 295, 475, 275, 455, 3); }},
      {"circle", [](Screen& s) { frame::draw_circle(s, 320, 240, 40, 14, 0.5); }},
      {"flood fill between the rows of colour 14",
       [](Screen& s) { frame::flood_fill(s, 320, 240, 6, 14); }},
      {"path", [](Screen& s) { frame::draw_path(s, "bm50,50c10r20d30p2,10bm400,400u99"); }},
      {"clip border and clipped box",
       [](Screen& s) {
         // Rows 59 and 71 change through the frame alone, as the clip holds the box to rows 60 to
         // 70. Both calls have to note their own rows.
         frame::set_clip(s, 50, 60, 90, 70, 13);
         frame::fill_box(s, 0, 0, 639, 479, 1);
       }},
      {"picture, set",
       [&](Screen& s) { frame::put_picture(s, 630, 470, picture, frame::PutAction::Pset); }},
      {"picture, xor",
       [&](Screen& s) { frame::put_picture(s, 10, 20, picture, frame::PutAction::Xor); }},
      {"text cells",
       [](Screen& s) {
         frame::locate(s, 30, 75);
         frame::print_text(s, "Bild 12", frame::LineEnd::Yes);
       }},
      {"bitmap text", [](Screen& s) { devices::draw_text(s, "WIDTH", 389, 83, 15, 2); }},
      {"clear screen", [](Screen& s) { frame::clear_screen(s); }},
  };
  for (const Case& c : cases) {
    Screen s;
    // A ground of every colour, so that each operation changes pixels.
    for (int y = 0; y < frame::ScreenHeight; ++y)
      frame::draw_line(s, 0, y, frame::ScreenWidth - 1, y, y % 16);
    // The copy is taken after the ground is drawn, and its count marks that moment. Drawing the
    // ground already noted the rows, so asking without this count could not tell a missing note.
    const Screen before = s;
    c.draw(s);
    int changed = 0;
    for (int y = 0; y < frame::ScreenHeight; ++y) {
      const auto row = [y](const Screen& x) { return read_rows(x, 0, y, frame::ScreenWidth, 1); };
      // Only changed rows are checked; an operation may note a row whose pixels end up the same.
      if (row(s) == row(before)) continue;
      ++changed;
      EXPECT_TRUE(s.changes.row_written_since(y, before.changes.count))
          << c.what << ": row " << y << " changed unnoted";
    }
    // A case that changed no row would pass the loop without testing anything.
    EXPECT_GT(changed, 0) << c.what;
  }
}

TEST(ChangeTracking, ReadingAndClippedAwayDrawingNoteNothing) {
  Screen s;
  frame::set_clip(s, 100, 100, 200, 200, 13);
  // The count is read after set_clip, whose frame is itself a noted change.
  const std::uint64_t count = s.changes.count;
  std::vector<std::int16_t> a(frame::picture_elements(8, 8));
  // Reading is not a change, even outside the clip. The capture also gives the array the width and
  // height that put_picture needs below.
  frame::capture_picture(s, 0, 0, 7, 7, a);
  frame::read_pixel(s, 5, 5);
  frame::fill_box(s, 0, 0, 50, 50, 4);
  frame::put_picture(s, 300, 300, a, frame::PutAction::Xor);
  EXPECT_EQ(s.changes.count, count);
}
