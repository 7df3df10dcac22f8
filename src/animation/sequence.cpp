// animation/sequence.cpp: the sequence screen, where the twelve pictures of the
// store are put into an order and played as a walking figure.
//
// The screen shows the pictures in two rows of six cells, below them twelve
// sequence cells filled in the order of the clicks, and four buttons
// (minus/plus, back, GO, EXIT) with the speed bar. Everything is drawn with
// XOR onto black, so showing an entry a second time removes it. The screen
// opens with an empty sequence; one left with pictures in it is kept for the
// rest of the run, and the key L puts it back.
#include "animation/sequence.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "animation/editor.h"
#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/geometry.h"
#include "frame/text.h"
#include "layout/art.h"
#include "layout/controls.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "widgets/pointer.h"

namespace animation {
namespace {

constexpr int CellSize = 50;
constexpr int CellPitch = 60;
constexpr int FirstCellX = 140;
constexpr int CellsPerRow = 6;
constexpr int PictureRowY[2] = {20, 86};
constexpr int SequenceRowY[2] = {180, 240};
// The numbers above the picture rows: picture i of a row (1 ... 6) in
// text column LabelColumn + LabelPitch (i - 1).
constexpr int LabelRow[2] = {1, 10};
constexpr int LabelColumn = 22, LabelPitch = 7;
// The figure walks along PlayLineY from PlayStartX, turning right when it
// passes PlayLeftTurn and left when it passes PlayRightTurn.
constexpr int PlayLineY = 360;
constexpr int PlayStartX = 398;
constexpr int PlayLeftTurn = 1, PlayRightTurn = 580;
// The text row below the figure while it walks, cleared over PlayTextWidth
// columns when the walk ends.
constexpr int PlayTextRow = 30, PlayTextColumn = 35, PlayTextWidth = 11;
// Where the pointer is put when the walk ends.
constexpr frame::Point AfterPlayPointer = {316, 327};

constexpr float DelayStep_s = 0.03f;
constexpr float DelayFloor_s = 0.01f;
constexpr float DelayCeiling_s = 0.3f;

// The bar inside its frame; its length shows frame_delay (1 px per 0.01 s).
constexpr frame::Rect Bar = {151, 321, 185, 336};
constexpr frame::Rect BarFrame = {149, 319, 186, 338};

struct SpriteButton {
  std::vector<std::int16_t> layout::Layout::*sprite;
  int x;
};

// Left to right.
constexpr SpriteButton Buttons[] = {
    {&layout::Layout::sprite_minus_plus, 206},
    {&layout::Layout::sprite_back, 266},
    {&layout::Layout::sprite_go, 326},
    {&layout::Layout::sprite_exit, 386},
};
constexpr int ButtonY = 320;
// A button's frame around its sprite (its innermost outline): two pixels
// left and above the sprite, one right and below.
constexpr frame::Rect button_frame(const SpriteButton& b) {
  return {b.x - 2, ButtonY - 2, b.x + layout::SpriteWidth + 1, ButtonY + layout::SpriteHeight + 1};
}

enum class Command { Minus, Plus, Back, Go, Exit };

struct ButtonArea {
  int x1, x2;
  Command command;
};

// Hit areas of the button row, tried in order: each sprite's columns and
// rows and one more of each, the minus and plus sprite split in two: minus
// up to MinusRight, plus from PlusLeft on.
constexpr int ButtonAreaY1 = ButtonY, ButtonAreaY2 = ButtonY + layout::SpriteHeight;
constexpr int MinusRight = 18, PlusLeft = 21;
constexpr ButtonArea ButtonAreas[] = {
    {Buttons[0].x, Buttons[0].x + MinusRight, Command::Minus},
    {Buttons[0].x + PlusLeft, Buttons[0].x + layout::SpriteWidth, Command::Plus},
    {Buttons[1].x, Buttons[1].x + layout::SpriteWidth, Command::Back},
    {Buttons[2].x, Buttons[2].x + layout::SpriteWidth, Command::Go},
    {Buttons[3].x, Buttons[3].x + layout::SpriteWidth, Command::Exit},
};

int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }

void put_slot(Editor& ed, int slot, int x, int y) {
  frame::put_picture(ed.screen, x, y, ed.store.slot(slot), frame::PutAction::Xor);
}

void put_slot_centred(Editor& ed, int slot, int cell_x, int cell_y) {
  put_slot(ed, slot, centred_x(ed, cell_x), centred_y(ed, cell_y));
}

void put_buttons(Editor& ed) {
  for (const SpriteButton& b : Buttons) {
    const std::vector<std::int16_t>& sprite = ed.layout.*b.sprite;
    frame::put_picture(ed.screen, b.x, ButtonY, sprite, frame::PutAction::Xor);
  }
}

void draw_cell_frame(Editor& ed, int x, int y) {
  layout::draw_frame(ed, x - 1, y - 1, x + CellSize + 1, y + CellSize + 1);
}

void draw_screen(Editor& ed) {
  SequenceState& sq = ed.sequence;
  frame::clear_screen(ed.screen);
  sq.frame_delay = 0.0f;
  for (int r = 0; r < 2; ++r) {
    for (int i = 1; i <= CellsPerRow; ++i) {
      frame::locate(ed.screen, LabelRow[r], LabelColumn + LabelPitch * (i - 1));
      frame::print_number(ed.screen, i + CellsPerRow * r, frame::LineEnd::Yes);
    }
  }
  for (int r = 0, k = 1; r < 2; ++r) {
    for (int c = 0; c < CellsPerRow; ++c, ++k) {
      const int x = FirstCellX + CellPitch * c;
      draw_cell_frame(ed, x, PictureRowY[r]);
      put_slot_centred(ed, k, x, PictureRowY[r]);
    }
  }
  for (int r = 0, k = 1; r < 2; ++r) {
    for (int c = 0; c < CellsPerRow; ++c, ++k) {
      const int x = FirstCellX + CellPitch * c;
      draw_cell_frame(ed, x, SequenceRowY[r]);
      sq.sequence_cell_x[k] = x;
      sq.sequence_cell_y[k] = SequenceRowY[r];
    }
  }
  sq.sequence.fill(0);
  sq.sequence_length = 0;
  sq.bar_shown = false;
  put_buttons(ed);
  for (const SpriteButton& b : Buttons) {
    const frame::Rect f = button_frame(b);
    layout::draw_frame(ed, f.x1, f.y1, f.x2, f.y2);
  }
  layout::draw_frame(ed, BarFrame.x1, BarFrame.y1, BarFrame.x2, BarFrame.y2);
}

// Draws entry n into its cell (or removes it, the drawing being XOR).
void show_entry(Editor& ed, int n) {
  const SequenceState& sq = ed.sequence;
  put_slot_centred(ed, sq.sequence[n], sq.sequence_cell_x[n], sq.sequence_cell_y[n]);
  pictures::edit_pause(ed);
}

void add_to_sequence(Editor& ed, int slot) {
  SequenceState& sq = ed.sequence;
  if (sq.sequence_length >= files::SequenceCapacity) return;
  ++sq.sequence_length;
  sq.sequence[sq.sequence_length] = slot;
  show_entry(ed, sq.sequence_length);
}

// Key L: the kept sequence and its tempo in place of the sequence shown,
// entered as clicks on its pictures would enter them.
void restore_kept(Editor& ed) {
  SequenceState& sq = ed.sequence;
  const files::KeptSequence kept = ed.files.kept;
  if (kept.pictures.empty()) return;
  for (int n = sq.sequence_length; n >= 1; --n) {
    put_slot_centred(ed, sq.sequence[n], sq.sequence_cell_x[n], sq.sequence_cell_y[n]);
  }
  sq.sequence_length = 0;
  for (int p : kept.pictures) add_to_sequence(ed, p);
  // The bar as the speed buttons left it; untouched it is not drawn at all.
  if (kept.frame_delay != sq.frame_delay || sq.bar_shown) {
    sq.frame_delay = kept.frame_delay;
    draw_speed_bar(ed);
  }
}

// The picture p (1 ... 12) whose cell holds (x, y), or 0.
int picture_at(int x, int y) {
  for (int r = 0; r < 2; ++r) {
    if (y < PictureRowY[r] || y > PictureRowY[r] + CellSize) continue;
    for (int c = 0; c < CellsPerRow; ++c) {
      const int x1 = FirstCellX + CellPitch * c;
      if (x1 <= x && x <= x1 + CellSize) return 1 + c + CellsPerRow * r;
    }
  }
  return 0;
}

void run_command(Editor& ed, Command command, bool& done) {
  SequenceState& sq = ed.sequence;
  switch (command) {
    case Command::Minus:
      if (sq.frame_delay > DelayFloor_s) {
        sq.frame_delay = sq.frame_delay - DelayStep_s;
        draw_speed_bar(ed);
      }
      break;
    case Command::Plus:
      if (sq.frame_delay < DelayCeiling_s) {
        sq.frame_delay = sq.frame_delay + DelayStep_s;
        draw_speed_bar(ed);
      }
      break;
    case Command::Back:
      if (sq.sequence_length >= 1) {
        show_entry(ed, sq.sequence_length);
        --sq.sequence_length;
      }
      break;
    case Command::Go:
      devices::mouse_hide(ed);
      play_sequence(ed);
      frame::set_text_colour(ed.screen, frame::White);
      frame::locate(ed.screen, PlayTextRow, PlayTextColumn);
      frame::print_text(ed.screen, std::string(PlayTextWidth, ' '));
      put_buttons(ed);
      devices::mouse_show(ed);
      devices::mouse_move_to(ed, AfterPlayPointer.x, AfterPlayPointer.y);
      break;
    case Command::Exit:
      done = true;
      frame::beep(ed);
      break;
  }
}

// One poll of the keys and the pointer; of the keys only L counts, of the
// buttons only the left one alone.
void event_step(Editor& ed, bool& done) {
  devices::mouse_state(ed);
  if (frame::key_waiting(ed)) {
    const std::string key = frame::read_key(ed);
    if (key == "L" || key == "l") {
      restore_kept(ed);
      return;
    }
  }
  if (ed.pointer.mouse_buttons != 1) return;
  const int x = ed.pointer.mouse_x;
  const int y = ed.pointer.mouse_y;
  if (const int p = picture_at(x, y); p != 0) {
    add_to_sequence(ed, p);
    return;
  }
  if (y < ButtonAreaY1 || y > ButtonAreaY2) return;
  for (const ButtonArea& a : ButtonAreas) {
    if (a.x1 <= x && x <= a.x2) {
      run_command(ed, a.command, done);
      return;
    }
  }
}

}  // namespace

int centred_x(const Editor& ed, int cell_x) {
  return round_even(cell_x + CellSize / 2 - ed.store.picture_width / 2.0);
}

int centred_y(const Editor& ed, int cell_y) {
  return round_even(cell_y + CellSize / 2 - ed.store.picture_height / 2.0);
}

void draw_speed_bar(Editor& ed) {
  frame::fill_box(ed.screen, Bar.x1, Bar.y1, Bar.x2, Bar.y2, frame::Black);
  const int x = round_even(ed.sequence.frame_delay * 100.0f + static_cast<float>(Bar.x1));
  frame::fill_box(ed.screen, Bar.x1, Bar.y1, x, Bar.y2, frame::LightRed);
  ed.sequence.bar_shown = true;
  pictures::edit_pause(ed);
}

void play_sequence(Editor& ed) {
  const SequenceState& sq = ed.sequence;
  frame::set_text_colour(ed.screen, frame::LightRed);
  frame::locate(ed.screen, PlayTextRow, PlayTextColumn);
  frame::print_text(ed.screen, ui_text(ed, texts::Text::PressSpace));
  bool stop = false;
  int x = PlayStartX;
  int step = -2;
  put_buttons(ed);
  do {
    const int n = sq.sequence_length;
    for (int i = 1; i <= n; ++i) {
      put_slot(ed, sq.sequence[i], x, PlayLineY);
      frame::wait_timer(ed, frame::timer_seconds(ed), sq.frame_delay);
      frame::wait_retrace(ed);
      put_slot(ed, sq.sequence[i], x, PlayLineY);
      x += step;
      if (x < PlayLeftTurn) step = 2;
      if (x > PlayRightTurn) step = -1;
      if (frame::read_key(ed) == " ") stop = true;
    }
  } while (!stop && sq.sequence_length > 1);
}

void sequence_screen(Editor& ed) {
  draw_screen(ed);
  devices::mouse_show(ed);
  bool done = false;
  while (!done) {
    // A poll that started nothing sleeps until the next input event.
    const std::uint64_t activity = ed.waits.activity;
    event_step(ed, done);
    if (!done && ed.waits.activity == activity) frame::wait_for_event(ed);
  }
  devices::mouse_hide(ed);
  SequenceState& sq = ed.sequence;
  if (sq.sequence_length > 0) {
    ed.files.kept.pictures.assign(sq.sequence.begin() + 1,
                                  sq.sequence.begin() + 1 + sq.sequence_length);
    ed.files.kept.frame_delay = sq.frame_delay;
  }
  layout::redraw_editor_screen(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  widgets::release_pointer(ed);
  const frame::Point corner = layout::grid_corner(ed.store.picture_width, ed.store.picture_height);
  devices::mouse_move_to(ed, corner.x, corner.y);
  devices::mouse_show(ed);
}

}  // namespace animation
