/*
 * Shows the editor's buffer in an SDL window by software scaling. A present gathers the rows that
 * differ into bands, copying them into an 8-bit frame on the way, then scales those bands from the
 * frame onto the window surface. The frame is thus both the reference for the next comparison and
 * the source of every redraw, including a full one after the window changed. One placement, a
 * whole factor and an offset, serves drawing and both pointer conversions, so they must not be
 * given different ones.
 */
#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/platform.h"

namespace platform::sdl {

namespace {

// Call it directly after the failing SDL call, since a later one may replace the error text.
[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

// The smaller of the two factors wins: a 1920 x 1050 window gives min(3, 2) = 2, x = (1920 - 1280)
// / 2 = 320 and y = (1050 - 960) / 2 = 45. The factor never falls below 1, so a smaller window
// gets negative offsets: 600 wide gives x = -20.
Placement place_picture(int window_w, int window_h) {
  Placement p;
  p.scale = std::max(1, std::min(window_w / ScreenWidth, window_h / ScreenHeight));
  p.x = (window_w - ScreenWidth * p.scale) / 2;
  p.y = (window_h - ScreenHeight * p.scale) / 2;
  return p;
}

Display::Display() {
  SDL_Rect usable{0, 0, ScreenWidth, ScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, ScreenWidth, ScreenHeight};
  const int scale = place_picture(usable.w, usable.h).scale;
  window_ = SDL_CreateWindow("aniedit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             ScreenWidth * scale, ScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) fail("SDL_CreateWindow");
  SDL_SetWindowMinimumSize(window_, ScreenWidth, ScreenHeight);

  frame_ = SDL_CreateRGBSurfaceWithFormat(0, ScreenWidth, ScreenHeight, 8, SDL_PIXELFORMAT_INDEX8);
  if (!frame_) fail("SDL_CreateRGBSurfaceWithFormat");
  SDL_Color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = {VgaPalette[i].r, VgaPalette[i].g, VgaPalette[i].b, 255};
  // Only SDL's conversion in draw_band needs this palette; the direct path there looks colours up
  // in VgaPalette.
  SDL_SetPaletteColors(frame_->format->palette, colours, 0, 16);
  SDL_FillRect(frame_, nullptr, 0);

  // The pointer starts hidden, as after a mouse reset.
  SDL_ShowCursor(SDL_DISABLE);
  // Sets the redraw flag, so that present paints colour 0 although no buffer is attached yet.
  window_changed();
  present();
}

// The surface from SDL_GetWindowSurface belongs to the window and is not freed separately.
Display::~Display() {
  SDL_FreeSurface(frame_);
  if (window_) SDL_DestroyWindow(window_);
}

void Display::window_changed() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  placement_ = place_picture(w, h);
  redraw_all_ = true;
}

void Display::toggle_full_screen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Places the picture at once, so pointer conversions need not wait for the size event.
  window_changed();
}

// Copies the changed rows of the editor's buffer into the frame and returns
// them as bands of consecutive rows, each with the columns that changed.
// Beyond MaxBands the last band grows to take in the rest. Only rows written
// since the last present can differ from the frame.
int Display::collect_bands(Band* bands) {
  if (!pixels_) return 0;
  // Without a change record compare_all_ stays set, and each call compares all the rows.
  const bool every_row = compare_all_ || changes_ == nullptr;
  if (!every_row && changes_->count == presented_changes_) return 0;
  int n = 0;
  bool open = false;
  auto* frame = static_cast<std::uint8_t*>(frame_->pixels);
  for (int y = 0; y < ScreenHeight; ++y) {
    if (!every_row && !changes_->row_written_since(y, presented_changes_)) {
      open = false;
      continue;
    }
    const std::uint8_t* src = pixels_ + y * ScreenWidth;
    std::uint8_t* dst = frame + y * frame_->pitch;
    if (std::memcmp(src, dst, ScreenWidth) == 0) {
      open = false;
      continue;
    }
    // Neither loop needs a bound, because memcmp has just found a differing pixel.
    int x1 = 0, x2 = ScreenWidth - 1;
    while (src[x1] == dst[x1]) ++x1;
    while (src[x2] == dst[x2]) --x2;
    std::memcpy(dst, src, ScreenWidth);
    // Rows 10 to 12 changed in columns 5-8, 3-6 and 4-7 become one band {10, 12, 3, 8}. The first
    // changed row always opens a band, so bands[n - 1] exists below. Once all are used, the last
    // also spans unchanged rows, which only costs drawing.
    if (!open && n < MaxBands) {
      bands[n++] = {y, y, x1, x2};
    } else {
      Band& b = bands[n - 1];
      b.y2 = y;
      b.x1 = std::min(b.x1, x1);
      b.x2 = std::max(b.x2, x2);
    }
    open = true;
  }
  if (changes_ != nullptr) {
    presented_changes_ = changes_->count;
    compare_all_ = false;
  }
  return n;
}

// Scales one band of the frame onto the window surface.
void Display::draw_band(SDL_Surface* target, const Band& b) {
  const int s = placement_.scale;
  SDL_Rect src{b.x1, b.y1, b.x2 - b.x1 + 1, b.y2 - b.y1 + 1};
  // The direct path below writes 32-bit pixels without clipping; a negative offset would put them
  // before the start of a row or of the surface.
  if (target->format->BytesPerPixel != 4 || placement_.x < 0 || placement_.y < 0) {
    // Unusual window formats and windows smaller than the screen: SDL's own
    // nearest stretch, which needs both surfaces in one format and clips.
    SDL_Surface* converted = SDL_ConvertSurface(frame_, target->format, 0);
    if (!converted) return;
    SDL_Rect dst{placement_.x + src.x * s, placement_.y + src.y * s, src.w * s, src.h * s};
    SDL_BlitScaled(converted, &src, target, &dst);
    SDL_FreeSurface(converted);
    return;
  }

  std::uint32_t colour[16];
  for (int i = 0; i < 16; ++i)
    colour[i] = SDL_MapRGB(target->format, VgaPalette[i].r, VgaPalette[i].g, VgaPalette[i].b);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const auto* frame = static_cast<const std::uint8_t*>(frame_->pixels);
  auto* out_base = static_cast<std::uint8_t*>(target->pixels);
  const std::size_t row_bytes = static_cast<std::size_t>(src.w) * s * 4;
  for (int y = b.y1; y <= b.y2; ++y) {
    std::uint8_t* row =
        out_base + (placement_.y + y * s) * target->pitch + (placement_.x + b.x1 * s) * 4;
    auto* out = reinterpret_cast<std::uint32_t*>(row);
    const std::uint8_t* in = frame + y * frame_->pitch + b.x1;
    for (int x = b.x1; x <= b.x2; ++x) {
      // The mask keeps the index within the 16 colours: a value of 17 is drawn as 1.
      const std::uint32_t c = colour[*in++ & 15];
      for (int k = 0; k < s; ++k) *out++ = c;
    }
    // The first line is built pixel by pixel and the other s - 1 are copies of it. Lines are pitch
    // bytes apart, which may be more than their pixels take.
    for (int k = 1; k < s; ++k) std::memcpy(row + k * target->pitch, row, row_bytes);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

bool Display::present() {
  Band bands[MaxBands];
  // Runs before a full redraw too, because it brings the frame up to date.
  const int n = collect_bands(bands);
  const bool pointer_changed = pointer_visible_ != pointer_shown_;
  if (n == 0 && !redraw_all_ && !pointer_changed) return false;

  if (n > 0 || redraw_all_) {
    if (SDL_Surface* target = SDL_GetWindowSurface(window_)) {
      // Taken from the surface actually drawn on, whose size may differ from the one last placed
      // for.
      placement_ = place_picture(target->w, target->h);
      if (redraw_all_) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        draw_band(target, {0, ScreenHeight - 1, 0, ScreenWidth - 1});
        SDL_UpdateWindowSurface(window_);
        // Cleared only here, so without a window surface the full redraw stays pending.
        redraw_all_ = false;
      } else {
        const SDL_Rect whole{0, 0, target->w, target->h};
        SDL_Rect rects[MaxBands];
        int count = 0;
        const int s = placement_.scale;
        for (int i = 0; i < n; ++i) {
          const Band& b = bands[i];
          draw_band(target, b);
          const SDL_Rect r{placement_.x + b.x1 * s, placement_.y + b.y1 * s, (b.x2 - b.x1 + 1) * s,
                           (b.y2 - b.y1 + 1) * s};
          // Clips the rectangle to the window; one wholly outside leaves count alone and its slot
          // is reused.
          if (SDL_IntersectRect(&r, &whole, &rects[count])) ++count;
        }
        if (count > 0) SDL_UpdateWindowSurfaceRects(window_, rects, count);
      }
    }
  }
  if (pointer_changed) {
    SDL_ShowCursor(pointer_visible_ ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown_ = pointer_visible_;
  }
  return true;
}

// Points on the black border go to the nearest edge pixel.
void Display::to_screen(int window_x, int window_y, int& x, int& y) const {
  const int s = placement_.scale;
  x = std::clamp((window_x - placement_.x) / s, 0, ScreenWidth - 1);
  y = std::clamp((window_y - placement_.y) / s, 0, ScreenHeight - 1);
}

void Display::to_window(int x, int y, int& window_x, int& window_y) const {
  const int s = placement_.scale;
  // Half a factor leads to the pixel's middle, so to_screen gives the same pixel back: with factor
  // 2 and offset 320, x = 2 becomes 325, and (325 - 320) / 2 is 2 again.
  window_x = placement_.x + x * s + s / 2;
  window_y = placement_.y + y * s + s / 2;
}

}  // namespace platform::sdl
