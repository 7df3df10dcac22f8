// platform/platform.h: the thin boundary between the editor and the machine.
//
// The editor draws into a 640 x 480 buffer of colour numbers and asks the
// platform for pointer state, keys, time, sound and files. A back-end (SDL2
// window, headless replay) implements this interface; nothing above
// src/platform/ knows which one runs. The back-end decides when a changed
// frame is shown: at the latest before it sleeps, and while the program is
// busy at most once per display frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/file_system.h"
#include "platform/screen_changes.h"

namespace platform {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// The standard VGA palette of the 16-colour mode, as 8-bit RGB.
struct Rgb {
  std::uint8_t r, g, b;
};
extern const Rgb VgaPalette[16];

struct PointerState {
  int x = 0;
  int y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle

  bool operator==(const PointerState&) const = default;
};

// The keys a window takes for itself (between its size and full screen),
// in the form of next_key: character 0 and the scan code of F11, of
// Alt+Enter. The program never reads them.
inline constexpr char WindowKeyF11[] = "\0\x85";
inline constexpr char WindowKeyAltEnter[] = "\0\x1c";

// Waiting for this deadline means: until the next input event.
constexpr double UntilEvent = std::numeric_limits<double>::infinity();

class Platform {
 public:
  virtual ~Platform() = default;

  // The buffer of 640 x 480 colour numbers the editor draws into; the
  // back-end reads it when it presents a frame or takes a screenshot.
  virtual void attach_screen(const std::uint8_t* pixels) = 0;
  // The rows of that buffer written so far, kept up to date by the editor
  // (see ScreenChanges), so that presenting a frame need not compare the
  // whole buffer. A back-end that ignores it compares the buffer itself.
  virtual void attach_screen_changes(const ScreenChanges* /*changes*/) {}
  // Whether the pointer is drawn over the screen; takes effect with the next
  // presented frame, so that hiding it around a drawing never flickers.
  virtual void set_pointer_visible(bool visible) = 0;

  // Program time: seconds since local midnight, fine-grained.
  virtual double now_s() = 0;
  // Handles pending events, presents a changed frame when one is due, and
  // returns at once.
  virtual void pump() = 0;
  // Presents a changed frame, then sleeps until an input event arrives or
  // program time reaches deadline_s (UntilEvent: no deadline).
  virtual void wait_until(double deadline_s) = 0;

  // The pointer as the program should see it now. Button changes are queued:
  // each read reports at most one change, so no press is lost.
  virtual PointerState pointer() = 0;
  virtual void move_pointer(int x, int y) = 0;
  // Confines the pointer to the inclusive ranges; a pointer outside moves in.
  virtual void confine_pointer_x(int min_x, int max_x) = 0;
  virtual void confine_pointer_y(int min_y, int max_y) = 0;

  // The next key in code page 437 ("" when none): one character, or
  // character 0 followed by the scan code for cursor and page keys.
  virtual std::string next_key() = 0;
  virtual bool key_pending() = 0;
  // The program reads a line of text (a file name) from the keys until
  // reading_line(false): a back-end whose device may lack a keyboard offers
  // a text field meanwhile.
  virtual void reading_line(bool /*reading*/) {}
  // Wheel notches turned since the last call: positive towards the user
  // (down a list), negative away. A back-end without a wheel reports none.
  virtual int take_wheel_steps() { return 0; }

  // A square-wave tone; does not block.
  virtual void tone(double frequency_hz, double duration_s) = 0;

  // True once for each request of the user or the desktop to close the
  // window (the request is taken by the call).
  virtual bool quit_requested() = 0;
  // The signal (SIGTERM, SIGHUP) that asked the program to end at once, or 0.
  virtual int terminate_requested() { return 0; }

  virtual FileSystem& files() = 0;

  // A line (UTF-8) for the user beside the screen, which stays as it is: on
  // stderr, and on the web page in its panel.
  virtual void tell(const std::string& line) {
    std::fprintf(stderr, "aniedit: %s\n", line.c_str());
  }
};

}  // namespace platform
