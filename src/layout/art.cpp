/*
 * Stores the editor's drawn art as constant data and packs its pixel sprites into the 16-bit
 * arrays that frame::put_picture takes. There are two kinds of art: drawing-command strings, and
 * sprites spelled as rows of characters. Strings that begin with "bm" carry their own screen
 * position; the others are relative, so the pen has to be placed first, as move_to does. Sprite
 * rows pass through picture_from_rows, which asks sprite_colour for each pixel's colour and
 * spreads its four bits over four planes. The tables are constant and the functions keep no state,
 * so call order does not matter.
 */
#include "layout/art.h"

#include <iterator>

namespace layout {

using T = texts::Text;

// The light red outline ends at (390, 21), where the grey one starts just inside it. The pen then
// moves blank from (390, 22) to (392, 24), and p1,7 fills from there up to the grey, so the grey
// outline must stay closed. The position prefix must keep the length ButtonShapePrefix gives.
const char* const ButtonShape =
    "bm390,20c12r27f1r1d1f1d8g1d1l1g1l26h1l1u1h1u8e1u1r1c7r27f2d8g2l26h2u8e1bf2p1,7";

// Each word has its own absolute start inside button k, whose area begins at y = 20 k: word 2
// starts at y 44, area 2 at y 40. Changing the rows in button_area means changing these strings
// too.
const char* const ButtonLabels[ButtonCount + 1] = {
    "",
    "bm393,23c15d8r4br3r2e1u6h1l2g1d6 bd1br6u7e1r2f1d7bu4l3br5bd4u8r2f2d4g2l2",
    ("bm397,44c15h1l2g1d1f1r1f2d2g1l2h1 br6d1u7e1r2f1d7u4l3 br5bu4d3f1d2f1d1u1e1u2e1u3 "
     "br6l4d4r3l3d4r4"),
    "bm394,63c15r2f2d1g2l2d3u8 br7d8 br7bu1 g1l2h1u6e1r2f1 br2bu1r4l2d8",
    "bm392,83c15d6f1d1u1e1u3d3f1d1u1e1u6 br2d8 br2u8r2f2d4g2l2 br8u8r2l4 br6d8u4r4u4d8",
    "bm392,103c15d8u4r4u4d8 br2u8 br6bd1h1l2g1d6f1r2e1u3l1 br3u4d8u4r4u4d8 br4u8l2r4",
    "bm396,123c15r4l4d4r3l3d4r4br2u8f1d1f1d2f1d1f1u8br2r2f2d4g2l2u8",
};

// Traced from a pen start at (0, 0), the outline covers columns 0 to 17 and rows 1 to 16, which
// fits the 18 x 17 pixels of shift_arrow_area. It closes at (8, 1), and the blank move to (8, 4)
// puts the fill seed inside.
const char* const ArrowUp = "c12br8bd1r1f8d1l4d6l9u6l4u1e8bd3p4,12";
const char* const ArrowDown = "c12br4bd1r9d6r4d1g8l1h8u1r4u6br3bd3p4,12";
// The left and right arrows reach rows 0 to 17, one more than the vertical pair, hence the extra
// row in their shift_arrow_area.
const char* const ArrowLeft = "c12bd8br1e8r1d4r6d9l6d4l1h8br3p4,12";
const char* const ArrowRight = "c12br7r1f8d1g8l1u4l6u9r6u4bd7p4,12";

// The position in the table is the tool number, so entries cannot be reordered freely. Entries 0
// and 8 have a null icon, which must not be handed on as a path. Pen offsets add to the icon
// anchor: with the anchor at (26, 223), tool 10 starts at (25, 226).
const ToolBox ToolBoxes[] = {
    {nullptr, 0, 0, T::Count, T::Count},
    {"c15r20d14l20u14c12bf1r4d4l4u3 br2p12,12br12u1r4d4l4u4bf1p12,12", 0, 0, T::HintMirror,
     T::HelpMirror},
    {"c15r20d14l10u14d14l10u14d5c12br1r4d4l4u3bf1p12,12br13u2r4d4l4u2br1p12,12", 0, 0,
     T::HintMirrorLeftToRight, T::HelpMirrorLeftToRight},
    {"c15r20d14l20u7r20l20u7r8c12 bd1r4d4l4u3 br1p12,12 bd7l1r4d4l4u3 br1p12,12", 0, 0,
     T::HintMirrorTopToBottom, T::HelpMirrorTopToBottom},
    {"c15r20d14l20u14r10d14r10u7l20bu2br1c12u4r4d4l3bu1p12,12 br13u3r4d4l4u2br1p12,12 "
     "bd6r3d4l4u4bf1p12,12 bl11d3l4u4r4d3bl1p12,12",
     0, 0, T::HintTopToBottomAndTurn, T::HelpTopToBottomAndTurn},
    {"c15r20d14l20u13br1c12r4d4l4u4bf1p12,12 bd5c15l1r18bd2c12d4l4u4r4bg1p12,12", 0, 0,
     T::HintTopToBottomMirrored, T::HelpTopToBottomMirrored},
    {"c15r20d14l20u14bf3c13br6r6d1l5f1r4d1l4g1r5d1l1f1bu1bl4l2g1r2g1l2g1r2g1l1", 0, 0,
     T::HintTurn90, T::HelpTurn90},
    {"c15r20d14l20u14c12 bf1r4g4u3r2g1c14 bd2e3d3l2e1c12 br7d1u4r4g3u2r1c11 br2g3r3u2g1", 0, 0,
     T::HintReplaceColour, T::HelpReplaceColour},
    {nullptr, 0, 0, T::HintCircle, T::HelpCircle},
    {"c15br2bd3h1l1g1d6f1r1e1 br2d1r3l3u8 br5r3l3d4r2l2d4r3 br2u7e1r1f1d3l2r2d4 "
     "br2u8r2f1d2g2f2d1",
     -1, 1, T::HintDeleteAll, T::HelpDeleteAll},
    {"c15br1r2f1d7u4l4u3d7 br7u8d1r1d2f2d2f1u8 br3d8 br3u8d1r1d2f1d1u1e1u2e1d8", -1, 3,
     T::HintAnimation, T::HelpAnimation},
};
// Only the number of entries is checked; two swapped entries would still compile and give each
// tool the other's icon and texts.
static_assert(std::size(ToolBoxes) == ToolCount + 1, "every tool box needs its entry");

// clang-format off
const char* const SpriteExitRows[SpriteHeight] = {
    "..LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..",
    ".LbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbL.",
    "LbggbbYYYYYYYbbYYbbbYYbbYYbbYYYYYYbbggbL",
    "LbggbbYYYYYYYRbYYRbbYYRbYYRbYYYYYYRbggbL",
    "LbbbbbYYRRRRRRbbYYRYYRRbYYRbbbYYRRRbbbbL",
    "LbbbbbYYRbbbbbbbYYRYYRbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYRbbbbbbbbYYYRRbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYYYYYbbbbbYYYRbbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYYYYYRbbbbYYYRbbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYRRRRRbbbbYYYRbbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYRbbbbbbbYYRYYbbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYRbbbbbbbYYRYYRbbYYRbbbYYRbbbbbbL",
    "LbbbbbYYYYYYYbbYYRRbYYRbYYRbbbYYRbbbbbbL",
    "LbggbbYYYYYYYRbYYRbbYYRbYYRbbbYYRbbbggbL",
    "LbggbbbRRRRRRRbbRRbbbRRbbRRbbbbRRbbbggbL",
    ".LbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbL.",
    "..LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..",
};

// Every row needs SpriteWidth characters, since picture_from_rows indexes them without looking for
// the end of the string.
const char* const SpriteGoRows[SpriteHeight] = {
    "..LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..",
    ".LbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbL.",
    "LbggbbbbbbbbYYYYYbbbbbYYYYYbbbbbbbbbggbL",
    "LbggbbbbbbbYYYYYYYbbbYYYYYYYbbbbbbbbggbL",
    "LbbbbbbbbbbYYRRRYYRbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRbbbRRbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRbbbbbbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRYYYYbbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRYYYYRbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRbRYYRbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRbbYYRbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYRbbYYRbbYYRbbYYRbbbbbbbbbbL",
    "LbbbbbbbbbbYYYYYYYRbbYYYYYYYRbbbbbbbbbbL",
    "LbggbbbbbbbbYYYYYRRbbbYYYYYRRbbbbbbbggbL",
    "LbggbbbbbbbbbRRRRRbbbbbRRRRRbbbbbbbbggbL",
    ".LbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbL.",
    "..LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..",
};

// Case matters here: r is the dark red of the arrow's tail, R the light red along its edges.
const char* const SpriteBackRows[SpriteHeight] = {
    "..LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..",
    ".LbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbL.",
    "LbggbbbbbbbbbYYYbbbbbbbbbbbbbbbbbbbbggbL",
    "LbggbbbbbbbbYYYRbbbbbbbbbbbbbbbbbbbbggbL",
    "LbbbbbbbbbbYYYYRbbbbbbbbbbrrrrrbbbbbbbbL",
    "LbbbbbbbbbYYYYRbbbbbbbbbbrrrrrRbbbbbbbbL",
    "LbbbbbbbbYYYYYRbbbbbbbbbrrrrrRbbbbbbbbbL",
    "LbbbbbbbYYYYYYYYYYYYYYYYYYYYYYRbbbbbbbbL",
    "LbbbbbbbYYYYYYYYYYYYYYYYrrrrrrrbbbbbbbbL",
    "LbbbbbbbbYYYYYYYYYYYYYYYYYYYYYRbbbbbbbbL",
    "LbbbbbbbbbYYYYRRRRRRRRRRrrrrrRbbbbbbbbbL",
    "LbbbbbbbbbbYYYYRbbbbbbbbbrrrrrRbbbbbbbbL",
    "LbbbbbbbbbbbYYYRbbbbbbbbbbrrrrrRbbbbbbbL",
    "LbggbbbbbbbbbYYYRbbbbbbbbbbRRRRRbbbbggbL",
    "LbggbbbbbbbbbbRRRbbbbbbbbbbbbbbbbbbbggbL",
    ".LbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbL.",
    "..LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL..",
};

// One sprite holds two buttons of 20 columns each, minus in columns 0 to 19 and plus in 20 to 39.
const char* const SpriteMinusPlusRows[SpriteHeight] = {
    "..LLLLLLLLLLLLLLLL....LLLLLLLLLLLLLLLL..",
    ".LbbbbbbbbbbbbbbbbL..LbbbbbbbbbbbbbbbbL.",
    "LbggbbbbbbbbbbbbggbLLbggbbbbbbbbbbbbggbL",
    "LbggbbbbbbbbbbbbggbLLbggbbbbYYbbbbbbggbL",
    "LbbbbbbbbbbbbbbbbbbLLbbbbbbbYYRbbbbbbbbL",
    "LbbbbbbbbbbbbbbbbbbLLbbbbbbbYYRbbbbbbbbL",
    "LbbbbbbbbbbbbbbbbbbLLbbbbbbbYYRbbbbbbbbL",
    "LbbbbbYYYYYYYYbbbbbLLbbbbYYYYYYYYbbbbbbL",
    "LbbbbbYYYYYYYYRbbbbLLbbbbYYYYYYYYRbbbbbL",
    "LbbbbbbRRRRRRRRbbbbLLbbbbbRRYYRRRRbbbbbL",
    "LbbbbbbbbbbbbbbbbbbLLbbbbbbbYYRbbbbbbbbL",
    "LbbbbbbbbbbbbbbbbbbLLbbbbbbbYYRbbbbbbbbL",
    "LbbbbbbbbbbbbbbbbbbLLbbbbbbbYYRbbbbbbbbL",
    "LbggbbbbbbbbbbbbggbLLbggbbbbbRRbbbbbggbL",
    "LbggbbbbbbbbbbbbggbLLbggbbbbbbbbbbbbggbL",
    ".LbbbbbbbbbbbbbbbbL..LbbbbbbbbbbbbbbbbL.",
    "..LLLLLLLLLLLLLLLL....LLLLLLLLLLLLLLLL..",
};
// clang-format on

std::string move_to(int x, int y) { return "bm" + std::to_string(x) + "," + std::to_string(y); }

namespace {

// Results stay within 0 to 15, so four planes hold them. The default covers the dot, but also
// turns a mistyped letter into black without any error.
int sprite_colour(char c) {
  switch (c) {
    case 'b':
      return 1;
    case 'r':
      return 4;
    case 'g':
      return 7;
    case 'L':
      return 9;
    case 'R':
      return 12;
    case 'Y':
      return 14;
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::int16_t> picture_from_rows(const char* const* rows, int width, int height) {
  // Rounds up to whole bytes: 40 pixels take 5 bytes per plane, so 20 per row, and 17 rows make
  // 340 bytes or 170 elements after the two for the size.
  const int plane_bytes = (width + 7) / 8;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(height) * 4 * plane_bytes);
  for (int y = 0; y < height; ++y)
    for (int plane = 0; plane < 4; ++plane)
      for (int b = 0; b < plane_bytes; ++b) {
        std::uint8_t byte = 0;
        // The leftmost pixel goes into the highest bit. The width test keeps the loop from reading
        // past the row when the width is no multiple of 8, and leaves the spare bits 0.
        for (int bit = 0; bit < 8 && 8 * b + bit < width; ++bit)
          if ((sprite_colour(rows[y][8 * b + bit]) >> plane) & 1) byte |= 0x80 >> bit;
        bytes.push_back(byte);
      }
  // Every row has an even number of bytes, so the pairs never straddle rows.
  std::vector<std::int16_t> picture(2 + bytes.size() / 2);
  picture[0] = static_cast<std::int16_t>(width);
  picture[1] = static_cast<std::int16_t>(height);
  // In that same row, plane 0 starts with the bytes 0xFC and 0x06, at offset 40, so element 22
  // becomes 0x06FC. A second byte of 0x80 or more makes the element negative, but its bits are
  // kept.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    picture[2 + i / 2] = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
  return picture;
}

}  // namespace layout
