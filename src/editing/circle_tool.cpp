// editing/circle_tool.cpp: the circle and ellipse dialog of tool box 8.
//
// The dialog right of the grid sets radius, aspect, centre and fill; the
// circle is drawn, clipped, in a preview of the picture's size at (260, 340).
// Each pass of the loop flashes the current picture in the preview, erases
// the outline, waits 0.01 s, reads the pointer, applies a control and draws
// the circle again. OK draws the circle once more onto the preview over a
// black ground and copies its non-black pixels into grid and thumbnail.
#include "editing/circle_tool.h"

#include <cmath>
#include <string>

#include "devices/mouse.h"
#include "editing/editor.h"
#include "editing/grid_editor.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "widgets/pointer.h"

namespace editing {

namespace {

constexpr int CirclePreviewX = CirclePreview.x;
constexpr int CirclePreviewY = CirclePreview.y;
constexpr int ClipBorderColour = frame::LightMagenta;
constexpr int MinRadius = 2;
constexpr int MaxRadius = 45;
constexpr float AspectStep = 0.05f;
constexpr float MinAspect = 0.1f;
constexpr float MaxAspect = 2.0f;
constexpr double PassPause_s = 0.01;
constexpr double ControlPause_s = 0.1;
constexpr int DiscardedKeys = 50;

using widgets::LeftButton;
using widgets::RightButton;

// A real value stored into an integer: to the nearest, halves to even.
int to_int(double v) { return static_cast<int>(std::nearbyint(v)); }

struct Dialog {
  Editor& ed;
  int w, h;
  CircleSettings c;
  bool ok = false;

  void clip_to_preview() {
    frame::set_clip(ed.screen, CirclePreviewX, CirclePreviewY, CirclePreviewX + w - 1,
                    CirclePreviewY + h - 1, ClipBorderColour);
  }
  void outline(int colour) {
    frame::draw_circle(ed.screen, c.x, c.y, c.radius, colour, static_cast<double>(c.aspect));
  }
  void clear_preview() {
    frame::fill_box(ed.screen, CirclePreviewX, CirclePreviewY, CirclePreviewX + w,
                    CirclePreviewY + h, frame::Black);
  }
  void fill_from(int x, int y) {
    const int colour = ed.store.current_colour;
    frame::flood_fill(ed.screen, x, y, colour, colour);
  }
};

void draw_dialog(Dialog& d) {
  Editor& ed = d.ed;
  frame::Screen& s = ed.screen;
  for (const CircleLabel& l : CircleLabels) {
    frame::locate(s, l.row, l.column);
    if (l.colour != KeepColour) frame::set_text_colour(s, l.colour);
    frame::print_text(s, ui_text(ed, l.text));
  }
  frame::set_text_colour(s, frame::White);

  d.c = initial_circle(d.w, d.h);

  layout::draw_frame(ed, CirclePreviewX - 1, CirclePreviewY - 1, CirclePreviewX + d.w,
                     CirclePreviewY + d.h);
  constexpr int In = CircleFrameInset;
  for (const CircleControlArea& c : CircleControls) {
    if (!c.framed) continue;
    const layout::Rect& a = c.area;
    layout::draw_frame(ed, a.x1 + In, a.y1 + In, a.x2 - In, a.y2 - In);
    if (c.sign)
      frame::draw_path(
          s, layout::move_to(a.x1 + In + CircleSignInFrame.x, a.y1 + In + CircleSignInFrame.y) +
                 c.sign);
  }
  const layout::Rect& f = CircleDialogFrame;
  layout::draw_frame(ed, f.x1, f.y1, f.x2, f.y2);
  for (const CircleControlArea& c : CircleControls)
    if (c.arrow != layout::Arrow::None)
      frame::draw_path(
          s, layout::move_to(c.area.x1, c.area.y1) + layout::arrow_shape(ed.layout, c.arrow));
}

// Step A: flash the current picture in the preview, erase the outline, wait.
void erase_and_flash(Dialog& d) {
  Editor& ed = d.ed;
  const pictures::PictureStore& st = ed.store;
  const std::span<const std::int16_t> picture = st.slot(st.current_slot);
  devices::mouse_hide(ed);
  d.clip_to_preview();
  frame::put_picture(ed.screen, CirclePreviewX, CirclePreviewY, picture, frame::PutAction::Xor);
  frame::wait_retrace(ed);
  frame::put_picture(ed.screen, CirclePreviewX, CirclePreviewY, picture, frame::PutAction::Xor);
  frame::wait_retrace(ed);
  d.outline(frame::Black);
  frame::reset_clip(ed.screen);
  devices::mouse_show(ed);
  frame::pause_for(ed, PassPause_s);
}

// Step B's redraw: the outline, and in fill mode the disc, filled from the
// centre and from four seeds around it so that a disc whose centre lies
// outside the preview still shows filled.
void draw_preview_circle(Dialog& d) {
  Editor& ed = d.ed;
  devices::mouse_hide(ed);
  d.clip_to_preview();
  d.outline(ed.store.current_colour);
  if (d.c.fill == 1) {
    d.clear_preview();
    d.outline(ed.store.current_colour);
    const double half = d.c.radius / 2.0;
    d.fill_from(d.c.x, d.c.y);
    d.fill_from(to_int(d.c.x + half - 1), d.c.y);
    d.fill_from(to_int(d.c.x - half - 1), d.c.y);
    d.fill_from(d.c.x, to_int(d.c.y - half - 1));
    d.fill_from(d.c.x, to_int(d.c.y + half - 1));
  }
  frame::reset_clip(ed.screen);
  devices::mouse_show(ed);
}

void toggle_fill(Dialog& d) {
  Editor& ed = d.ed;
  d.c.fill = 1 - d.c.fill;
  // Into the gap between FILL and OK, so that a held button does not toggle again.
  devices::mouse_move_to(ed, CircleFillGap.x, CircleFillGap.y);
  if (d.c.fill == 0) {
    devices::mouse_hide(ed);
    d.clip_to_preview();
    d.clear_preview();
    d.outline(ed.store.current_colour);
    frame::reset_clip(ed.screen);
    devices::mouse_show(ed);
  }
}

void apply_control(Dialog& d, CircleControl control) {
  switch (control) {
    case CircleControl::None:
      return;
    case CircleControl::Fill:
      toggle_fill(d);
      return;
    case CircleControl::Ok:
      d.ok = true;
      return;
    default:
      step_circle(d.c, control, d.w, d.h);
      frame::pause_for(d.ed, ControlPause_s);
      return;
  }
}

// OK: the circle over a black preview, then its non-black pixels into grid
// and thumbnail. Fill mode fills from the centre only.
void commit(Dialog& d) {
  Editor& ed = d.ed;
  pictures::PictureStore& st = ed.store;
  devices::mouse_hide(ed);
  d.clip_to_preview();
  d.clear_preview();
  d.outline(st.current_colour);
  if (d.c.fill == 1) d.fill_from(d.c.x, d.c.y);
  frame::reset_clip(ed.screen);
  const int x0 = st.slot_x[st.current_slot];
  const int y0 = st.slot_y[st.current_slot];
  for (int row = 0; row < d.h; ++row) {
    for (int col = 0; col < d.w; ++col) {
      const int colour = frame::read_pixel(ed.screen, CirclePreviewX + col, CirclePreviewY + row);
      if (colour == frame::Black) continue;
      pictures::fill_grid_box(ed, col, row, colour);
      frame::plot(ed.screen, x0 + col, y0 + row, colour);
    }
  }
  pictures::capture_current_picture(ed);
  devices::mouse_show(ed);
}

void close_dialog(Editor& ed) {
  // The preview's frame at the largest picture, and the dialog's frame.
  constexpr int Before = CirclePreviewClearBefore, After = CirclePreviewClearAfter;
  frame::fill_box(ed.screen, CirclePreviewX - Before, CirclePreviewY - Before,
                  CirclePreviewX + pictures::MaxPictureSize + After,
                  CirclePreviewY + pictures::MaxPictureSize + After, frame::Black);
  widgets::release_pointer(ed);
  devices::mouse_move_to(ed, widgets::ScreenMiddle.x, widgets::ScreenMiddle.y);
  const layout::Rect& dialog = CircleDialogClearing;
  frame::fill_box(ed.screen, dialog.x1, dialog.y1, dialog.x2, dialog.y2, frame::Black);
  for (int i = 0; i < DiscardedKeys; ++i) frame::read_key(ed);
}

}  // namespace

CircleSettings initial_circle(int w, int h) {
  CircleSettings c;
  c.x = to_int(w / 2.0 + CirclePreviewX);
  c.y = to_int(h / 2.0 + CirclePreviewY);
  c.radius = static_cast<int>(std::floor(w / 4.0 + h / 16.0));
  c.aspect = 1.0f;
  c.fill = 0;
  return c;
}

CircleControl circle_control_at(int x, int y) {
  for (const CircleControlArea& band : CircleControls) {
    if (y < band.area.y1 || y > band.area.y2) continue;
    for (const CircleControlArea& c : CircleControls)
      if (c.area.y1 == band.area.y1 && c.area.y2 == band.area.y2 && c.area.x1 <= x &&
          x <= c.area.x2)
        return c.control;
    return CircleControl::None;
  }
  return CircleControl::None;
}

void step_circle(CircleSettings& c, CircleControl control, int w, int h) {
  switch (control) {
    case CircleControl::RadiusMinus:
      if (c.radius > MinRadius) --c.radius;
      break;
    case CircleControl::RadiusPlus:
      if (c.radius < MaxRadius) ++c.radius;
      break;
    case CircleControl::AspectMinus:
      if (c.aspect > MinAspect) c.aspect = static_cast<float>(c.aspect - AspectStep);
      break;
    case CircleControl::AspectPlus:
      if (!(c.aspect >= MaxAspect)) c.aspect = static_cast<float>(c.aspect + AspectStep);
      break;
    // The centre may move until the circle just leaves the preview.
    case CircleControl::Up:
      if (c.y + c.radius > CirclePreviewY) --c.y;
      break;
    case CircleControl::Down:
      if (c.y < CirclePreviewY + h + c.radius) ++c.y;
      break;
    case CircleControl::Left:
      if (c.x + c.radius > CirclePreviewX) --c.x;
      break;
    case CircleControl::Right:
      if (c.x < CirclePreviewX + w + c.radius) ++c.x;
      break;
    default:
      break;
  }
}

void circle_tool(Editor& ed) {
  Dialog d{ed, ed.store.picture_width, ed.store.picture_height, {}};
  devices::mouse_hide(ed);
  draw_dialog(d);
  widgets::confine_pointer(ed, CirclePointerRange);
  devices::mouse_move_to(ed, CirclePointerStart.x, CirclePointerStart.y);
  devices::mouse_show(ed);
  for (;;) {
    if (d.ok) {
      commit(d);
      break;
    }
    erase_and_flash(d);
    devices::mouse_state(ed);
    const int buttons = ed.pointer.mouse_buttons;
    if (buttons == LeftButton) {
      apply_control(d, circle_control_at(ed.pointer.mouse_x, ed.pointer.mouse_y));
    } else if (buttons == RightButton) {
      frame::reset_clip(ed.screen);
      pictures::capture_current_picture(ed);
      break;
    }
    draw_preview_circle(d);
  }
  close_dialog(ed);
}

}  // namespace editing
