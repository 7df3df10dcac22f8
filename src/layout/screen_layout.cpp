// layout/screen_layout.cpp: the static picture of the editor screen.
//
// The set-up draws the screen once with its start values and loads the
// constant art; the redraw paints it again from the picture store, keeping
// size, slot and colour. Only the grid, the shift arrows and the tool panel
// depend on the picture size; everything else has fixed coordinates.
#include "layout/screen_layout.h"

#include <string>

#include "devices/bitmap_text.h"
#include "devices/mouse.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/art.h"
#include "layout/controls.h"
#include "layout/editor.h"
#include "pictures/grid.h"
#include "pictures/picture_store.h"

namespace layout {

namespace {

using frame::draw_box;
using frame::draw_outlines;
using frame::fill_box;

// A number field of the status bar: its edges, the word drawn from the
// strokes of a button's label, and the number printed beside it.
struct NumberField {
  Rect box;
  Point word;  // pen start of the word
  int label;   // button whose label supplies the strokes
  int pictures::PictureStore::*value;
  int column;
};

constexpr NumberField NumberFields[] = {
    {WidthField, WidthWord, 4, &pictures::PictureStore::picture_width, WidthColumn},
    {HeightField, HeightWord, 5, &pictures::PictureStore::picture_height, HeightColumn},
    {SlotField, SlotWord, 3, &pictures::PictureStore::current_slot, SlotColumn},
};

// A label's strokes without its pen move and colour: what follows its
// first colour command and that command's digits.
std::string label_strokes(const std::string& label) {
  // For "c14u3r2" the c stands at 0, the first character after it that is no digit is the u at 3,
  // and the result is "u3r2". The label must go on after its colour: an empty string, or one that
  // ends with the digits, makes substr throw std::out_of_range.
  const std::size_t colour = label.find('c');
  return label.substr(label.find_first_not_of("0123456789", colour + 1));
}

// Sets no text colour of its own; both screen routines call draw_status_bar first, which sets
// white.
void draw_slot_numbers(Editor& ed) {
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    frame::locate(ed.screen, slot_number_row(k), slot_number_column(k));
    frame::print_text(ed.screen, std::to_string(k));
  }
}

void draw_grid_lines(Editor& ed) {
  const int w = ed.store.picture_width, h = ed.store.picture_height;
  constexpr int P = pictures::BoxPitch;
  // Both ends are included, so a picture 50 boxes wide gets 51 vertical lines, the last one
  // closing the right edge at 50 * P.
  for (int x = 0; x <= P * w; x += P) frame::draw_line(ed.screen, x, 0, x, P * h, frame::DarkGrey);
  for (int y = 0; y <= P * h; y += P) frame::draw_line(ed.screen, 0, y, P * w, y, frame::DarkGrey);
}

void draw_arrow(Editor& ed, const std::string& shape, Point at) {
  frame::draw_path(ed.screen, move_to(at.x, at.y) + shape);
}

// The pen starts of the shift arrows for the current picture size.
void compute_shift_arrows(Editor& ed) {
  // The result is kept in the layout because place_shift_arrows needs the old positions to erase
  // the arrows after the size has changed. Calling this before that erasing would lose them.
  const int w = ed.store.picture_width, h = ed.store.picture_height;
  Layout& l = ed.layout;
  l.shift_up_pos = shift_arrow_pen(w, h, Arrow::Up);
  l.shift_down_pos = shift_arrow_pen(w, h, Arrow::Down);
  l.shift_left_pos = shift_arrow_pen(w, h, Arrow::Left);
  l.shift_right_pos = shift_arrow_pen(w, h, Arrow::Right);
}

void draw_shift_arrows(Editor& ed) {
  const Layout& l = ed.layout;
  draw_arrow(ed, l.arrow_up, l.shift_up_pos);
  draw_arrow(ed, l.arrow_down, l.shift_down_pos);
  draw_arrow(ed, l.arrow_left, l.shift_left_pos);
  draw_arrow(ed, l.arrow_right, l.shift_right_pos);
}

// The title box of the rotation panel with its climbing word, and the
// shadowed credit label below it.
void draw_rotation_title(Editor& ed) {
  frame::Screen& s = ed.screen;
  const Rect& t = RotationTitle;
  draw_frame(ed, t.x1, t.y1, t.x2, t.y2);
  // The fill runs from a seed just inside the corner until it meets FrameColours[0], the innermost
  // outline, so the frame has to be closed before it starts.
  frame::flood_fill(s, t.x1 + FillSeedInset, t.y1 + FillSeedInset, frame::Red, FrameColours[0]);
  const std::string title = ui_text(ed, texts::Text::RotateTitle);
  // Each character is drawn by itself, one glyph width further right and TitleClimbStep pixels
  // higher than the one before: the third stands 2 * GlyphWidth right of TitleStart and two steps
  // above it.
  for (int i = 0; i < static_cast<int>(title.size()); ++i)
    devices::draw_text(s, title.substr(i, 1), TitleStart.x + devices::GlyphWidth * i,
                       TitleStart.y - TitleClimbStep * i, frame::Yellow, 1);
  const char* credit = ui_text(ed, texts::Text::CreditLabel);
  // The dark copy, a pixel right and down, goes first; drawn second it would cover parts of the
  // light text.
  devices::draw_text(s, credit, CreditText.x + 1, CreditText.y + 1, frame::DarkGrey, 1);
  devices::draw_text(s, credit, CreditText.x, CreditText.y, frame::LightGrey, 1);
}

// Digits with one leading blank, and one more for a single digit.
std::string angle_text(int angle) {
  // 5 gives two blanks and the digit, 45 gives " 45" and 360 gives " 360". Angles below 100 thus
  // take three characters and larger ones four.
  const std::string digits = std::to_string(angle);
  return (digits.size() == 1 ? "  " : " ") + digits;
}

}  // namespace

const std::string& arrow_shape(const Layout& l, Arrow a) {
  switch (a) {
    case Arrow::Up:
      return l.arrow_up;
    case Arrow::Down:
      return l.arrow_down;
    case Arrow::Left:
      return l.arrow_left;
    case Arrow::Right:
      return l.arrow_right;
    case Arrow::None:
      break;
  }
  // Static, because the caller gets a reference that has to outlive this call.
  static const std::string none;
  return none;
}

namespace {

// The red button with "OK" whose inside is the area.
void draw_ok_button(Editor& ed, const Rect& a) {
  draw_frame(ed, a.x1 - 1, a.y1 - 1, a.x2 + 1, a.y2 + 1);
  fill_box(ed.screen, a.x1, a.y1, a.x2, a.y2, frame::Red);
  devices::draw_text(ed.screen, ui_text(ed, texts::Text::Ok), a.x1, a.y1 + OkTextDy, frame::Yellow,
                     1);
}

void draw_rotation_controls(Editor& ed) {
  // The table is walked once for each kind of drawing, which fixes the order on the screen:
  // arrows, then frames, then OK buttons. The arrow shapes must have been set up by then.
  for (const Control& c : RotationPanel)
    if (c.arrow != Arrow::None) draw_arrow(ed, arrow_shape(ed.layout, c.arrow), c.pen);
  for (const Control& c : RotationPanel)
    if (c.look == Look::Frame) draw_frame(ed, c.area.x1, c.area.y1, c.area.x2, c.area.y2);
  draw_frame(ed, AngleField.x1, AngleField.y1, AngleField.x2, AngleField.y2);
  // The apply button's frame overlaps the lower edge of the angle field's.
  for (const Control& c : RotationPanel)
    if (c.look == Look::OkButton) draw_ok_button(ed, c.area);
  draw_ok_button(ed, AcceptBoard.area);
  devices::draw_text(ed.screen, angle_text(ed.layout.rotation_angle), AngleText.x, AngleText.y,
                     frame::Yellow, 1);
}

void load_constant_art(Editor& ed) {
  Layout& l = ed.layout;
  l.sprite_exit = picture_from_rows(SpriteExitRows, SpriteWidth, SpriteHeight);
  l.sprite_go = picture_from_rows(SpriteGoRows, SpriteWidth, SpriteHeight);
  l.sprite_back = picture_from_rows(SpriteBackRows, SpriteWidth, SpriteHeight);
  l.sprite_minus_plus = picture_from_rows(SpriteMinusPlusRows, SpriteWidth, SpriteHeight);
  // The table counts from 0 and the store's slots from 1, so slot 1 takes SlotPositions[0].
  for (int s = 1; s <= pictures::SlotCount; ++s) {
    ed.store.slot_x[s] = SlotPositions[s - 1][0];
    ed.store.slot_y[s] = SlotPositions[s - 1][1];
  }
}

void set_up_shapes(Editor& ed) {
  Layout& l = ed.layout;
  const std::string shape = ButtonShape;
  l.button_path[1] = shape;
  // Button 1 keeps ButtonShape whole. For the others the first ButtonShapePrefix characters give
  // way to a move to the button's own corner, so that count must be adjusted whenever the opening
  // of ButtonShape changes in length.
  for (int k = 2; k <= ButtonCount; ++k)
    l.button_path[k] =
        move_to(button_area(k).x1, button_area(k).y1) + shape.substr(ButtonShapePrefix);
  l.arrow_up = ArrowUp;
  l.arrow_down = ArrowDown;
  l.arrow_left = ArrowLeft;
  l.arrow_right = ArrowRight;
}

}  // namespace

// The first colour lies on the given edges and each further one a pixel outside the last, so the
// frame reaches beyond the box passed in.
void draw_frame(Editor& ed, int x1, int y1, int x2, int y2) {
  draw_outlines(ed.screen, {x1, y1, x2, y2}, FrameColours);
}

void clear_status_bar(Editor& ed) {
  fill_box(ed.screen, StatusBar.x1, StatusBar.y1, StatusBar.x2, StatusBar.y2, frame::Black);
}

bool ask_on_status_bar(Editor& ed, texts::Text question, int column) {
  return widgets::ask_yes_no(ed, ed.settings.language, ui_text(ed, question),
                             {StatusBar, StatusRow, column});
}

void draw_status_bar(Editor& ed) {
  frame::Screen& s = ed.screen;
  clear_status_bar(ed);
  draw_outlines(s, PaletteOutline, FrameColours);
  frame::set_text_colour(s, frame::White);
  for (int k = 0; k < frame::ColourCount; ++k) {
    const Rect b = palette_box(k);
    fill_box(s, b.x1, b.y1, b.x2, b.y2, k);
  }
  draw_outlines(s, grown(ColourField, 1), ColourFieldColours);
  fill_box(s, ColourField.x1, ColourField.y1, ColourField.x2, ColourField.y2,
           ed.store.current_colour);
  for (const NumberField& f : NumberFields) {
    const Rect& b = f.box;
    const Rect field = grown(b, -1);
    fill_box(s, b.x1, b.y1, b.x2, b.y2, PanelColour);
    fill_box(s, field.x1, field.y1, field.x2, field.y2, NumberFieldColour);
    // The frame's outlines but the outermost, the last of them on the
    // field's edge.
    draw_outlines(s, grown(field, 1 - FrameReach), std::span(FrameColours).first(FrameReach));
    // The word is the button label's strokes, moved and recoloured. label_strokes returns no
    // leading digit, which matters here: one would run into the colour number just before it.
    frame::draw_path(s, move_to(f.word.x, f.word.y) + "c" + std::to_string(NumberWordColour) +
                            label_strokes(ed.layout.button_label[f.label]));
    frame::locate(s, StatusRow, f.column);
    frame::print_using(s, ed.store.*f.value);
  }
}

void draw_buttons(Editor& ed) {
  frame::Screen& s = ed.screen;
  const Rect inside = grown(ButtonColumnOutline, -1);
  fill_box(s, inside.x1, inside.y1, inside.x2, inside.y2, PanelColour);
  draw_outlines(s, ButtonColumnOutline, FrameColours);
  // All shapes come before all labels, so no button shape can paint over a label.
  for (int k = 1; k <= ButtonCount; ++k) frame::draw_path(s, ed.layout.button_path[k]);
  for (int k = 1; k <= ButtonCount; ++k) frame::draw_path(s, ed.layout.button_label[k]);
}

void draw_rotation_panel(Editor& ed) {
  draw_rotation_title(ed);
  draw_rotation_controls(ed);
}

void draw_button_column(Editor& ed) {
  draw_buttons(ed);
  compute_shift_arrows(ed);
  draw_shift_arrows(ed);
  const Point corner = grid_corner(ed.store.picture_width, ed.store.picture_height);
  devices::mouse_move_to(ed, corner.x, corner.y);
}

// Places the panel from the picture's height alone and stores the icon anchors that
// draw_tool_icons reads, so after a change of height this must run before the icons are drawn.
void draw_tool_panel(Editor& ed) {
  frame::Screen& s = ed.screen;
  const int grid_bottom = pictures::BoxPitch * ed.store.picture_height;
  const Rect outline = tool_panel_outline(grid_bottom);
  draw_box(s, outline.x1, outline.y1, outline.x2, outline.y2, FrameColours[0]);
  // The fill stops at FrameColours[0], so remains of an earlier panel in that colour could cut it
  // short; place_shift_arrows and redraw_editor_screen clear the area before they call this.
  frame::flood_fill(s, outline.x1 + FillSeedInset, outline.y1 + FillSeedInset, PanelColour,
                    FrameColours[0]);
  draw_outlines(s, outline, FrameColours);
  for (int k = 1; k <= ToolCount; ++k) {
    const Rect at = tool_box_at_grid(grid_bottom, k);
    // A box with its corner at 100, 200 gets the anchor 106, 201.
    ed.layout.tool_icon_x[k] = at.x1 + ToolIconInBox.x;
    ed.layout.tool_icon_y[k] = at.y1 + ToolIconInBox.y;
    draw_box(s, at.x1, at.y1, at.x2, at.y2, frame::LightGrey);
    frame::flood_fill(s, at.x1 + FillSeedInset, at.y1 + FillSeedInset, frame::Black,
                      frame::LightGrey);
  }
}

void draw_tool_icon(frame::Screen& s, const ToolBox& t, Point anchor) {
  if (t.icon != nullptr)
    frame::draw_path(s, move_to(anchor.x + t.pen_dx, anchor.y + t.pen_dy) + t.icon);
  else
    frame::draw_circle(s, anchor.x + CircleIconDx, anchor.y + CircleIconDy, CircleIconRadius,
                       CircleIconColour);
}

void draw_tool_icons(Editor& ed) {
  const Layout& l = ed.layout;
  for (int k = 1; k <= ToolCount; ++k)
    draw_tool_icon(ed.screen, ToolBoxes[k], {l.tool_icon_x[k], l.tool_icon_y[k]});
  // redraw_editor_screen does not draw the title itself, so this call is what brings it back after
  // the screen was cleared.
  draw_rotation_title(ed);
}

// Leaves hint_shown alone, so a hint drawn by this call directly is not carried along by
// place_shift_arrows.
void draw_hint(Editor& ed, int n) {
  const Rect line = hint_line(ed.layout);
  devices::draw_text(ed.screen, ui_text(ed, ToolBoxes[n].hint), line.x1, line.y1, frame::Yellow, 1);
}

void show_hint(Editor& ed, int n) {
  draw_hint(ed, n);
  ed.layout.hint_shown = true;
  ed.layout.hint_tool = n;
}

void hide_hint(Editor& ed) {
  const Rect line = hint_line(ed.layout);
  fill_box(ed.screen, line.x1, line.y1, line.x2, line.y2, frame::Black);
  // hint_tool keeps its number, which lets place_shift_arrows hide a hint and show the same one
  // again.
  ed.layout.hint_shown = false;
}

// The store must already hold the new size while the layout still holds the old arrow positions:
// the loop erases by the old ones, and compute_shift_arrows then replaces them.
void place_shift_arrows(Editor& ed, SizeChange change) {
  devices::mouse_hide(ed);
  Layout& l = ed.layout;
  for (Point p : {l.shift_up_pos, l.shift_down_pos, l.shift_left_pos, l.shift_right_pos})
    fill_box(ed.screen, p.x, p.y, p.x + ShiftArrowClearing, p.y + ShiftArrowClearing, frame::Black);
  compute_shift_arrows(ed);
  draw_shift_arrows(ed);
  if (change == SizeChange::Height) {
    // A hint standing below the panel moves with it.
    const bool hint = ed.layout.hint_shown;
    if (hint) hide_hint(ed);
    const Rect panel =
        tool_panel_clearing(pictures::BoxPitch * ed.store.picture_height, pictures::BoxPitch);
    fill_box(ed.screen, panel.x1, panel.y1, panel.x2, panel.y2, frame::Black);
    draw_tool_panel(ed);
    draw_tool_icons(ed);
    if (hint) show_hint(ed, ed.layout.hint_tool);
  }
  devices::mouse_show(ed);
}

void set_up_editor_screen(Editor& ed) {
  frame::open_screen(ed);
  frame::clear_screen(ed.screen);
  pictures::PictureStore& st = ed.store;
  st.picture_width = 50;
  st.picture_height = 50;
  st.current_slot = 1;
  // draw_status_bar cuts its words out of these labels; with them still empty, label_strokes would
  // throw.
  for (int k = 1; k <= ButtonCount; ++k) ed.layout.button_label[k] = ButtonLabels[k];
  draw_rotation_title(ed);
  st.current_colour = frame::White;
  draw_status_bar(ed);
  draw_slot_numbers(ed);
  draw_grid_lines(ed);
  load_constant_art(ed);
  pictures::resize_picture_store(ed);
  // Must come before draw_rotation_controls and draw_button_column, which draw the shapes set
  // here.
  set_up_shapes(ed);
  draw_tool_panel(ed);
  draw_rotation_controls(ed);
  draw_tool_icons(ed);
  draw_button_column(ed);
  st.current_colour = frame::White;
  pictures::mark_current_slot(ed, frame::LightRed);
}

void redraw_editor_screen(Editor& ed) {
  devices::mouse_hide(ed);
  frame::clear_screen(ed.screen);
  // The hint line is drawn empty: a hint shown before is gone.
  ed.layout.hint_shown = false;
  draw_status_bar(ed);
  draw_slot_numbers(ed);
  draw_grid_lines(ed);
  pictures::PictureStore& st = ed.store;
  // draw_current_picture is given no slot and works on current_slot, so the loop borrows that
  // field for each slot in turn. The status bar is already drawn by then and shows the true
  // number.
  const int current = st.current_slot;
  for (int s = 1; s <= pictures::SlotCount; ++s) {
    st.current_slot = s;
    pictures::draw_current_picture(ed);
  }
  // Has to be restored before the grid is filled and the slot marked, as both calls also get no
  // slot number and would otherwise work with the last one.
  st.current_slot = current;
  pictures::grid_from_thumbnail(ed);
  draw_button_column(ed);
  pictures::mark_current_slot(ed, frame::LightRed);
  draw_tool_panel(ed);
  draw_rotation_controls(ed);
  draw_tool_icons(ed);
  devices::mouse_show(ed);
}

}  // namespace layout
