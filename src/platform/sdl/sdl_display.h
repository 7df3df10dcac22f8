// platform/sdl/sdl_display.h: the window and the software presentation path.
//
// The rows of the editor's 640 x 480 buffer of colour numbers written since
// the last present (all rows when the buffer tells nothing) are compared with
// the last presented frame, kept in an 8-bit surface with the VGA palette;
// only the changed bands of rows are scaled (nearest neighbour, whole factor)
// onto the window surface and sent to the display. No GL, no renderer, no
// threads.
#pragma once

#include <cstdint>

#include "platform/screen_changes.h"

struct SDL_Window;
struct SDL_Surface;

namespace platform::sdl {

// Where the 640 x 480 picture lies in a window: a whole factor >= 1 and the
// window position of its top-left corner (centred, black around).
struct Placement {
  int scale = 1;
  int x = 0;
  int y = 0;
};
Placement place_picture(int window_w, int window_h);

class Display {
 public:
  // Creates the window "aniedit", scaled to fit the desktop's usable bounds.
  // SDL video must be initialised. Throws std::runtime_error on failure.
  Display();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  void attach(const std::uint8_t* pixels) {
    pixels_ = pixels;
    compare_all_ = true;
  }
  void attach_changes(const ScreenChanges* changes) {
    changes_ = changes;
    compare_all_ = true;
  }
  void set_pointer_visible(bool visible) { pointer_visible_ = visible; }
  // The window changed size or lost its contents: redraw it whole next time.
  void window_changed();
  // Between the window at its size and the desktop's full screen; the
  // picture is placed anew either way (place_picture).
  void toggle_full_screen();

  // Shows what changed since the last present (frame bands, pointer
  // visibility, a lost window); returns false when nothing had changed.
  bool present();

  // Window coordinates to screen pixels (clamped to the screen), and the
  // window coordinates of a screen pixel's centre.
  void to_screen(int window_x, int window_y, int& x, int& y) const;
  void to_window(int x, int y, int& window_x, int& window_y) const;

  SDL_Window* window() const { return window_; }

 private:
  struct Band {
    int y1, y2, x1, x2;  // inclusive, in screen pixels
  };
  static constexpr int MaxBands = 16;

  int collect_bands(Band* bands);
  void draw_band(SDL_Surface* target, const Band& b);

  SDL_Window* window_ = nullptr;
  SDL_Surface* frame_ = nullptr;  // the last presented frame, 8-bit palettized
  const std::uint8_t* pixels_ = nullptr;
  const ScreenChanges* changes_ = nullptr;
  std::uint64_t presented_changes_ = 0;  // changes_->count at the last present
  bool compare_all_ = true;              // a buffer or its changes just attached
  Placement placement_;
  bool redraw_all_ = true;
  bool pointer_visible_ = false;
  bool pointer_shown_ = false;
};

}  // namespace platform::sdl
