// tools/monkey/generator.cpp: the gestures of the monkey, screen by screen.
//
// Each gesture is weighted towards the active areas of the screen that
// shows, with a share of clicks anywhere, both buttons, stray keys and
// pauses. Waits are whole 1024ths of a second, written exactly, so that the
// times of a script come out the same however it is cut into gestures.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "app/editor.h"
#include "app/key_commands.h"
#include "layout/controls.h"
#include "monkey.h"
#include "platform/headless/script.h"
#include "platform/platform.h"
#include "widgets/list_chooser.h"

namespace monkey {
namespace {

using Box = layout::Rect;

// The buttons of the button column, in their order; END, where either
// button ends the program, is the last.
enum class Button { Load, Save, Pict, Width, Hight, End };
// The areas of the layout count from 1: Load is 1 and End is 6.
constexpr Box button(Button b) { return layout::button_area(static_cast<int>(b) + 1); }
// Tested by move() and buttons(), which keep presses away from it.
constexpr Box EndButton = button(Button::End);

constexpr Box Palette = layout::Palette;
constexpr Box Indicator = layout::ColourIndicator;
constexpr Box SpinButtons[] = {layout::RotationPanel[layout::SpinPlus].area,
                               layout::RotationPanel[layout::SpinMinus].area};
constexpr Box AngleButtons[] = {layout::RotationPanel[layout::AngleMinus].area,
                                layout::RotationPanel[layout::AnglePlus].area};
constexpr Box ApplyButton = layout::RotationPanel[layout::ApplyRotation].area;
constexpr Box AcceptButton = layout::AcceptBoard.area;

// circle_gesture() draws an index below 8, so a control added here needs that number changed too.
constexpr Box CircleControls[] = {
    {330, 317, 350, 337}, {400, 317, 420, 337},  // radius - +
    {330, 397, 350, 417}, {400, 397, 420, 417},  // aspect - +
    {366, 339, 384, 357}, {366, 379, 384, 397},  // up, down
    {350, 359, 368, 377}, {382, 359, 400, 377},  // left, right
};
constexpr Box CircleFill{330, 427, 372, 450};
constexpr Box CircleOk{384, 427, 414, 450};
// Serves twice: as the area for clicks, and in classify(), which knows the dialog by the pointer
// being confined to these edges.
constexpr Box CircleDialog{328, 315, 422, 450};

constexpr Box SequenceButtons[] = {
    {206, 320, 224, 337},  // minus
    {227, 320, 246, 337},  // plus
    {266, 320, 306, 337},  // back
    {326, 320, 366, 337},  // GO
    {386, 320, 426, 337},  // EXIT
};
// Indexes SequenceButtons, so both must keep the same order.
enum SequenceButton { Minus, Plus, Back, Go, Exit };

// random_key() takes the length from the array, so keys can be added freely; a key listed twice
// would come up twice as often.
const char* const NamedKeys[] = {"J",    "N",         "j",    "n",    "SPACE", "ENTER",
                                 "ESC",  "UP",        "DOWN", "LEFT", "RIGHT", "PGUP",
                                 "PGDN", "BACKSPACE", "F1",   "Y",    "y"};
// chooser_gesture() draws from exactly ten entries; a change in length has to be made there as
// well.
const char* const ChooserKeys[] = {"UP", "DOWN", "PGUP", "PGDN", "P", "H", "Q", "I", "p", "x"};

// Characters of typed names, one script key each (umlauts in UTF-8).
const char* const NameKeys[] = {
    "a",        "b",        "e",        "g",        "h",        "i",        "k",
    "n",        "r",        "s",        "t",        "u",        "A",        "B",
    "F",        "G",        "K",        "M",        "S",        "X",        "0",
    "1",        "2",        "9",        "\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x84",
    "\xC3\x96", "\xC3\x9C", "\xC3\x9F", "SPACE",    ".",        "-",        "_",
};
// Names of the scratch directory and names saved before, so that saves
// replace files too.
const char* const KnownNames[] = {
    "FIGUR", "klein", "b\xC3\xA4r", "MISCH",  "kaputt", "gehen2",      "  opa1",
    "neu",   "Bild",  "hoch",       "ordner", "zz042",  "gr\xC3\xBCn",
};

// Both edges belong to the box, as between() includes its upper bound.
void pick(Rng& rng, const Box& b, int& x, int& y) {
  x = rng.between(b.x1, b.x2);
  y = rng.between(b.y1, b.y2);
}

// A point in the box, now and then one pixel outside its edge.
void near(Rng& rng, const Box& b, int& x, int& y) {
  pick(rng, b, x, y);
  // The axes miss independently, one time in ten each, so about 19 points in 100 lie outside the
  // box.
  if (rng.chance(10)) x = rng.chance(50) ? b.x1 - 1 : b.x2 + 1;
  if (rng.chance(10)) y = rng.chance(50) ? b.y1 - 1 : b.y2 + 1;
}

int mouse_button(Rng& rng) {
  const int r = rng.below(100);
  // The number is the button state of the script, where 3 is both at once: 75 draws in 100 give 1,
  // 20 give 2 and 5 give 3.
  return r < 75 ? 1 : r < 95 ? 2 : 3;
}

// Each probe entry is x, y and colour; one pixel that differs is enough to say no.
template <typename Probe>
bool pixels_are(const Editor& ed, const Probe& probe) {
  for (const auto& p : probe)
    if (ed.screen.at(p[0], p[1]) != p[2]) return false;
  return true;
}

// The top-left corners of a frame's outlines with their colours, the
// outlines from the inside out, each one pixel around the one before.
template <std::size_t N>
constexpr std::array<std::array<int, 3>, N> frame_probe(const layout::Rect& inside,
                                                        const int (&colours)[N]) {
  std::array<std::array<int, 3>, N> probe{};
  for (std::size_t i = 0; i < N; ++i) {
    const int d = static_cast<int>(i);
    // With the inner corner at (100, 50), three colours give the probes (100, 50), (99, 49) and
    // (98, 48).
    probe[i] = {inside.x1 - d, inside.y1 - d, colours[i]};
  }
  return probe;
}

// Pixels that only one screen has: (x, y, colour).
constexpr auto ButtonColumnFrame = frame_probe(layout::ButtonColumnOutline, layout::FrameColours);
// Tells the editor from a question asked in it: then the button column still stands but this frame
// does not.
constexpr auto PaletteFrame = frame_probe(layout::PaletteOutline, layout::FrameColours);
constexpr auto ChooserFrame = frame_probe(widgets::ListFrameInside, widgets::ListFrameColours);
constexpr int SequenceFrames[][3] = {{136, 16, 8},  {137, 17, 7},   {138, 18, 14}, {139, 19, 7},
                                     {136, 176, 8}, {138, 178, 14}, {384, 318, 7}};
// The GO sprite's border, removed while the sequence plays.
constexpr int GoSprite[][3] = {{328, 320, 9}};

}  // namespace

std::uint64_t Rng::next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  // The mixing works on a copy while the state just moves on by its fixed step, so a seed gives
  // the same run of draws each time.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n of 1 or less nothing is drawn and the state stays as it is, so turning
// such a call into a real draw shifts the numbers that follow.
int Rng::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<unsigned>(n)); }

// Both ends are included: between(1, 6) is 1 + below(6). A range of one value gives that value.
int Rng::between(int lo, int hi) { return lo + below(hi - lo + 1); }

// 0 never comes true and 100 does every time, yet either uses up a draw.
bool Rng::chance(int percent) { return below(100) < percent; }

int Rng::weighted(const std::vector<int>& weights) {
  int total = 0;
  for (int w : weights) total += w;
  // Walks the weights until the draw falls within one. For {10, 2, 3} the draw is 0 to 14; 11 is
  // not below 10, leaves 1, and that is below 2, so the index is 1.
  int r = below(total);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (r < weights[i]) return static_cast<int>(i);
    r -= weights[i];
  }
  // Reached for an empty list or one of zeros.
  return 0;
}

// Works out the screen from the editor's state, and the order of the tests counts. The pointer's
// limits come before the pixels, so that a confined pointer decides whatever frames are still to
// be seen. What matches nothing is taken for a text screen.
View classify(const Editor& ed) {
  if (!ed.files.editor_open) return View::Intro;
  const frame::Pointer& p = ed.pointer;
  const int w = ed.store.picture_width, h = ed.store.picture_height;
  // The grid shows a picture pixel as 6 x 6 screen pixels, and the limits leave out its outermost
  // line: a width of 30 gives 1 to 178.
  if (p.min_x == 1 && p.max_x == 6 * w - 2 && p.min_y == 1 && p.max_y == 6 * h - 2)
    return View::ColourMode;
  if (p.min_x == CircleDialog.x1 && p.max_x == CircleDialog.x2 && p.min_y == CircleDialog.y1)
    return View::CircleDialog;
  if (pixels_are(ed, ButtonColumnFrame))
    return pixels_are(ed, PaletteFrame) ? View::Editor : View::EditorQuestion;
  if (pixels_are(ed, ChooserFrame)) return View::Chooser;
  // The frames are the same in both cases; the missing GO border means that the sequence plays.
  if (pixels_are(ed, SequenceFrames))
    return pixels_are(ed, GoSprite) ? View::Sequence : View::SequencePlaying;
  return View::Text;
}

const char* view_name(View v) {
  // Indexed by the value of the View, so the names must follow the order of the enum.
  static const char* const Names[] = {"intro",         "editor",        "editor question",
                                      "colour mode",   "circle dialog", "sequence",
                                      "sequence play", "chooser",       "text"};
  return Names[static_cast<int>(v)];
}

// Looks at the screen afresh for each gesture and hands it to the method for that view, which
// appends script lines through move(), buttons(), key() and wait(). The event count is added to
// the caller's total, not put in its place; waits do not count.
std::string Generator::next_gesture(const Editor& ed, long& events) {
  out_.clear();
  events_ = 0;
  view_ = classify(ed);
  switch (view_) {
    case View::Intro:
      if (rng_.chance(85))
        key("SPACE");
      else
        random_key();
      wait(0.3 + rng_.below(2000) / 1000.0);
      break;
    case View::Editor:
      editor_gesture(ed);
      break;
    case View::EditorQuestion:
      question_gesture();
      break;
    case View::ColourMode:
      colour_mode_gesture(ed);
      break;
    case View::CircleDialog:
      circle_gesture();
      break;
    case View::Sequence:
      sequence_gesture(false);
      break;
    case View::SequencePlaying:
      sequence_gesture(true);
      break;
    case View::Chooser:
      chooser_gesture();
      break;
    case View::Text:
      text_gesture();
      break;
  }
  events += events_;
  return out_;
}

// Draws one kind of gesture by weight and writes it out whole. A gesture that presses a button
// also releases it before returning, so the next one starts with none held.
void Generator::editor_gesture(const Editor& ed) {
  const int w = ed.store.picture_width, h = ed.store.picture_height;
  const layout::Layout& l = ed.layout;
  // The whole grid, six screen pixels per picture pixel: 0 to 179 for a width of 30.
  const Box grid{0, 0, 6 * w - 1, 6 * h - 1};
  int x = 0, y = 0;
  enum {
    Stroke,
    GridClick,
    PaletteClick,
    IndicatorClick,
    Thumbnail,
    Pict,
    WidthButton,
    HightButton,
    LoadButton,
    SaveButton,
    Shift,
    Transform,
    ColourTool,
    CircleTool,
    DeleteTool,
    AnimTool,
    Hover,
    Spin,
    Angle,
    Apply,
    Accept,
    Anywhere,
    Roam,
    Both,
    Key,
    Pause,
    Undo,
    EditorKey
  };
  // One weight for each name of the enum, in the same order; a name added without its weight would
  // shift the meaning of those after it. They add up to 85, so a stroke comes about one time in
  // six.
  switch (rng_.weighted(
      {14, 6, 5, 1, 4, 3, 3, 3, 2, 2, 4, 4, 2, 2, 1, 2, 2, 2, 2, 2, 2, 4, 2, 1, 1, 1, 4, 4})) {
    case Stroke: {
      pick(rng_, grid, x, y);
      move(x, y);
      buttons(rng_.chance(80) ? 1 : 2);
      // One to eight legs, each at most 15 pixels along either axis, drawn with the button held.
      for (int n = rng_.between(1, 8); n > 0; --n) {
        wait(rng_.below(100) / 1000.0);
        x += rng_.between(-15, 15);
        y += rng_.between(-15, 15);
        // One leg in ten is not pulled back, so that a stroke can leave the grid with the button
        // down and perhaps come back in on a later leg.
        if (rng_.chance(90)) {
          x = std::max(0, std::min(x, grid.x2));
          y = std::max(0, std::min(y, grid.y2));
        }
        move(x, y);
      }
      wait(rng_.below(100) / 1000.0);
      buttons(0);
      wait(gap_time());
      return;
    }
    case GridClick:
      pick(rng_, grid, x, y);
      return click(x, y, mouse_button(rng_), hold_time());
    case PaletteClick:
      near(rng_, Palette, x, y);
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    case IndicatorClick:
      near(rng_, Indicator, x, y);
      return click(x, y, rng_.chance(85) ? 2 : mouse_button(rng_), hold_time());
    case Thumbnail: {
      // Slots count from 1, and the box is the inside of the thumbnail, from 1 to 49 pixels off
      // its corner.
      const int k = rng_.between(1, 12);
      const Box b{ed.store.slot_x[k] + 1, ed.store.slot_y[k] + 1, ed.store.slot_x[k] + 49,
                  ed.store.slot_y[k] + 49};
      near(rng_, b, x, y);
      return click(x, y, rng_.chance(85) ? 1 : mouse_button(rng_), hold_time());
    }
    case Pict:
      near(rng_, button(Button::Pict), x, y);
      // The second draw applies to the other half alone: 50 in 100 are button 1, 45 are button 2
      // and 5 are both.
      return click(x, y, rng_.chance(50) ? 1 : rng_.chance(90) ? 2 : 3, hold_time());
    case WidthButton:
    case HightButton: {
      // The size wanders towards a goal of its own, which moves now and
      // then, so that small pictures get their turn too.
      if (target_w_ == 0 || rng_.chance(4)) {
        // 0 means that no goal has been set yet. Both sizes get new goals together.
        target_w_ = rng_.between(8, 50);
        target_h_ = rng_.between(8, 50);
      }
      // The two cases share this code, so the draw here, not the case, decides between width and
      // height.
      const bool width = rng_.chance(50);
      const int size = width ? w : h, target = width ? target_w_ : target_h_;
      near(rng_, button(width ? Button::Width : Button::Hight), x, y);
      int b = rng_.chance(50) ? 1 : 2;
      // Button 1 is chosen when the picture is larger than its goal, 2 when it is smaller.
      // Together with the even draw before, 90 in 100 go towards the goal, until the next line
      // turns a few into both buttons.
      if (size != target && rng_.chance(80)) b = size > target ? 1 : 2;
      if (rng_.chance(5)) b = 3;
      return click(x, y, b, hold_time());
    }
    case LoadButton:
    case SaveButton:
      // As with the sizes, either case leads to an even draw between the two buttons.
      near(rng_, button(rng_.chance(50) ? Button::Load : Button::Save), x, y);
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    case Shift: {
      const layout::Point arrows[] = {l.shift_up_pos, l.shift_down_pos, l.shift_left_pos,
                                      l.shift_right_pos};
      const layout::Point a = arrows[rng_.below(4)];
      // The arrow's position is its top-left corner; the box is 18 pixels wide and 17 high.
      near(rng_, {a.x, a.y, a.x + 17, a.y + 16}, x, y);
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    }
    case Transform:
    case ColourTool:
    case CircleTool:
    case DeleteTool:
    case AnimTool:
    case Hover: {
      int n = 0;
      // The six cases above differ in name alone: together they set how often a tool box is
      // visited, and this draw chooses which one. Boxes 1 to 6 share a weight of 6 in 15, the last
      // choice covers every tool.
      switch (rng_.weighted({6, 2, 2, 1, 2, 2})) {
        case 0:
          n = rng_.between(1, 6);
          break;
        case 1:
          n = 7;
          break;
        case 2:
          n = 8;
          break;
        case 3:
          n = 9;
          break;
        case 4:
          n = 10;
          break;
        default:
          n = rng_.between(1, layout::ToolCount);
          break;
      }
      near(rng_, layout::tool_box(l, n), x, y);
      if (rng_.chance(25)) {
        // Rest on the box until its hint shows, then move on.
        move(x, y);
        wait(gap_time() + 0.05);
        // Four rests in ten end in a click; the others leave the pointer where it is.
        if (rng_.chance(40)) return click(x, y, mouse_button(rng_), hold_time());
        return;
      }
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    }
    case Spin:
      near(rng_, SpinButtons[rng_.below(2)], x, y);
      // Held for 0.05 to about 1.55 seconds, evenly spread, where hold_time() would mostly give
      // short presses.
      return click(x, y, rng_.chance(90) ? 1 : 3, 0.05 + rng_.below(1500) / 1000.0);
    case Angle:
      near(rng_, AngleButtons[rng_.below(2)], x, y);
      return click(x, y, 1, hold_time());
    case Apply:
      near(rng_, ApplyButton, x, y);
      return click(x, y, 1, hold_time());
    case Accept:
      near(rng_, AcceptButton, x, y);
      return click(x, y, 1, hold_time());
    case Anywhere:
      return click(rng_.below(640), rng_.below(480), mouse_button(rng_), hold_time());
    case Roam:
      move(rng_.below(640), rng_.below(480));
      return wait(gap_time());
    case Both:
      move(rng_.below(640), rng_.below(480));
      buttons(rng_.chance(50) ? 1 : 2);
      wait(hold_time());
      // The second button joins the first while that is held. Half the time both are then let go
      // at once, otherwise one stays down a little longer, before the final release.
      buttons(3);
      wait(hold_time());
      buttons(rng_.chance(50) ? 0 : rng_.between(1, 2));
      wait(hold_time());
      buttons(0);
      return wait(gap_time());
    case Key:
      random_key();
      return wait(gap_time());
    case Undo:
      // Mostly undo, sometimes several steps, and redo what was undone.
      for (int n = rng_.chance(70) ? 1 : rng_.between(2, 4); n > 0; --n) {
        // Drawn anew at each step, so a run of several can mix undo and redo.
        key(rng_.chance(65) ? "CTRL+Z" : "CTRL+Y");
        if (rng_.chance(50)) wait(rng_.below(100) / 1000.0);
      }
      return wait(gap_time());
    case Pause:
      // 0 to 1024 ticks, both included, so up to one full second; a draw of 0 writes no wait at
      // all.
      return wait(rng_.below(1025) / 1024.0);
    case EditorKey: {
      // A key of the editor screen's table (also the window's own).
      const auto keys = app::key_commands();
      // The size of the table is asked for at run time, so keys added to it are tried without a
      // change here.
      key(platform::script_key_word(
          keys[static_cast<std::size_t>(rng_.below(static_cast<int>(keys.size())))].key));
      return wait(gap_time());
    }
  }
}

void Generator::colour_mode_gesture(const Editor& ed) {
  // The same limits by which classify() knows this mode, one pixel inside the editor's grid on
  // each side.
  const Box grid{1, 1, 6 * ed.store.picture_width - 2, 6 * ed.store.picture_height - 2};
  int x = 0, y = 0;
  pick(rng_, grid, x, y);
  switch (rng_.weighted({10, 2, 3, 1, 1})) {
    case 0:
      return click(x, y, 1, hold_time());
    case 1:
      return click(x, y, 2, hold_time());
    case 2:
      // May aim beyond the limits that hold the pointer in this mode.
      move(rng_.below(640), rng_.below(480));
      return wait(gap_time());
    case 3:
      return click(x, y, 3, hold_time());
    default:
      random_key();
      return wait(gap_time());
  }
}

void Generator::circle_gesture() {
  int x = 0, y = 0;
  switch (rng_.weighted({16, 3, 2, 2, 3, 1})) {
    case 0:
      near(rng_, CircleControls[rng_.below(8)], x, y);
      // Three presses in ten last from 0.1 to 1.6 seconds instead of the usual hold.
      return click(x, y, 1, rng_.chance(70) ? hold_time() : 0.1 + rng_.below(1500) / 1000.0);
    case 1:
      near(rng_, CircleFill, x, y);
      return click(x, y, 1, hold_time());
    case 2:
      near(rng_, CircleOk, x, y);
      return click(x, y, 1, hold_time());
    case 3:
      pick(rng_, CircleDialog, x, y);
      return click(x, y, 2, hold_time());
    case 4:
      pick(rng_, CircleDialog, x, y);
      return click(x, y, rng_.chance(50) ? 1 : 3, hold_time());
    default:
      random_key();
      return wait(gap_time());
  }
}

void Generator::sequence_gesture(bool playing) {
  int x = 0, y = 0;
  if (playing) {
    // Eight gestures in twelve are the space key; the rest are stray input or just waiting.
    switch (rng_.weighted({8, 1, 1, 2})) {
      case 0:
        key("SPACE");
        return wait(gap_time());
      case 1:
        random_key();
        return wait(gap_time());
      case 2:
        return click(rng_.below(640), rng_.below(480), mouse_button(rng_), hold_time());
      default:
        return wait(rng_.below(1025) / 1024.0);
    }
  }
  switch (rng_.weighted({10, 4, 3, 3, 2, 2, 1, 2})) {
    case 0: {
      const int p = rng_.below(12);
      // Two rows of six pictures, 60 pixels apart: p = 8 is column 2 of the lower row, x 260 to
      // 310 and y 86 to 136.
      near(rng_, {140 + 60 * (p % 6), p < 6 ? 20 : 86, 190 + 60 * (p % 6), p < 6 ? 70 : 136}, x, y);
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    }
    case 1:
      near(rng_, SequenceButtons[rng_.chance(50) ? Minus : Plus], x, y);
      return click(x, y, 1, hold_time());
    case 2:
      near(rng_, SequenceButtons[Back], x, y);
      return click(x, y, 1, hold_time());
    case 3:
      near(rng_, SequenceButtons[Go], x, y);
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    case 4:
      near(rng_, SequenceButtons[Exit], x, y);
      return click(x, y, rng_.chance(90) ? 1 : mouse_button(rng_), hold_time());
    case 5:
      return click(rng_.below(640), rng_.below(480), mouse_button(rng_), hold_time());
    case 6:
      key(rng_.chance(50) ? "SPACE" : "ESC");
      return wait(gap_time());
    default:
      // The kept sequence back, drawn entry by entry.
      key(rng_.chance(80) ? "L" : "l");
      // The extra 1.5 seconds leave time for the drawing before the next gesture.
      return wait(gap_time() + 1.5);
  }
}

void Generator::chooser_gesture() {
  switch (rng_.weighted({12, 3, 1, 1, 1})) {
    case 0:
      // Up to four inputs follow one another without a wait between them.
      for (int n = rng_.between(1, 4); n > 0; --n) {
        // One in five turns the wheel. Setting the lowest bit makes -2 into -1, 0 into 1 and 2
        // into 3, so the steps are -3, -1, 1 or 3.
        if (rng_.chance(20))
          out_ += "wheel " + std::to_string(rng_.between(-3, 3) | 1) + "\n";  // odd, never 0
        else
          key(ChooserKeys[rng_.below(10)]);
      }
      return wait(gap_time());
    case 1:
      key("ENTER");
      return wait(gap_time());
    case 2:
      key("ESC");
      return wait(gap_time());
    case 3:
      random_key();
      return wait(gap_time());
    default:
      return click(rng_.below(640), rng_.below(480), mouse_button(rng_), hold_time());
  }
}

void Generator::question_gesture() {
  // N is favoured a little over J, and stray keys, which may themselves be J or N, come most
  // often.
  switch (rng_.weighted({2, 3, 4, 1})) {
    case 0:
      key(rng_.chance(50) ? "J" : "j");
      return wait(gap_time());
    case 1:
      key(rng_.chance(50) ? "N" : "n");
      return wait(gap_time());
    case 2:
      random_key();
      return wait(gap_time());
    default:
      return click(rng_.below(640), rng_.below(480), mouse_button(rng_), hold_time());
  }
}

void Generator::text_gesture() {
  // This view is also the fallback of classify(), so stray keys outweigh typed names by two to
  // one.
  switch (rng_.weighted({4, 8, 1, 1})) {
    case 0:
      type_name();
      return wait(gap_time());
    case 1:
      random_key();
      return wait(gap_time());
    case 2:
      return wait(rng_.below(1025) / 1024.0);
    default:
      return click(rng_.below(640), rng_.below(480), mouse_button(rng_), hold_time());
  }
}

void Generator::move(int x, int y) {
  // Never onto END with a button pressed.
  if (buttons_ != 0 && EndButton.holds(x, y)) y = EndButton.y2 + 1;
  // Keeps the corrected position, since buttons() tests it before a press.
  x_ = x;
  y_ = y;
  out_ += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
  ++events_;
}

void Generator::buttons(int b) {
  // Never a press on END.
  if (b != 0 && EndButton.holds(x_, y_)) return;
  // Not reached when a press was dropped, so move() still knows that no button is down. A release
  // passes the test above wherever the pointer is.
  buttons_ = b;
  out_ += "buttons " + std::to_string(b) + "\n";
  ++events_;
}

// Goes through move() and buttons() and so keeps their rules: on END the press is left out, and a
// move, the waits and a harmless release remain.
void Generator::click(int x, int y, int b, double hold_s) {
  move(x, y);
  buttons(b);
  wait(hold_s);
  buttons(0);
  wait(gap_time());
}

void Generator::key(const std::string& name) {
  out_ += "key " + name + "\n";
  ++events_;
}

void Generator::wait(double seconds) {
  // Rounds to the nearest tick: 0.3 seconds is 307.2 ticks, becomes 307 and is written as
  // 0.2998046875. A 1024th has ten decimals, so the ten printed here lose nothing.
  const long ticks = static_cast<long>(seconds * 1024 + 0.5);
  // Less than half a tick leaves no line in the script.
  if (ticks <= 0) return;
  char line[40];
  std::snprintf(line, sizeof line, "wait %.10f\n", static_cast<double>(ticks) / 1024.0);
  out_ += line;
}

void Generator::type_name() {
  if (rng_.chance(40)) {
    const std::string name = KnownNames[rng_.below(static_cast<int>(std::size(KnownNames)))];
    // The step is made inside the loop, by the length of the character just taken.
    for (std::size_t i = 0; i < name.size();) {
      // One character: a byte, or a UTF-8 sequence.
      std::size_t n = 1;
      while (i + n < name.size() && (static_cast<unsigned char>(name[i + n]) & 0xC0) == 0x80) ++n;
      // Bytes of the form 10xxxxxx continue a character, so an umlaut of two bytes goes out as one
      // key.
      std::string k = name.substr(i, n);
      i += n;
      if (k == " ") k = "SPACE";
      // One small letter in five becomes a capital, so that known names also come in mixed case.
      // Umlauts and "SPACE" are longer than one byte and stay as they are.
      if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z' && rng_.chance(20))
        k[0] = static_cast<char>(k[0] - 'a' + 'A');
      key(k);
      if (rng_.chance(50)) wait(rng_.below(80) / 1000.0);
    }
  } else {
    // The short lengths are 0 to 4, so an empty name is entered now and then; the long ones are 5
    // to 12.
    const int length = rng_.chance(60) ? rng_.below(5) : rng_.between(5, 12);
    for (int i = 0; i < length; ++i) {
      key(NameKeys[rng_.below(static_cast<int>(std::size(NameKeys)))]);
      if (rng_.chance(50)) wait(rng_.below(80) / 1000.0);
      // Takes back about one character in twenty while typing, so the name can end up shorter than
      // length.
      if (rng_.chance(5)) key("BACKSPACE");
    }
  }
  key(rng_.chance(95) ? "ENTER" : "ESC");
}

void Generator::random_key() {
  // 60 in 100 are named keys, 25 small letters, 10 capitals and 5 digits.
  const int r = rng_.below(100);
  if (r < 60) return key(NamedKeys[rng_.below(static_cast<int>(std::size(NamedKeys)))]);
  if (r < 85) return key(std::string(1, static_cast<char>('a' + rng_.below(26))));
  if (r < 95) return key(std::string(1, static_cast<char>('A' + rng_.below(26))));
  key(std::string(1, static_cast<char>('0' + rng_.below(10))));
}

double Generator::hold_time() {
  // The first draw chooses the band, the second the time in it: 70 in 100 last 0.02 to 0.149
  // seconds, 20 last up to 0.599 and 10 up to 1.499.
  const int r = rng_.below(100);
  if (r < 70) return 0.02 + rng_.below(130) / 1000.0;
  if (r < 90) return 0.15 + rng_.below(450) / 1000.0;
  return 0.6 + rng_.below(900) / 1000.0;
}

double Generator::gap_time() {
  const int r = rng_.below(100);
  // Half the gaps are below 0.05 seconds and may be 0; wait() then writes nothing and the next
  // event follows at the same moment.
  if (r < 50) return rng_.below(50) / 1000.0;
  if (r < 85) return 0.05 + rng_.below(250) / 1000.0;
  return 0.3 + rng_.below(700) / 1000.0;
}

}  // namespace monkey
