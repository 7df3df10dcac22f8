// platform/web/web_platform.h: the editor on a web page, as WebAssembly.
//
// Input flows in through the browser's events, which run only while the
// program sleeps: the page's pointer events (mouse, touch and pen) become
// buttons by the rules of PointerEvents and go to the PointerInput (every
// button change queued, one reported per read); keys (emscripten/html5.h
// callbacks) become code page 437 keys in a queue, the wheel's turns add up
// to whole notches. An event wakes a program that waits; a wait without a
// deadline runs no timer at all. The frame flows out to the page's canvas:
// colour numbers are turned into RGBA here and put on the canvas, when they
// changed, before every sleep, and while the program is busy at most once
// per display frame, when the program also yields to the browser so that
// events arrive and the page stays responsive. Every sleep unwinds and
// rewinds the program's call stack (ASYNCIFY), which keeps its blocking
// design.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/web/web_contact.h"
#include "platform/web/web_files.h"
#include "platform/web/web_input.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenWheelEvent;

namespace platform::web {

class WebPlatform final : public Platform {
 public:
  // Takes the page's pointer events and the keys of its canvas "#screen".
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void attach_screen(const std::uint8_t* pixels) override;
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
  int take_wheel_steps() override { return wheel_.take(); }
  void tone(double frequency_hz, double duration_s) override;
  void reading_line(bool reading) override;
  bool quit_requested() override { return false; }
  FileSystem& files() override { return files_; }
  // In the page's panel, as a warning, and on the console.
  void tell(const std::string& line) override;

  // After the program ended: shows its last frame, tells the page (which
  // offers a restart) and sleeps until the user restarts it.
  void wait_for_restart(const std::string& message);

  // Whether the pictures hold unsaved changes, asked before every sleep; the
  // page is told when the answer changes. Unset: never.
  void watch_unsaved_pictures(std::function<bool()> unsaved) { unsaved_ = std::move(unsaved); }

  // What the page's uploads go through, a file at `path` in memory: the
  // check returns "" when the loader takes the file, else the reason it
  // refuses it; the store writes it into the folder as `name` and returns 0
  // or an errno value; the folder is then stored. Unset: every upload is
  // refused.
  struct Uploads {
    std::function<std::string(const std::string& path)> check;
    std::function<int(const std::string& path, const std::string& name)> store;
  };
  void take_uploads(Uploads uploads) { uploads_ = std::move(uploads); }

  // Event handlers; true when the browser should not act on the event.
  void on_pointer(const PagePointerEvent& e);

  bool on_key_down(const EmscriptenKeyboardEvent& e);
  bool on_wheel(const EmscriptenWheelEvent& e);

 private:
  static constexpr std::size_t MaxQueuedKeys = 64;

  // Takes the keys of the page's own and handles its uploads, which wait
  // in the page until the program runs.
  void take_page_input();
  // Wakes a waiting program; the arrow follows the pointer at once.
  void input_arrived();
  // A contact held still for the long press becomes the right button.
  void reach_long_press();
  // Shows the frame if it changed since the last one shown, and the arrow.
  void present();
  void show_arrow();
  // Lets the browser run once a display frame has passed since it last ran.
  void yield_if_due();

  FolderFileSystem files_;
  PointerInput input_;
  PointerEvents pointer_events_{input_};
  WheelInput wheel_;
  std::deque<std::string> keys_;
  // Input arrived that the program has not looked at: the next wait returns at once.
  bool unseen_input_ = false;
  bool pointer_read_ = false;  // since the last wait

  const std::uint8_t* screen_ = nullptr;
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> shown_{};  // colour numbers on the canvas
  std::array<std::uint8_t, ScreenWidth * ScreenHeight * 4> rgba_{};
  bool frame_shown_ = false;
  bool pointer_visible_ = false;  // as the program last set it
  bool arrow_visible_ = false;    // as of the last presented frame
  struct Arrow {
    bool visible = false;
    int x = -1, y = -1;
    bool operator==(const Arrow&) const = default;
  } arrow_;  // as the page shows it
  bool arrow_drawn_ = false;

  Uploads uploads_;
  std::function<bool()> unsaved_;
  bool unsaved_shown_ = false;  // as the page was last told

  double last_yield_ms_ = 0;   // emscripten_get_now() when the browser last ran
  double clock_offset_s_ = 0;  // local time minus the monotonic clock
};

}  // namespace platform::web
