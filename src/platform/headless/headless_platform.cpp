// platform/headless/headless_platform.cpp: the virtual clock and the replay
// of script events.
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cstdio>

namespace platform {

// Replays timed script events on a virtual clock that moves only when the program calls in. now_s,
// pointer, next_key and wait_until pass through advance_to, which lets top_up fetch more of the
// script and hands each due event to apply. apply records the effects in device_, changes_, keys_
// and wheel_steps_, from which the reading calls serve the program. Once finished_ is set, by an
// End event under stop_at_end_ or by a wait that nothing can end, those calls throw
// ScriptFinished.
HeadlessPlatform::HeadlessPlatform(std::vector<ScriptEvent> events, FileSystem* fs)
    : events_(std::move(events)), fs_(fs) {
  if (fs_ == nullptr) {
    own_fs_ = std::make_unique<PosixFileSystem>();
    fs_ = own_fs_.get();
  }
  device_.x = ScreenWidth / 2;
  device_.y = ScreenHeight / 2;
  reported_ = device_;
}

// std::clamp needs min <= max, so the confine calls must be given ordered limits. With max_x_ at
// 100, a move to 150 lands on 100.
PointerState HeadlessPlatform::clamp(PointerState p) const {
  p.x = std::clamp(p.x, min_x_, max_x_);
  p.y = std::clamp(p.y, min_y_, max_y_);
  return p;
}

void HeadlessPlatform::apply(const ScriptEvent& e) {
  last_line_ = e.line;
  switch (e.kind) {
    case ScriptEvent::Kind::Move:
      device_.x = e.x;
      device_.y = e.y;
      device_ = clamp(device_);
      break;
    case ScriptEvent::Kind::Buttons:
      device_.buttons = e.buttons;
      changes_.push_back(device_);
      break;
    case ScriptEvent::Kind::Key:
      // A window would change between its size and full screen; the
      // program never sees the key.
      if (e.text == std::string(WindowKeyF11, 2) || e.text == std::string(WindowKeyAltEnter, 2))
        full_screen_ = !full_screen_;
      else
        keys_.push_back(e.text);
      break;
    case ScriptEvent::Kind::Wheel:
      wheel_steps_ += e.wheel_steps;
      break;
    case ScriptEvent::Kind::Shot:
      if (screen_ == nullptr || !write_screen_png(e.text, screen_))
        std::fprintf(stderr, "line %d: cannot write %s\n", e.line, e.text.c_str());
      break;
    case ScriptEvent::Kind::Dump:
      if (screen_ == nullptr || !write_screen_dump(e.text, screen_))
        std::fprintf(stderr, "line %d: cannot write %s\n", e.line, e.text.c_str());
      break;
    case ScriptEvent::Kind::Wait:
      break;
    case ScriptEvent::Kind::End:
      finished_ = stop_at_end_;
      break;
  }
}

// Asks for more only when nothing but waits and one final End is left, so each batch must close
// with its own End or the asking stops. The loop repeats because a new batch may itself hold only
// waits.
void HeadlessPlatform::top_up() {
  if (!more_) return;
  for (;;) {
    std::size_t end = next_;
    while (end < events_.size() && events_[end].kind == ScriptEvent::Kind::Wait) ++end;
    if (end + 1 != events_.size() || events_[end].kind != ScriptEvent::Kind::End) return;
    std::vector<ScriptEvent> more;
    more_(more);
    if (more.empty()) return;
    // What has been carried out is never looked at again.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    // The old End gives way to the new events; left in between, it could finish the replay early.
    events_.pop_back();
    events_.insert(events_.end(), more.begin(), more.end());
  }
}

void HeadlessPlatform::advance_to(double t) {
  for (;;) {
    top_up();
    if (next_ == events_.size() || events_[next_].time_s > t) break;
    // An event dated before now_ is applied late; the clock never runs backwards.
    now_ = std::max(now_, events_[next_].time_s);
    apply(events_[next_++]);
  }
  now_ = std::max(now_, t);
}

double HeadlessPlatform::now_s() {
  if (finished_) throw ScriptFinished{};
  advance_to(now_ + 0.001);
  return now_;
}

void HeadlessPlatform::pump() {
  if (finished_) throw ScriptFinished{};
}

void HeadlessPlatform::wait_until(double deadline_s) {
  if (finished_) throw ScriptFinished{};
  top_up();
  // The end of a wait line is no reason to wake.
  std::size_t wake = next_;
  while (wake < events_.size() && events_[wake].kind == ScriptEvent::Kind::Wait) ++wake;
  if (wake < events_.size() && events_[wake].time_s <= deadline_s &&
      (events_[wake].kind != ScriptEvent::Kind::End || stop_at_end_)) {
    // Carries out the skipped waits and every other event of this same time as well, such as the
    // move and the press of a click.
    advance_to(events_[wake].time_s);
    if (finished_) throw ScriptFinished{};
    return;
  }
  if (deadline_s == UntilEvent) {
    // Nothing will ever happen again.
    finished_ = true;
    throw ScriptFinished{};
  }
  advance_to(deadline_s);
}

PointerState HeadlessPlatform::pointer() {
  if (finished_) throw ScriptFinished{};
  advance_to(now_ + 0.001);
  // One button change per call, so a press and release that fall between two calls are both seen.
  if (!changes_.empty()) {
    reported_ = changes_.front();
    changes_.pop_front();
  } else {
    reported_ = device_;
  }
  // A queued change may predate a narrower confinement, so it is clamped again.
  return clamp(reported_);
}

void HeadlessPlatform::move_pointer(int x, int y) {
  device_.x = x;
  device_.y = y;
  device_ = clamp(device_);
  // Queued changes take the new place too, or pointer would later report the position from before
  // the move.
  for (PointerState& p : changes_) {
    p.x = device_.x;
    p.y = device_.y;
  }
}

void HeadlessPlatform::confine_pointer_x(int min_x, int max_x) {
  min_x_ = min_x;
  max_x_ = max_x;
  device_ = clamp(device_);
}

void HeadlessPlatform::confine_pointer_y(int min_y, int max_y) {
  min_y_ = min_y;
  max_y_ = max_y;
  device_ = clamp(device_);
}

std::string HeadlessPlatform::next_key() {
  if (finished_) throw ScriptFinished{};
  advance_to(now_ + 0.001);
  if (keys_.empty()) return {};
  std::string k = keys_.front();
  keys_.pop_front();
  return k;
}

// Does not move the clock, so it sees only keys that are already queued.
bool HeadlessPlatform::key_pending() {
  if (finished_) throw ScriptFinished{};
  return !keys_.empty();
}

int HeadlessPlatform::take_wheel_steps() {
  if (finished_) throw ScriptFinished{};
  const int steps = wheel_steps_;
  wheel_steps_ = 0;
  return steps;
}

void HeadlessPlatform::tone(double frequency_hz, double duration_s) {
  sounds_.push_back({now_, frequency_hz, duration_s});
}

void HeadlessPlatform::set_device(int x, int y, int buttons) {
  // Compared before device_ is overwritten; a plain move is not queued.
  bool changed = buttons != device_.buttons;
  device_ = clamp(PointerState{x, y, buttons});
  if (changed) changes_.push_back(device_);
}

void HeadlessPlatform::push_key(const std::string& key) { keys_.push_back(key); }

std::size_t HeadlessPlatform::lines_left() const {
  // A line whose first event has been carried out (a click waiting for its
  // release, a text half typed) has begun and is not left; a wait line is
  // left until its time has passed.
  std::size_t count = 0;
  int last = last_line_;
  for (std::size_t i = next_; i < events_.size(); ++i) {
    if (events_[i].kind == ScriptEvent::Kind::End || events_[i].line == last) continue;
    last = events_[i].line;
    ++count;
  }
  return count;
}

}  // namespace platform
