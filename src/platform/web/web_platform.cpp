/*
 * Runs the program's blocking calls on top of the browser's event loop. Event handlers turn input
 * into pointer state, wheel turns or queued keys, then call input_arrived(), which sets
 * unseen_input_ and ends a running sleep. wait_until() sleeps until that flag, a queued pointer
 * change or its deadline ends it; now_s() and pump() give the browser a turn once a display frame
 * has passed. The page's own keys and uploads are fetched after these sleeps, and present() runs
 * before them to send out changed rows, the arrow and the unsaved state.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/web/web_page.h"

namespace platform::web {
namespace {

constexpr const char* Canvas = "#screen";
constexpr double FrameInterval_ms = 1000.0 / 60;
constexpr double SecondsPerDay = 24 * 3600.0;

EM_BOOL key_down_callback(int, const EmscriptenKeyboardEvent* e, void* platform) {
  return static_cast<WebPlatform*>(platform)->on_key_down(*e) ? EM_TRUE : EM_FALSE;
}

double monotonic_s() { return emscripten_get_now() / 1000; }

EM_BOOL wheel_callback(int, const EmscriptenWheelEvent* e, void* platform) {
  return static_cast<WebPlatform*>(platform)->on_wheel(*e) ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The page's events (see page::connect).
extern "C" EMSCRIPTEN_KEEPALIVE void aniedit_page_pointer(void* receiver, int phase, int kind,
                                                          int button, int buttons, int primary,
                                                          int on_canvas, double x, double y,
                                                          int locked, double dx, double dy,
                                                          int right_toggle) {
  PagePointerEvent e;
  e.phase = static_cast<PointerPhase>(std::clamp(phase, 0, 3));
  e.kind = static_cast<PointerKind>(std::clamp(kind, 0, 2));
  e.button = button;
  e.buttons = buttons;
  e.primary = primary != 0;
  e.on_canvas = on_canvas != 0;
  e.x = x;
  e.y = y;
  e.locked = locked != 0;
  e.dx = dx;
  e.dy = dy;
  e.right_toggle = right_toggle != 0;
  static_cast<WebPlatform*>(receiver)->on_pointer(e);
}

// The offset turns the monotonic clock into local time: 36000 s after midnight at 5 s on the clock
// gives 35995.
WebPlatform::WebPlatform() {
  clock_offset_s_ = page::local_seconds() - emscripten_get_now() / 1000;
  last_yield_ms_ = emscripten_get_now();
  page::connect(this);
  emscripten_set_keydown_callback(Canvas, this, EM_FALSE, key_down_callback);
  emscripten_set_wheel_callback(Canvas, this, EM_FALSE, wheel_callback);
}

WebPlatform::~WebPlatform() {
  page::connect(nullptr);
  emscripten_html5_remove_all_event_listeners();
}

// The pixels are not copied: present() reads them at each call, so they must stay valid. Clearing
// frame_shown_ makes the next frame go out whole.
void WebPlatform::attach_screen(const std::uint8_t* pixels) {
  screen_ = pixels;
  frame_shown_ = false;
}

// Yielding here keeps the page alive while the program loops on the clock. It comes before the
// clock is read, so that the time spent in the browser is counted.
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
  reach_long_press();
  if (emscripten_get_now() - last_yield_ms_ < FrameInterval_ms) return;
  present();
  emscripten_sleep(0);
  // Taken after the sleep, so that the program gets a full 16.7 ms before the next yield however
  // long the browser took.
  last_yield_ms_ = emscripten_get_now();
  take_page_input();
}

void WebPlatform::reach_long_press() {
  if (monotonic_s() < pointer_events_.deadline_s()) return;
  const PointerState before = input_.now();
  pointer_events_.reach(monotonic_s());
  if (!(input_.now() == before)) input_arrived();
}

void WebPlatform::wait_until(double deadline_s) {
  present();
  const double left_s = deadline_s == UntilEvent ? UntilEvent : deadline_s - now_s();
  // The end is fixed on the monotonic clock: with a deadline of 36010 at 36008.5 it lies 1.5 s
  // ahead, even if midnight passes meanwhile.
  const double end_s = monotonic_s() + left_s;
  // Button changes queued behind the one reported last are input too, for
  // a program that reads the pointer; one that does not must not spin.
  bool slept = false;
  take_page_input();
  while (!unseen_input_ && !(pointer_read_ && input_.changes_pending())) {
    // With 1.5 s left and a long press due in 0.4 s, it sleeps 400 ms, lets reach_long_press()
    // act, and sleeps on only if that brought no input. When both times are equal, the wait's own
    // end wins.
    const double wake_s = std::min(end_s, pointer_events_.deadline_s());
    const double left_ms = (wake_s - monotonic_s()) * 1000;
    if (left_ms <= 0) {
      if (wake_s == end_s) break;
      reach_long_press();
      continue;
    }
    if (!slept && deadline_s == UntilEvent) page::set_waiting_for_input(true);
    page::sleep_until_input(left_ms);
    slept = true;
    take_page_input();
  }
  if (slept && deadline_s == UntilEvent) page::set_waiting_for_input(false);
  // Cleared before yield_if_due(), whose sleep may bring new input that must count for the next
  // wait.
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

// An empty result means that no key waits; this is unambiguous because empty keys are never
// queued.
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

void WebPlatform::tell(const std::string& line) {
  Platform::tell(line);
  page::tell(line);
}

void WebPlatform::present() {
  // Only the rows from the first to the last that differ from the canvas
  // are converted and put (a painted box changes a few).
  int first = 0, last = ScreenHeight - 1;
  // If only rows 100 and 120 differ, rows 100 to 120 are sent, 21 in all. If none differs, first
  // reaches ScreenHeight and the drawing is skipped.
  if (screen_ != nullptr && frame_shown_) {
    auto differs = [this](int y) {
      const std::size_t at = static_cast<std::size_t>(y) * ScreenWidth;
      return std::memcmp(screen_ + at, shown_.data() + at, ScreenWidth) != 0;
    };
    while (first < ScreenHeight && !differs(first)) ++first;
    while (last > first && !differs(last)) --last;
  }
  if (screen_ != nullptr && first < ScreenHeight) {
    const std::size_t from = static_cast<std::size_t>(first) * ScreenWidth,
                      to = static_cast<std::size_t>(last + 1) * ScreenWidth;
    std::memcpy(shown_.data() + from, screen_ + from, to - from);
    std::uint8_t colours[16][4];
    for (int c = 0; c < 16; ++c) {
      colours[c][0] = VgaPalette[c].r;
      colours[c][1] = VgaPalette[c].g;
      colours[c][2] = VgaPalette[c].b;
      colours[c][3] = 0xFF;
    }
    for (std::size_t i = from; i < to; ++i) std::memcpy(&rgba_[4 * i], colours[shown_[i] & 15], 4);
    page::put_frame(rgba_.data(), first, last - first + 1);
    frame_shown_ = true;
  }
  // The program's wish takes effect with a frame; between frames events move the arrow but leave
  // its visibility alone.
  arrow_visible_ = pointer_visible_;
  show_arrow();
  const bool unsaved = unsaved_ && unsaved_();
  if (unsaved != unsaved_shown_) {
    unsaved_shown_ = unsaved;
    page::set_unsaved_pictures(unsaved);
  }
}

void WebPlatform::show_arrow() {
  const PointerState p = input_.now();
  const Arrow wanted{arrow_visible_, p.x, p.y};
  if (arrow_drawn_ && wanted == arrow_) return;
  arrow_ = wanted;
  arrow_drawn_ = true;
  page::show_arrow(arrow_.visible, arrow_.x, arrow_.y);
}

void WebPlatform::on_pointer(const PagePointerEvent& e) {
  const PointerState before = input_.now();
  pointer_events_.take(e, monotonic_s());
  // Queued changes count even where the state ends as it began, as after a press and release
  // queued by one event.
  if (!(input_.now() == before) || input_.changes_pending()) input_arrived();
}

bool WebPlatform::on_key_down(const EmscriptenKeyboardEvent& e) {
  const std::optional<std::string> key = program_key(e.key, e.ctrlKey, e.altKey, e.metaKey);
  if (!key) return false;
  // A full queue drops the new key and keeps the older ones; the browser is still kept from acting
  // on it.
  if (!key->empty() && keys_.size() < MaxQueuedKeys) keys_.push_back(*key);
  input_arrived();
  return true;
}

void WebPlatform::reading_line(bool reading) { page::text_wanted(reading); }

void WebPlatform::take_page_input() {
  std::string key;
  bool ctrl = false;
  // A full queue does not stop the loop: the page's keys are drained and dropped. No wake-up is
  // needed, as this runs in the program itself.
  while (page::take_key(key, ctrl)) {
    const std::optional<std::string> k = program_key(key, ctrl, false, false);
    if (!k || k->empty() || keys_.size() >= MaxQueuedKeys) continue;
    keys_.push_back(*k);
    unseen_input_ = true;
  }
  page::Upload upload;
  // Each upload is answered before the next is taken, because upload_done() answers the oldest.
  while (page::take_upload(upload)) {
    if (!upload.store) {
      page::upload_done(uploads_.check ? uploads_.check(upload.path) : "not taken here", 0);
      continue;
    }
    int err = uploads_.store ? uploads_.store(upload.path, upload.name) : EACCES;
    if (err == 0) err = persist_folder();
    page::upload_done("", err);
  }
}

// The wheel over the canvas is the program's, not the page's scrolling.
bool WebPlatform::on_wheel(const EmscriptenWheelEvent& e) {
  wheel_.turned(e.deltaY, static_cast<int>(e.deltaMode));
  input_arrived();
  return true;
}

void WebPlatform::input_arrived() {
  unseen_input_ = true;
  page::set_waiting_for_input(false);
  show_arrow();
  page::wake();
}

void WebPlatform::wait_for_restart(const std::string& message) {
  present();
  // present() has just set arrow_visible_ from the program's wish, so the arrow can be hidden only
  // after it.
  arrow_visible_ = false;
  show_arrow();
  page::program_ended(message);
  while (!page::restart_requested()) {
    page::sleep_until_input(UntilEvent);
    take_page_input();  // the uploads; keys wait for no one
  }
  // Input left from the ended run must not reach the next one, including keys taken during the
  // loop above. Clearing frame_shown_ below forces a whole frame.
  keys_.clear();
  input_.drop_changes();
  wheel_ = WheelInput{};
  unseen_input_ = false;
  pointer_visible_ = false;
  frame_shown_ = false;
}

}  // namespace platform::web
