// frame/colours.h: the 16 colours of the standard VGA palette, which the
// program never changes; drawing operations take them as colour numbers.
#pragma once

namespace frame {

enum Colour : int {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};
constexpr int ColourCount = White + 1;

}  // namespace frame
