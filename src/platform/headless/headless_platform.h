// platform/headless/headless_platform.h: the program without a window, on a
// virtual clock, driven by a replay script.
//
// Program time starts at 12:00:00 and advances only while the program reads
// the pointer, the keyboard or the clock (1 ms a call, never past the next
// script event) or waits (to the deadline, or to the next event). With
// stop_at_end set, the next call of the program after the last command has
// been carried out throws ScriptFinished; without it the program goes on and
// only a wait for an event that can never come throws.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct ScriptFinished {};

struct ScriptEvent {
  // Wait marks the end of a wait line: it does nothing and wakes no one, but
  // until it has passed the line counts as left.
  enum class Kind { Move, Buttons, Key, Wheel, Shot, Dump, Wait, End };
  Kind kind = Kind::End;
  double time_s = 0;  // program time at which it happens
  int x = 0, y = 0, buttons = 0;
  int wheel_steps = 0;  // positive towards the user
  std::string text;     // key (code page 437) or file name
  int line = 0;         // script line it came from
};

// Parses a replay script; on a malformed line returns false with
// "line N: what is wrong".
bool parse_script(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

struct SoundRecord {
  double time_s;
  double frequency_hz;
  double duration_s;
};

class HeadlessPlatform : public Platform {
 public:
  static constexpr double StartTime_s = 12 * 3600.0;

  // Without a file system the real one of the current directory is used.
  explicit HeadlessPlatform(std::vector<ScriptEvent> events = {}, FileSystem* fs = nullptr);

  void attach_screen(const std::uint8_t* pixels) override { screen_ = pixels; }
  void set_pointer_visible(bool visible) override { pointer_visible_ = visible; }
  double now_s() override;
  void pump() override;
  void wait_until(double deadline_s) override;
  PointerState pointer() override;
  void move_pointer(int x, int y) override;
  void confine_pointer_x(int min_x, int max_x) override;
  void confine_pointer_y(int min_y, int max_y) override;
  std::string next_key() override;
  bool key_pending() override;
  int take_wheel_steps() override;
  void tone(double frequency_hz, double duration_s) override;
  bool quit_requested() override { return std::exchange(quit_, false); }
  int terminate_requested() override { return terminate_; }
  FileSystem& files() override { return *fs_; }

  void set_stop_at_end(bool stop) { stop_at_end_ = stop; }

  // Asked for more of the script whenever only its end (and the ends of
  // wait lines) is left: it appends the events of further lines, the last
  // of them a new End, or nothing to let the script end. The program runs
  // exactly as if the whole script had been given at the start, so a
  // generator can write the script while watching the program.
  using MoreEvents = std::function<void(std::vector<ScriptEvent>& more)>;
  void set_more_events(MoreEvents more) { more_ = std::move(more); }

  // Direct control for tests that drive procedures without a script.
  void set_device(int x, int y, int buttons);
  void push_key(const std::string& key);
  // As the window's close button or the desktop's quit request.
  void request_quit() { quit_ = true; }
  // As SIGTERM or SIGHUP.
  void request_termination(int signal) { terminate_ = signal; }
  bool pointer_visible() const { return pointer_visible_; }
  double time_s() const { return now_; }
  // The line of the script event carried out last, and how many script
  // lines have not begun (a wait line: not ended).
  int last_line() const { return last_line_; }
  std::size_t lines_left() const;
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  // Whether a window would be in full screen now (F11, Alt+Enter).
  bool full_screen() const { return full_screen_; }

 private:
  void advance_to(double t);
  void top_up();
  void apply(const ScriptEvent& e);
  PointerState clamp(PointerState p) const;

  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  MoreEvents more_;
  bool finished_ = false;
  bool stop_at_end_ = false;
  double now_ = StartTime_s;
  const std::uint8_t* screen_ = nullptr;
  bool pointer_visible_ = false;
  PointerState device_;               // where the pointer is now
  std::deque<PointerState> changes_;  // button changes not yet reported
  PointerState reported_;
  int min_x_ = 0, max_x_ = ScreenWidth - 1, min_y_ = 0, max_y_ = ScreenHeight - 1;
  std::deque<std::string> keys_;
  int wheel_steps_ = 0;
  bool full_screen_ = false;
  std::vector<SoundRecord> sounds_;
  int last_line_ = 0;
  bool quit_ = false;
  int terminate_ = 0;
  std::unique_ptr<FileSystem> own_fs_;
  FileSystem* fs_;
};

// Writes the screen as an 8-bit indexed PNG in the VGA palette, or as
// 307,200 raw bytes. Return false on failure.
bool write_screen_png(const std::string& path, const std::uint8_t* pixels);
bool write_screen_dump(const std::string& path, const std::uint8_t* pixels);

}  // namespace platform
