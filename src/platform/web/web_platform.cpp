#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/web/web_page.h"

namespace platform::web {
namespace {

constexpr const char* Canvas = "#screen";
constexpr double FrameInterval_ms = 1000.0 / 60;
// A sleep cannot be cut short by an event: waits sleep in slices this long.
constexpr double SleepSlice_ms = FrameInterval_ms;
constexpr double SecondsPerDay = 24 * 3600.0;

EM_BOOL mouse_button_callback(int type, const EmscriptenMouseEvent* e, void* platform) {
  return static_cast<WebPlatform*>(platform)->on_mouse_button(type, *e) ? EM_TRUE : EM_FALSE;
}

EM_BOOL mouse_move_callback(int, const EmscriptenMouseEvent* e, void* platform) {
  return static_cast<WebPlatform*>(platform)->on_mouse_move(*e) ? EM_TRUE : EM_FALSE;
}

EM_BOOL key_down_callback(int, const EmscriptenKeyboardEvent* e, void* platform) {
  return static_cast<WebPlatform*>(platform)->on_key_down(*e) ? EM_TRUE : EM_FALSE;
}

// The program's button bit of a DOM button number (0 left, 1 middle, 2 right).
int button_bit(unsigned short button) {
  switch (button) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 2:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

WebPlatform::WebPlatform() {
  clock_offset_s_ = page::local_seconds() - emscripten_get_now() / 1000;
  last_yield_ms_ = emscripten_get_now();
  // Presses count only on the canvas; releases and motion anywhere, so that
  // a drag that leaves the canvas ends for the program too.
  emscripten_set_mousedown_callback(Canvas, this, EM_FALSE, mouse_button_callback);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                  mouse_button_callback);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                    mouse_move_callback);
  emscripten_set_keydown_callback(Canvas, this, EM_FALSE, key_down_callback);
}

WebPlatform::~WebPlatform() { emscripten_html5_remove_all_event_listeners(); }

void WebPlatform::attach_screen(const std::uint8_t* pixels) {
  screen_ = pixels;
  frame_shown_ = false;
}

double WebPlatform::now_s() {
  yield_if_due();
  double t = emscripten_get_now() / 1000 + clock_offset_s_;
  if (t < 0 || t >= SecondsPerDay) {
    // Past midnight: count from the new day.
    clock_offset_s_ = page::local_seconds() - emscripten_get_now() / 1000;
    t = std::clamp(emscripten_get_now() / 1000 + clock_offset_s_, 0.0, SecondsPerDay - 0.001);
  }
  return t;
}

void WebPlatform::pump() { yield_if_due(); }

void WebPlatform::yield_if_due() {
  if (emscripten_get_now() - last_yield_ms_ < FrameInterval_ms) return;
  present();
  emscripten_sleep(0);
  last_yield_ms_ = emscripten_get_now();
}

void WebPlatform::wait_until(double deadline_s) {
  present();
  const double left_s = deadline_s == UntilEvent ? UntilEvent : deadline_s - now_s();
  const double end_ms = emscripten_get_now() + left_s * 1000;
  // Button changes queued behind the one reported last are input too, for
  // a program that reads the pointer; one that does not must not spin.
  bool slept = false;
  while (!unseen_input_ && !(pointer_read_ && input_.changes_pending())) {
    const double left_ms = end_ms - emscripten_get_now();
    if (left_ms <= 0) break;
    if (!slept && deadline_s == UntilEvent) page::set_waiting_for_input(true);
    emscripten_sleep(static_cast<unsigned>(std::ceil(std::min(left_ms, SleepSlice_ms))));
    slept = true;
  }
  if (slept && deadline_s == UntilEvent) page::set_waiting_for_input(false);
  unseen_input_ = false;
  pointer_read_ = false;
  if (slept)
    last_yield_ms_ = emscripten_get_now();
  else
    yield_if_due();
}

PointerState WebPlatform::pointer() {
  pointer_read_ = true;
  return input_.read();
}

void WebPlatform::move_pointer(int x, int y) { input_.move_to(x, y); }

void WebPlatform::confine_pointer_x(int min_x, int max_x) { input_.confine_x(min_x, max_x); }

void WebPlatform::confine_pointer_y(int min_y, int max_y) { input_.confine_y(min_y, max_y); }

std::string WebPlatform::next_key() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool WebPlatform::key_pending() { return !keys_.empty(); }

void WebPlatform::tone(double frequency_hz, double duration_s) {
  page::tone(frequency_hz, duration_s);
}

void WebPlatform::present() {
  if (screen_ != nullptr &&
      (!frame_shown_ || std::memcmp(screen_, shown_.data(), shown_.size()) != 0)) {
    std::memcpy(shown_.data(), screen_, shown_.size());
    std::uint8_t colours[16][4];
    for (int c = 0; c < 16; ++c) {
      colours[c][0] = VgaPalette[c].r;
      colours[c][1] = VgaPalette[c].g;
      colours[c][2] = VgaPalette[c].b;
      colours[c][3] = 0xFF;
    }
    for (std::size_t i = 0; i < shown_.size(); ++i)
      std::memcpy(&rgba_[4 * i], colours[shown_[i] & 15], 4);
    page::put_frame(rgba_.data());
    frame_shown_ = true;
  }
  arrow_visible_ = pointer_visible_;
  show_arrow();
}

void WebPlatform::show_arrow() {
  const PointerState p = input_.now();
  const Arrow wanted{arrow_visible_, p.x, p.y};
  if (arrow_drawn_ && wanted == arrow_) return;
  arrow_ = wanted;
  arrow_drawn_ = true;
  page::show_arrow(arrow_.visible, arrow_.x, arrow_.y);
}

void WebPlatform::follow_real_pointer(const EmscriptenMouseEvent& e) {
  if (e.clientX == client_x_ && e.clientY == client_y_) return;
  client_x_ = e.clientX;
  client_y_ = e.clientY;
  if (page::pointer_locked()) return;
  double x = 0, y = 0;
  page::screen_point(static_cast<double>(e.clientX), static_cast<double>(e.clientY), x, y);
  input_.real_moved_to(x, y);
}

bool WebPlatform::on_mouse_button(int event_type, const EmscriptenMouseEvent& e) {
  const PointerState before = input_.now();
  follow_real_pointer(e);
  const int bit = button_bit(e.button);
  const int buttons =
      event_type == EMSCRIPTEN_EVENT_MOUSEDOWN ? input_.buttons() | bit : input_.buttons() & ~bit;
  input_.buttons_changed(buttons);
  if (!(input_.now() == before)) input_arrived();
  return event_type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

bool WebPlatform::on_mouse_move(const EmscriptenMouseEvent& e) {
  const PointerState before = input_.now();
  if (page::pointer_locked()) {
    const double scale = page::screen_pixels_per_css_pixel();
    input_.moved_by(e.movementX * scale, e.movementY * scale);
  } else {
    follow_real_pointer(e);
  }
  // A release outside the browser window sends no event: the next motion
  // shows it. (A press outside the canvas is not the program's.)
  input_.buttons_changed(input_.buttons() & e.buttons);
  if (!(input_.now() == before)) input_arrived();
  return false;
}

bool WebPlatform::on_key_down(const EmscriptenKeyboardEvent& e) {
  const std::optional<std::string> key = program_key(e.key, e.ctrlKey, e.altKey, e.metaKey);
  if (!key) return false;
  if (!key->empty() && keys_.size() < MaxQueuedKeys) keys_.push_back(*key);
  input_arrived();
  return true;
}

void WebPlatform::input_arrived() {
  unseen_input_ = true;
  page::set_waiting_for_input(false);
  show_arrow();
}

void WebPlatform::wait_for_restart(const std::string& message) {
  present();
  arrow_visible_ = false;
  show_arrow();
  page::program_ended(message);
  while (!page::restart_requested()) emscripten_sleep(50);
  keys_.clear();
  input_.drop_changes();
  unseen_input_ = false;
  pointer_visible_ = false;
  frame_shown_ = false;
}

}  // namespace platform::web
