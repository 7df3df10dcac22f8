// frame/screen.h: the 640 x 480 screen of colour numbers and every drawing
// operation on it. All drawing of the program goes through these functions;
// they clip to the clip rectangle (and the screen), so callers never check
// bounds, and note the rows they write in `changes`, so that the main loop
// and the back-ends find what a drawing touched without reading the whole
// buffer. Only the platform turns colour numbers into RGB.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "frame/geometry.h"
#include "platform/screen_changes.h"

namespace frame {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
static_assert(ScreenHeight == platform::ScreenRows);

enum class LineKind { Line, Box, FilledBox };
enum class PutAction { Pset, Xor };

constexpr int SolidStyle = -1;

struct ClipRect {
  int x1 = 0, y1 = 0, x2 = ScreenWidth - 1, y2 = ScreenHeight - 1;
};

struct Screen {
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> pixels{};
  // Text state (1-based rows and columns of the 30 x 80 grid of 8 x 16 cells).
  int text_row = 1;
  int text_column = 1;
  int text_colour = 15;
  // Graphics cursor and pen colour of draw_path.
  int pen_x = 0;
  int pen_y = 0;
  int pen_colour = 15;
  ClipRect clip;
  // The rows written, for the readers of the buffer (see ScreenChanges).
  platform::ScreenChanges changes;

  // The pixel at (x, y), which must lie on the screen (checked in debug builds).
  std::uint8_t at(int x, int y) const {
    assert(0 <= x && x < ScreenWidth && 0 <= y && y < ScreenHeight);
    return pixels[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)];
  }
};

// Notes that rows y1 ... y2 (cut to the screen) were written. Every write
// into `pixels` outside these operations must be followed by it.
void mark_rows(Screen& s, int y1, int y2);
// Every pixel to the colour, whatever the clip rectangle.
void fill_screen(Screen& s, int colour);

// Sets one pixel, if it lies inside the clip rectangle.
void plot(Screen& s, int x, int y, int colour);
// The colour of a pixel, or -1 for a point outside the screen.
int read_pixel(const Screen& s, int x, int y);

// A line (with a 16-bit style mask, bit 15 for the first pixel from the
// left), a box outline or a filled box; corners in any order.
void draw_line(Screen& s, int x1, int y1, int x2, int y2, int colour,
               LineKind kind = LineKind::Line, int style = SolidStyle);
inline void draw_box(Screen& s, int x1, int y1, int x2, int y2, int colour) {
  draw_line(s, x1, y1, x2, y2, colour, LineKind::Box);
}
inline void fill_box(Screen& s, int x1, int y1, int x2, int y2, int colour) {
  draw_line(s, x1, y1, x2, y2, colour, LineKind::FilledBox);
}
// Nested box outlines around `inner`, from the inside out, each one pixel
// around the one before, in the colours.
inline void draw_outlines(Screen& s, const Rect& inner, std::span<const int> colours) {
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int d = static_cast<int>(i);
    draw_box(s, inner.x1 - d, inner.y1 - d, inner.x2 + d, inner.y2 + d, colours[i]);
  }
}

// The closed outline of a circle (aspect 1) or an ellipse: aspect <= 1 keeps
// the horizontal radius, aspect > 1 the vertical one.
void draw_circle(Screen& s, int cx, int cy, double radius, int colour, double aspect = 1.0);

// 4-connected fill from (x, y) up to pixels of the border colour.
void flood_fill(Screen& s, int x, int y, int paint, int border);

// Executes a drawing-command text (U D L R E F G H M B C P) from the pen.
void draw_path(Screen& s, const std::string& path);

// Limits drawing to the rectangle and draws its border one pixel outside it.
void set_clip(Screen& s, int x1, int y1, int x2, int y2, int border_colour);
void reset_clip(Screen& s);

// Number of 16-bit elements a w x h picture array needs.
constexpr int picture_elements(int w, int h) { return 2 + h * 2 * ((w + 7) / 8); }

// Copies the screen rectangle into a picture array (element 0 width, 1
// height, then packed plane rows). Returns false, and writes nothing, when
// the array is too small or the rectangle is off screen.
bool capture_picture(const Screen& s, int x1, int y1, int x2, int y2,
                     std::span<std::int16_t> array);
// Draws a picture array with its top-left corner at (x, y); nothing when the
// array is shorter than its width and height say.
void put_picture(Screen& s, int x, int y, std::span<const std::int16_t> array, PutAction action);
// Sets pixel (x, y) of a picture array (inside its width and height) to the
// colour: the array that capturing the picture with that one pixel changed
// gives, when the array was such a capture.
void set_picture_pixel(std::span<std::int16_t> array, int x, int y, int colour);
// Whether the array's bits beyond its width are all zero, as a capture
// leaves them (a file may hold others).
bool padding_is_clear(std::span<const std::int16_t> array);

}  // namespace frame
