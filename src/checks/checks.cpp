// checks/checks.cpp: the invariant checks of the main loop's test hook.
//
// The checks only read: the screen, the shared state and the files (through
// the file system beneath the program's, so that neither the disk-error
// handling nor the virtual clock sees them). A pass that ran no action
// changed no picture, so the costly checks run only after actions. A check
// of pixels is skipped where everything it reads (rows of the screen,
// store entries, sizes and places) is exactly as at the last check, when
// it held; the rows are compared with a copy of that screen, not taken from
// the screen's own change notes, which the checks must not trust.
#include "checks/checks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "app/editor.h"
#include "checks/expected_screen.h"
#include "files/ani_format.h"
#include "files/export.h"
#include "files/file_ops.h"
#include "files/sequence_file.h"
#include "frame/screen.h"
#include "pictures/grid.h"
#include "pictures/onion_skin.h"
#include "pictures/picture_store.h"

namespace checks {
namespace {

constexpr int GridLineColour = 8;

// Ends the check by throwing. Inside operator() a throw from the pixel and file checks also drops
// what was remembered from earlier checks, so a new check must report through here and not by a
// return value.
[[noreturn]] void fail(const std::string& after, const std::string& what) {
  throw CheckFailed{"after " + after + ": " + what};
}

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Both limits are allowed values. The text names the value and the limits, as in "current_colour
// is 16, not 0 to 15".
void expect_range(const std::string& after, const char* name, int value, int lo, int hi) {
  if (value < lo || value > hi)
    fail(after, std::string(name) + " is " + std::to_string(value) + ", not " + std::to_string(lo) +
                    " to " + std::to_string(hi));
}

// The pixels of a picture array as put_picture draws it, cut or widened
// with black to w x h, row by row.
void decode_picture(const std::int16_t* array, int w, int h, std::vector<std::uint8_t>& out) {
  // Everything starts black, so what lies beyond the picture's own size needs no further step.
  out.assign(static_cast<std::size_t>(w) * h, 0);
  // The step between planes follows the picture's own width, not w, even when the picture is cut:
  // a width of 50 gives 57 / 8 = 7 bytes for a plane row.
  const int plane_bytes = (array[0] + 7) / 8;
  const int own_w = std::min<int>(array[0], w), own_h = std::min<int>(array[1], h);
  auto byte_at = [array](int i) {
    // The first two elements hold width and height; the bytes follow two to an element, low byte
    // first. Byte 13 is the high half of element 2 + 6 = 8. The cast to unsigned keeps a negative
    // element from smearing its sign into the high byte.
    const auto element = static_cast<std::uint16_t>(array[2 + i / 2]);
    return i % 2 == 0 ? element & 0xFF : element >> 8;
  };
  for (int y = 0; y < own_h; ++y)
    for (int column = 0; 8 * column < own_w; ++column) {
      int planes[4];
      // The four planes of a row lie one after the other. With a width of 16 (2 bytes a plane
      // row), row 1, plane 2, column 1 is byte (4 + 2) * 2 + 1 = 13.
      for (int p = 0; p < 4; ++p) planes[p] = byte_at((4 * y + p) * plane_bytes + column);
      for (int bit = 0; bit < 8 && 8 * column + bit < own_w; ++bit) {
        int colour = 0;
        // Plane p gives bit p of the colour, and the leftmost pixel is the highest bit of its
        // byte. Set bits in planes 0 and 2 alone make colour 1 + 4 = 5.
        for (int p = 0; p < 4; ++p) colour |= ((planes[p] >> (7 - bit)) & 1) << p;
        out[static_cast<std::size_t>(y) * w + 8 * column + bit] = static_cast<std::uint8_t>(colour);
      }
    }
}

// Only the letters of the name are raised to capitals, so the suffix must be given in capitals:
// "pic.ani" matches ".ANI", but nothing with letters would match ".ani".
bool ends_with_ignoring_case(const std::string& name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = name[name.size() - suffix.size() + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != suffix[i]) return false;
  }
  return true;
}

// Looks at plain values only and is cheap enough for each call, passes without an action included.
// The slot and the picture size are proved in range here before later checks use them as indexes
// and array sizes.
void check_state(const Editor& ed, const std::string& after) {
  const pictures::PictureStore& st = ed.store;
  expect_range(after, "current_slot", st.current_slot, 1, pictures::SlotCount);
  expect_range(after, "current_colour", st.current_colour, 0, 15);
  expect_range(after, "picture_width", st.picture_width, files::MinPictureSize,
               files::MaxPictureSize);
  expect_range(after, "picture_height", st.picture_height, files::MinPictureSize,
               files::MaxPictureSize);
  // The bound must leave room for a picture of the current size and may exceed neither the store's
  // own bound nor the largest one of the file format.
  expect_range(after, "last_element", st.last_element,
               frame::picture_elements(st.picture_width, st.picture_height),
               std::min(st.bound, files::MaxLastElement));
  // The store is one block with bound + 1 elements for each slot number from 0 to SlotCount; slot
  // 0 takes up room too, though the checks start at slot 1.
  if (st.elements.size() != static_cast<std::size_t>(st.bound + 1) * (pictures::SlotCount + 1))
    fail(after, "the store holds " + std::to_string(st.elements.size()) +
                    " elements for the bound " + std::to_string(st.bound));
  expect_range(after, "rotation_angle", ed.layout.rotation_angle, 0, 360);

  const frame::Pointer& p = ed.pointer;
  // Hiding is counted, so an action that hides the pointer must show it as often; a count left
  // over in either direction fails.
  if (p.hide_count != 0)
    fail(after, "the pointer is hidden " + std::to_string(p.hide_count) + " times over");
  if (p.min_x != 0 || p.max_x != frame::ScreenWidth - 1 || p.min_y != 0 ||
      p.max_y != frame::ScreenHeight - 1)
    fail(after, "the pointer is held in x " + std::to_string(p.min_x) + " to " +
                    std::to_string(p.max_x) + ", y " + std::to_string(p.min_y) + " to " +
                    std::to_string(p.max_y));
  const frame::ClipRect& c = ed.screen.clip;
  if (c.x1 != 0 || c.y1 != 0 || c.x2 != frame::ScreenWidth - 1 || c.y2 != frame::ScreenHeight - 1)
    fail(after, "drawing is clipped to " + at(c.x1, c.y1) + "-" + at(c.x2, c.y2));
  if (!ed.waits.open_handles.empty())
    fail(after, std::to_string(ed.waits.open_handles.size()) + " files are left open");
  // The tool number has to be valid only while a hint is on the screen.
  if (ed.layout.hint_shown)
    expect_range(after, "hint_tool", ed.layout.hint_tool, 1, layout::ToolCount);
}

// Actions after which the preview may still show a spun picture: they
// leave the preview alone, or may (a size button at its limit, a cancelled
// question, colour replacement left without a click). The keys of the
// drawing aids that change no picture leave it alone too.
constexpr const char* KeepsSpunPreview[] = {
    "spin +2",    "spin -2",           "angle -1",
    "angle +1",   "choose colour",     "WIDTH",
    "HIGHT",      "Farbe aendern",     "Loescht alle Bilder",
    "onion skin", "connected strokes", "copy picture",
};

// Compares the whole text, so an action renamed where it is reported must be renamed in the list
// too, or a spun preview after it is reported as an error.
bool keeps_spun_preview(const std::string& after) {
  return std::find(std::begin(KeepsSpunPreview), std::end(KeepsSpunPreview), after) !=
         std::end(KeepsSpunPreview);
}

}  // namespace

// With a null pointer the checks that need files (the recovery copy, the written files and the
// file behind a LOAD) return at once; the others run as usual.
InvariantChecks::InvariantChecks(WatchedFileSystem* files) : files_(files) {}

InvariantChecks::~InvariantChecks() = default;

int WatchedFileSystem::create_temporary(const std::string& target, std::string& temp, int& handle) {
  const int err = inner_.create_temporary(target, temp, handle);
  if (err == 0) {
    // An older note of the same name goes first, so that a name stands in the list once. A
    // temporary name still listed when check_files runs was neither renamed nor removed.
    forget(temp);
    written_.push_back(temp);
  }
  return err;
}

int WatchedFileSystem::rename(const std::string& from, const std::string& to) {
  const int err = inner_.rename(from, to);
  if (err == 0) {
    // The old name no longer exists and the new one counts as just written. A temporary file
    // renamed to PIC.ANI thus leaves only PIC.ANI in the list; a failed rename changes nothing,
    // and the temporary file stays listed.
    forget(from);
    forget(to);
    written_.push_back(to);
  }
  return err;
}

int WatchedFileSystem::remove(const std::string& name) {
  const int err = inner_.remove(name);
  if (err == 0) forget(name);
  return err;
}

void WatchedFileSystem::forget(const std::string& name) {
  written_.erase(std::remove(written_.begin(), written_.end(), name), written_.end());
}

// Takes one name out and tells whether it was there. check_recovery_copy uses this before
// check_files empties the list, so the recovery copy is not judged as a picture file the user
// saved.
bool WatchedFileSystem::take_written(const std::string& name) {
  const auto it = std::find(written_.begin(), written_.end(), name);
  if (it == written_.end()) return false;
  written_.erase(it);
  return true;
}

std::vector<std::string> WatchedFileSystem::take_written() {
  std::vector<std::string> names;
  // Hands over the names in the order they were written and leaves the list empty for the next
  // action. check_files relies on that order: the picture file has to come before the files
  // derived from it.
  names.swap(written_);
  return names;
}

void InvariantChecks::operator()(Editor& ed, const char* after_text) {
  const std::string after = after_text;
  // The state comes first because the later checks index with its values. The undo and recovery
  // checks follow on each call, as a recovery copy may be written or removed in a pass that ran no
  // action.
  check_state(ed, after);
  undo_(ed, after);
  check_recovery_copy(ed, after);
  if (after == "pass") return;
  // Must come before the pixel checks, which all ask row_changed_, and compares with the screen of
  // the last check that held.
  find_changed_rows(ed.screen);
  try {
    check_pictures(ed, after);
    check_nothing_lost(ed, after);
    check_screen(ed, after);
    check_files(ed, after);
  } catch (const CheckFailed&) {
    // What this check saw did not hold: the next one looks at everything.
    seen_screen_.clear();
    // With the remembered screen emptied, find_changed_rows marks all rows as changed next time;
    // the remembered sizes, thumbnails and preview result go as well, so no shortcut rests on a
    // state that failed.
    seen_ = {};
    for (Thumbnail& t : thumbnails_) t = {};
    preview_equal_ = false;
    throw;
  }
  // Everything held: this is the screen the next check starts from.
  const pictures::PictureStore& st = ed.store;
  // Set only now, since check_pictures compares with the values of the check before. Rows not
  // marked as changed already equal the copy and need no copying.
  seen_ = {st.picture_width, st.picture_height, st.current_slot};
  for (int y = 0; y < frame::ScreenHeight; ++y)
    if (row_changed_[y])
      std::memcpy(&seen_screen_[static_cast<std::size_t>(y) * frame::ScreenWidth],
                  &ed.screen.pixels[static_cast<std::size_t>(y) * frame::ScreenWidth],
                  frame::ScreenWidth);
}

void InvariantChecks::find_changed_rows(const frame::Screen& s) {
  if (seen_screen_.empty()) {
    // On the first check, and after a failed one, there is nothing to compare with: all rows count
    // as changed, and operator() then fills the whole copy if the check holds.
    seen_screen_.assign(s.pixels.size(), 0);
    row_changed_.fill(true);
    return;
  }
  // Blocks of rows first: most rows are as they were.
  constexpr int Block = 16;
  // Without this the last block would compare rows beyond the end of both screens.
  static_assert(frame::ScreenHeight % Block == 0);
  auto differ = [&](int y, int rows) {
    const std::size_t at = static_cast<std::size_t>(y) * frame::ScreenWidth;
    return std::memcmp(&s.pixels[at], &seen_screen_[at],
                       static_cast<std::size_t>(rows) * frame::ScreenWidth) != 0;
  };
  for (int block = 0; block < frame::ScreenHeight; block += Block) {
    const bool any = differ(block, Block);
    // A block without a difference clears its 16 marks without further comparing; only a block
    // that differs is compared again row by row. Each mark is set anew, so none is left over from
    // the last check.
    for (int y = block; y < block + Block; ++y) row_changed_[y] = any && differ(y, 1);
  }
}

// Both rows are included, and parts outside the screen are cut off; a range wholly outside counts
// as unchanged. The test is for full rows, so a change beside the area in question also leads to a
// check, which costs time but misses nothing.
bool InvariantChecks::rows_changed(int y1, int y2) const {
  for (int y = std::max(y1, 0); y <= std::min(y2, frame::ScreenHeight - 1); ++y)
    if (row_changed_[y]) return true;
  return false;
}

void InvariantChecks::check_pictures(Editor& ed, const std::string& after) {
  const pictures::PictureStore& st = ed.store;
  const frame::Screen& s = ed.screen;
  const int w = st.picture_width, h = st.picture_height;
  // now_ holds the pictures decoded at the current size, so a new size makes all of them stale
  // even where the store entry itself is the same.
  const bool same_size = w == seen_.w && h == seen_.h;
  auto screen_row = [&s](int x, int y) {
    return &s.pixels[static_cast<std::size_t>(y) * frame::ScreenWidth + x];
  };

  // Every thumbnail shows its store entry (black beyond a picture of its own,
  // smaller size, as loading draws it).
  bool current_thumbnail_changed = false;
  for (int slot = 1; slot <= pictures::SlotCount; ++slot) {
    const std::int16_t* a = st.slot_array(slot);
    const int own_w = a[0], own_h = a[1];
    // The entry's own size is tested before it is used: the element count, the comparison with the
    // remembered entry and the decoding all read as far as it says.
    if (own_w < files::MinPictureSize || own_w > files::MaxPictureSize ||
        own_h < files::MinPictureSize || own_h > files::MaxPictureSize ||
        frame::picture_elements(own_w, own_h) > st.room())
      fail(after, "store entry " + std::to_string(slot) + " is a " + std::to_string(own_w) + " x " +
                      std::to_string(own_h) + " picture");
    // Other entries may keep a size of their own after loading, but the current one must match the
    // store's picture size exactly.
    if (slot == st.current_slot && (own_w != w || own_h != h))
      fail(after, "the current store entry is " + std::to_string(own_w) + " x " +
                      std::to_string(own_h) + ", the pictures " + std::to_string(w) + " x " +
                      std::to_string(h));
    Thumbnail& seen = thumbnails_[slot];
    const int x0 = st.slot_x[slot], y0 = st.slot_y[slot];
    const std::size_t n = static_cast<std::size_t>(frame::picture_elements(own_w, own_h));
    // The comparison covers the whole entry with its two size elements, and the length test comes
    // first so that memcmp stays within the remembered copy.
    const bool same_entry = same_size && seen.entry.size() == n &&
                            std::memcmp(a, seen.entry.data(), n * sizeof *a) == 0;
    const bool same_place = seen.x == x0 && seen.y == y0;
    // Entry, place and screen rows are as they were when this thumbnail last held, so now_ is
    // still right too and may be used below.
    if (same_entry && same_place && !rows_changed(y0, y0 + h - 1)) continue;
    if (slot == st.current_slot) current_thumbnail_changed = true;
    if (!same_entry) {
      decode_picture(a, w, h, now_[slot]);
      seen.entry.assign(a, a + n);
    }
    // Entry and place are noted before the pixels are compared. That is sound only because a
    // mismatch throws and operator() then clears all thumbnails_.
    seen.x = x0;
    seen.y = y0;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* stored = &now_[slot][static_cast<std::size_t>(y) * w];
      const std::uint8_t* shown = screen_row(x0, y0 + y);
      if (std::memcmp(stored, shown, static_cast<std::size_t>(w)) == 0) continue;
      const int x = static_cast<int>(std::mismatch(stored, stored + w, shown).first - stored);
      fail(after, "thumbnail " + std::to_string(slot) + " shows " + std::to_string(shown[x]) +
                      " at " + at(x, y) + ", its store entry " + std::to_string(stored[x]));
    }
  }
  // The grid and the preview are compared with the current thumbnail's pixels on the screen, so
  // they must be looked at again when that thumbnail, the slot or the size is another.
  const bool same_current =
      same_size && seen_.slot == st.current_slot && !current_thumbnail_changed;

  // The grid: each box one colour, the thumbnail's; the lines between them.
  // With the onion skin on, the centre of a box black in the current
  // picture shows the neighbour's colour where that is not black.
  constexpr int P = pictures::BoxPitch, Dot = pictures::OnionDotOffset;
  const int x0 = st.slot_x[st.current_slot], y0 = st.slot_y[st.current_slot];
  const int onion = pictures::onion_slot(ed);
  // Slot 0 stands for no onion skin. Another neighbour changes the dots expected in the grid even
  // if no pixel has changed, so the remembered result is dropped.
  if (onion != onion_seen_) {
    onion_seen_ = onion;
    same_current_grid_ = false;
  }
  // The grid takes h boxes of P rows and one closing line, rows 0 to P * h.
  if (!same_current || !same_current_grid_ || rows_changed(0, P * h)) {
    same_current_grid_ = true;
    // Three patterns serve for each row of boxes: a full grid line, the plain boxes and the boxes
    // with onion dots. Each is P * w + 1 pixels long, with the closing line at its right end.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(P * w + 1), GridLineColour), boxes,
        dotted;
    for (int row = 0; row < h; ++row) {
      boxes = line;
      // Box col covers the pixels P * col + 1 to P * col + P - 1, which leaves the multiples of P
      // to the grid lines.
      for (int col = 0; col < w; ++col)
        std::fill_n(&boxes[static_cast<std::size_t>(P * col + 1)], P - 1, s.at(x0 + col, y0 + row));
      dotted = boxes;
      if (onion != 0)
        for (int col = 0; col < w; ++col) {
          // The loop over the slots has already decoded or confirmed the neighbour at the current
          // size, so row * w + col is the same place in both pictures.
          const std::uint8_t other = now_[onion][static_cast<std::size_t>(row * w + col)];
          if (s.at(x0 + col, y0 + row) == 0 && other != 0)
            dotted[static_cast<std::size_t>(P * col + Dot)] = other;
        }
      // Runs from the line above the boxes to the line below them, both included, so the line
      // between two rows of boxes is compared twice and the last line is not left out.
      for (int y = P * row; y <= P * row + P; ++y) {
        const std::vector<std::uint8_t>& want = y % P == 0 ? line : y % P == Dot ? dotted : boxes;
        if (std::memcmp(screen_row(0, y), want.data(), want.size()) == 0) continue;
        const int x = static_cast<int>(
            std::mismatch(want.begin(), want.end(), screen_row(0, y)).first - want.begin());
        // A multiple of P in either direction lies on a line; anything else belongs to box x / P,
        // y / P, and the two cases get different messages.
        if (x % P == 0 || y % P == 0)
          fail(after, "the grid line at " + at(x, y) + " is " + std::to_string(s.at(x, y)));
        fail(after, "grid box " + at(x / P, y / P) + " shows " + std::to_string(s.at(x, y)) +
                        " at " + at(x, y) + ", the thumbnail " + std::to_string(want[x]));
      }
    }
  }

  // The preview.
  if (!same_current || !preview_equal_ ||
      rows_changed(pictures::PreviewY, pictures::PreviewY + h - 1)) {
    // The result and the first differing place are kept in members, because a later check that
    // skips this comparison still has to judge a preview that differs. The loop ends at the first
    // row that differs.
    preview_equal_ = true;
    for (int y = 0; y < h && preview_equal_; ++y)
      if (std::memcmp(screen_row(pictures::PreviewX, pictures::PreviewY + y),
                      screen_row(x0, y0 + y), static_cast<std::size_t>(w)) != 0) {
        preview_equal_ = false;
        preview_bad_y_ = y;
        const std::uint8_t* p = screen_row(pictures::PreviewX, pictures::PreviewY + y);
        preview_bad_x_ =
            static_cast<int>(std::mismatch(p, p + w, screen_row(x0, y0 + y)).first - p);
      }
  }
  // Matches both spin actions by the start of their text. The mark stays through later actions
  // until the preview equals the thumbnail again.
  if (after.rfind("spin", 0) == 0) preview_spun_ = true;
  if (preview_equal_) {
    preview_spun_ = false;
    return;
  }
  // A differing preview passes only if a spin came before and the present action is listed: "spin
  // +2" followed by "choose colour" passes, while an action that is not listed must have brought
  // the preview back.
  if (preview_spun_ && keeps_spun_preview(after)) return;
  const int bad_x = preview_bad_x_, bad_y = preview_bad_y_;
  fail(after, "the preview shows " +
                  std::to_string(s.at(pictures::PreviewX + bad_x, pictures::PreviewY + bad_y)) +
                  " at " + at(bad_x, bad_y) + ", the thumbnail " +
                  std::to_string(s.at(x0 + bad_x, y0 + bad_y)));
}

void InvariantChecks::check_nothing_lost(Editor& ed, const std::string& after) {
  const pictures::PictureStore& st = ed.store;
  const int w = st.picture_width, h = st.picture_height;
  // The pictures as check_pictures found them in the store (and on screen).
  const std::vector<std::uint8_t>(&now)[pictures::SlotCount + 1] = now_;
  // The first call, or one for another Editor, has no earlier pictures to compare with; it only
  // records the present ones.
  const bool known = pictures_of_ == &ed;
  pictures_of_ = &ed;
  const int old_w = pictures_w_, old_h = pictures_h_;
  pictures_w_ = w;
  pictures_h_ = h;
  std::vector<std::uint8_t>(&before)[pictures::SlotCount + 1] = before_;
  for (int slot = 1; slot <= pictures::SlotCount; ++slot) {
    // The swap moves the last pictures into before and reuses the old buffers for the new ones. It
    // is done ahead of all the returns below, so each action is compared with the one directly
    // before it, also after an undo or a load.
    before[slot].swap(pictures_[slot]);
    pictures_[slot].assign(now[slot].begin(), now[slot].end());
  }
  // Undo and redo may change every picture; UndoChecks says into what.
  if (!known || after == "undo" || after == "redo") return;
  if (after == "LOAD") {
    // Loading leaves slot 1 and white current, whether or not it read a file.
    if (st.current_slot != 1 || st.current_colour != 15)
      fail(after, "slot " + std::to_string(st.current_slot) + " and colour " +
                      std::to_string(st.current_colour) + " are current, not 1 and 15");
    // Equal pictures are accepted without looking at a file, as LOAD may end without having read
    // one. Only a change has to be explained by the chosen file.
    bool same = w == old_w && h == old_h;
    for (int slot = 1; slot <= pictures::SlotCount && same; ++slot)
      same = now[slot] == before[slot];
    if (!same) check_loaded(ed, after);
    return;
  }

  // What each picture should be now: the old one, cut or widened with black
  // to the new size (which only the size buttons change).
  auto expected = [&](int slot, int x, int y) {
    // The old picture is indexed with its old width. Cut from 20 to 16 wide, pixel (3, 2) was at 2
    // * 20 + 3 = 43 and is now at 2 * 16 + 3 = 35; widened from 16 to 20, columns 16 to 19 must be
    // black.
    return x < old_w && y < old_h ? before[slot][y * old_w + x] : 0;
  };
  // Either all pictures are black, or the question was declined; then the check goes on, and as
  // the action is also in ChangeNothing, not one pixel may differ.
  if (after == "Loescht alle Bilder") {
    bool all_black = true;
    for (int slot = 1; slot <= pictures::SlotCount; ++slot)
      for (std::uint8_t c : now[slot]) all_black = all_black && c == 0;
    if (all_black) return;
  }
  const bool sizes_may_change = after == "WIDTH" || after == "HIGHT";
  if (!sizes_may_change && (w != old_w || h != old_h))
    fail(after, "the pictures are " + std::to_string(w) + " x " + std::to_string(h) +
                    " instead of " + std::to_string(old_w) + " x " + std::to_string(old_h));
  // These change no picture at all; every other action changes the current
  // one at most.
  static const char* const ChangeNothing[] = {
      "PICT",
      "SAVE",
      "WIDTH",
      "HIGHT",
      "choose colour",
      "copy picture",
      "onion skin",
      "connected strokes",
      "angle -1",
      "angle +1",
      "spin +2",
      "spin -2",
      "Starte Animation",
      "Loescht alle Bilder",
  };
  const bool changes_nothing = std::find(std::begin(ChangeNothing), std::end(ChangeNothing),
                                         after) != std::end(ChangeNothing);
  for (int slot = 1; slot <= pictures::SlotCount; ++slot) {
    // The current picture is free to change unless the action is in the list; the other slots are
    // compared after each action that gets here.
    if (slot == st.current_slot && !changes_nothing) continue;
    // Equal sizes and equal pixels settle a slot at once; the loop below is for a new size or for
    // finding the first wrong pixel.
    if (w == old_w && h == old_h && now[slot] == before[slot]) continue;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (now[slot][y * w + x] != expected(slot, x, y))
          fail(after, "picture " + std::to_string(slot) + " changed at " + at(x, y) + " from " +
                          std::to_string(expected(slot, x, y)) + " to " +
                          std::to_string(now[slot][y * w + x]));
  }
}

void InvariantChecks::check_screen(Editor& ed, const std::string& after) {
  if (!redraw_) redraw_ = std::make_unique<ExpectedScreen>();
  ExpectedScreen& r = *redraw_;
  const pictures::PictureStore& st = ed.store;
  // The expected screen depends on the picture size and the current slot, and is drawn again only
  // when one of them changes.
  const ExpectedScreen::Key key{st.picture_width, st.picture_height, st.current_slot};
  // Rows that held at the last check against the same redraw hold now.
  bool every_row = false;
  if (!(key == r.key)) {
    r.draw(ed, key);
    // The expectation itself is new, so rows unchanged on the real screen must be compared as
    // well. The same goes for a new hint.
    every_row = true;
  }
  if (!r.hint_known || r.hint_shown != ed.layout.hint_shown || r.hint_tool != ed.layout.hint_tool) {
    r.draw_hint(ed.layout.hint_shown, ed.layout.hint_tool);
    every_row = true;
  }
  const auto& shown = ed.screen.pixels;
  // The current colour is not part of the key, so the indicator is compared with the state
  // directly, and on each call: the colour may change while the indicator's rows do not.
  for (int y = IndicatorY1; y <= IndicatorY2; ++y)
    for (int x = IndicatorX1; x <= IndicatorX2; ++x)
      if (ed.screen.at(x, y) != st.current_colour)
        fail(after, "the colour indicator shows " + std::to_string(ed.screen.at(x, y)) + " at " +
                        at(x, y) + ", current_colour is " + std::to_string(st.current_colour));
  for (int y = 0; y < frame::ScreenHeight; ++y) {
    if (!every_row && !row_changed_[y]) continue;
    const std::uint8_t* a = &shown[static_cast<std::size_t>(y) * frame::ScreenWidth];
    const std::uint8_t* b = r.expected_row(y);
    // Only the pixels within the runs are compared, x1 included and x2 not; what lies outside them
    // has to be covered by other checks.
    for (const ExpectedScreen::Run& run : r.runs()[y]) {
      if (std::memcmp(a + run.x1, b + run.x1, static_cast<std::size_t>(run.x2 - run.x1)) == 0)
        continue;
      const int x = static_cast<int>(std::mismatch(a + run.x1, a + run.x2, b + run.x1).first - a);
      fail(after, "the screen shows " + std::to_string(a[x]) + " at " + at(x, y) + ", a redraw " +
                      std::to_string(b[x]));
    }
  }
}

void InvariantChecks::check_loaded(Editor& ed, const std::string& after) {
  const pictures::PictureStore& st = ed.store;
  if (files_ == nullptr) return;
  // The pictures changed: they must be those of the file chosen.
  const std::string& name = ed.files.chosen_file;
  // Reads beneath the watched file system, so the check's own reading passes by the program's
  // error handling.
  platform::FileSystem& fs = files_->inner();
  std::string bytes;
  files::AniSet set;
  std::string error;
  // The order matters: an empty name is not looked up, and only bytes that were read completely
  // without an error go to the parser, which fills set for the comparisons below.
  if (name.empty() || files::read_file_quietly(fs, files::disk_name(fs, name), bytes) != 0 ||
      !files::parse_ani(bytes, set, error))
    fail(after, "the pictures changed, but not to those of a good file (\"" + name + "\")");
  // After a load the store must have the file's size and last element, and its own bound must be
  // the largest of the format, whatever the file needs.
  if (set.width != st.picture_width || set.height != st.picture_height ||
      set.last_element != st.last_element || st.bound != files::MaxLastElement)
    fail(after, "the pictures are " + std::to_string(st.picture_width) + " x " +
                    std::to_string(st.picture_height) + " with bound " +
                    std::to_string(st.last_element) + " in a store of " + std::to_string(st.bound) +
                    ", " + name + " has " + std::to_string(set.width) + " x " +
                    std::to_string(set.height) + " and " + std::to_string(set.last_element));
  for (int slot = 1; slot <= pictures::SlotCount; ++slot) {
    std::vector<std::uint8_t> file_picture;
    // The file's picture is decoded by the same routine and at the same size as now_, so a smaller
    // picture is widened with black on both sides of the comparison.
    decode_picture(set.pictures[slot].data(), st.picture_width, st.picture_height, file_picture);
    for (int y = 0; y < st.picture_height; ++y)
      for (int x = 0; x < st.picture_width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * st.picture_width + x;
        if (file_picture[i] != now_[slot][i])
          fail(after, "picture " + std::to_string(slot) + " shows " +
                          std::to_string(now_[slot][i]) + " at " + at(x, y) + ", " + name + " " +
                          std::to_string(file_picture[i]));
      }
  }
}

void InvariantChecks::check_recovery_copy(Editor& ed, const std::string& after) {
  const files::RecoveryState& r = ed.files.recovery;
  if (files_ == nullptr || r.path.empty()) return;
  // Remembered in a member, because the write may be seen in one call and the comparison be
  // possible only in a later one.
  if (files_->take_written(r.path)) recovery_written_ = true;
  platform::FileSystem& fs = files_->inner();
  std::string bytes;
  if (!ed.history.unsaved()) {
    // Being readable is the test for being there: once the pictures are saved, a read that
    // succeeds is the failure.
    if (files::read_file_quietly(fs, r.path, bytes) == 0)
      fail(after, "the recovery copy is there while the pictures are saved");
    recovery_written_ = false;
    return;
  }
  // A copy of an older store is written again later.
  if (!recovery_written_ || r.written_revision != ed.history.revision) return;
  // One comparison for each write is enough; the next one waits until the path is reported as
  // written again.
  recovery_written_ = false;
  ++files_checked_;
  files::AniSet set;
  std::string error;
  if (files::read_file_quietly(fs, r.path, bytes) != 0 || !files::parse_ani(bytes, set, error))
    fail(after, "the recovery copy fails the loader's checks: " + error);
  const files::AniSet store = files::ani_set_from_store(ed.store);
  // Both sides are whole sets, so the elements of the pictures are compared and not only the
  // pixels they show.
  if (set.width != store.width || set.height != store.height ||
      set.last_element != store.last_element || set.pictures != store.pictures)
    fail(after, "the recovery copy does not hold the pictures of the store");
}

void InvariantChecks::check_files(Editor& ed, const std::string& after) {
  if (files_ == nullptr) return;
  platform::FileSystem& fs = files_->inner();
  std::string picture_bytes;  // the picture file written by this action
  bool picture_written = false;
  // Taking the names empties the list, so a file is judged once, after the action that wrote it.
  for (const std::string& name : files_->take_written()) {
    if (files::is_temporary_name(name)) fail(after, "the temporary file " + name + " is left");
    ++files_checked_;
    std::string bytes;
    if (const int err = files::read_file_quietly(fs, name, bytes); err != 0)
      fail(after,
           "the file " + name + " just written cannot be read (" + std::to_string(err) + ")");
    if (ends_with_ignoring_case(name, ".ANI")) {
      files::AniSet set;
      std::string error;
      if (!files::parse_ani(bytes, set, error))
        fail(after, "the picture file " + name + " fails the loader's checks: " + error);
      const pictures::PictureStore& st = ed.store;
      if (set.last_element != st.last_element || set.width != st.picture_width ||
          set.height != st.picture_height)
        fail(after, "the picture file " + name + " has bound " + std::to_string(set.last_element) +
                        " and size " + std::to_string(set.width) + " x " +
                        std::to_string(set.height) + ", the store " +
                        std::to_string(st.last_element) + ", " + std::to_string(st.picture_width) +
                        " x " + std::to_string(st.picture_height));
      // Compares the raw elements up to the last one, which also finds differences in elements
      // that no pixel shows.
      for (int k = 1; k <= pictures::SlotCount; ++k)
        for (int e = 0; e <= set.last_element; ++e)
          if (set.pictures[k][e] != st.slot_array(k)[e])
            fail(after, "picture " + std::to_string(k) + " of " + name + " has " +
                            std::to_string(set.pictures[k][e]) + " in element " +
                            std::to_string(e) + ", the store " +
                            std::to_string(st.slot_array(k)[e]));
      // Kept for a .BAS or .SEQ file later in the same list. Both are accepted only after a
      // picture file of the same action, so exporting must write the .ANI first.
      picture_bytes = bytes;
      picture_written = true;
    } else if (ends_with_ignoring_case(name, ".BAS")) {
      files::AniSet set;
      std::string error;
      if (!picture_written || !files::parse_ani(picture_bytes, set, error))
        fail(after, "the program file " + name + " was written without a picture file");
      const std::string program = files::program_file_name(ed.files.file_name);
      // The program is built again from the picture file's own contents and must match byte for
      // byte, so a change to format_program is followed here without a change to the check.
      if (bytes != files::format_program(set, program))
        fail(after, "the program file " + name + " is not the export of " + ed.files.file_name);
    } else if (ends_with_ignoring_case(name, ".SEQ")) {
      const files::KeptSequence& kept = ed.files.kept;
      if (!picture_written || kept.pictures.empty())
        fail(after, "the sequence file " + name +
                        " was written without a picture file and a "
                        "kept sequence");
      // Here the expected bytes come from the sequence kept in the editor, not from the picture
      // file, which only has to have been written before.
      if (bytes != files::format_sequence(kept))
        fail(after, "the sequence file " + name + " does not hold the kept sequence");
    } else {
      fail(after, "the program wrote the file " + name);
    }
  }
}

void install_checks(Editor& ed, InvariantChecks& checks) {
  // The hook holds a reference, so checks must live as long as ed may call it. A hook set before
  // is replaced.
  ed.check = [&checks](Editor& e, const char* after) { checks(e, after); };
}

}  // namespace checks
