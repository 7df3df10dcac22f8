#include "platform/web/web_page.h"

#include <emscripten.h>

// The page sets Module.page (see web/page.js) before the program starts.
// clang-format off

EM_JS(void, aniedit_put_frame, (const std::uint8_t* rgba), {
  let f = Module.anieditFrame;
  if (!f) {
    const ctx = Module.page.canvas.getContext("2d", {alpha : false});
    f = Module.anieditFrame = {ctx : ctx, image : ctx.createImageData(640, 480)};
  }
  f.image.data.set(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
  f.ctx.putImageData(f.image, 0, 0);
});

EM_JS(void, aniedit_show_arrow, (int visible, int x, int y),
      { Module.page.showArrow(visible != 0, x, y); });

EM_JS(void, aniedit_tone, (double frequency_hz, double duration_s),
      { Module.page.tone(frequency_hz, duration_s); });

EM_JS(double, aniedit_local_seconds, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});

EM_JS(void, aniedit_screen_point, (double client_x, double client_y, double* out), {
  const r = Module.page.canvas.getBoundingClientRect();
  HEAPF64[out >> 3] = r.width > 0 ? (client_x - r.left) * 640 / r.width : 0;
  HEAPF64[(out >> 3) + 1] = r.height > 0 ? (client_y - r.top) * 480 / r.height : 0;
});

EM_JS(double, aniedit_screen_pixels_per_css_pixel, (), {
  const r = Module.page.canvas.getBoundingClientRect();
  return r.width > 0 ? 640 / r.width : 1;
});

EM_JS(int, aniedit_pointer_locked, (),
      { return document.pointerLockElement === Module.page.canvas ? 1 : 0; });

EM_JS(void, aniedit_set_waiting_for_input, (int waiting), { Module.waitingForInput = waiting != 0; });

EM_JS(void, aniedit_program_ended, (const char* message), {
  Module.anieditRestart = false;
  Module.page.programEnded(UTF8ToString(message));
});

EM_JS(int, aniedit_restart_requested, (), { return Module.anieditRestart ? 1 : 0; });
// clang-format on

namespace platform::web::page {

void put_frame(const std::uint8_t* rgba) { aniedit_put_frame(rgba); }

void show_arrow(bool visible, int x, int y) { aniedit_show_arrow(visible ? 1 : 0, x, y); }

void tone(double frequency_hz, double duration_s) { aniedit_tone(frequency_hz, duration_s); }

double local_seconds() { return aniedit_local_seconds(); }

void screen_point(double client_x, double client_y, double& x, double& y) {
  double out[2] = {0, 0};
  aniedit_screen_point(client_x, client_y, out);
  x = out[0];
  y = out[1];
}

double screen_pixels_per_css_pixel() { return aniedit_screen_pixels_per_css_pixel(); }

bool pointer_locked() { return aniedit_pointer_locked() != 0; }

void set_waiting_for_input(bool waiting) { aniedit_set_waiting_for_input(waiting ? 1 : 0); }

void program_ended(const std::string& message) { aniedit_program_ended(message.c_str()); }

bool restart_requested() { return aniedit_restart_requested() != 0; }

}  // namespace platform::web::page
