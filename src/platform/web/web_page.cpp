/*
 * Connects C++ to the page's JavaScript. The functions of the namespace pass numbers and C strings
 * to EM_JS bodies, which mainly work on Module.page or on fields kept on Module itself. Pointer
 * events travel the other way, pushed into the program through the sink that connect() installs,
 * while keys and uploads lie in arrays of the page until they are pulled. The sleep and the
 * wake-up meet in Module.anieditWake, so one sleep can be pending at a time. program_ended() must
 * come before restart_requested() is polled, since it clears the flag.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>

// The page sets Module.page (see web/page.js) before the program starts.
// clang-format off

EM_JS(void, aniedit_put_frame, (const std::uint8_t* rgba, int first_row, int rows), {
  let f = Module.anieditFrame;
  if (!f) {
    const ctx = Module.page.canvas.getContext("2d", {alpha : false});
    // The context and this image are made for the first frame and reused, so rows copied earlier
    // stay in the image.
    f = Module.anieditFrame = {ctx : ctx, image : ctx.createImageData(640, 480)};
  }
  const start = first_row * 640 * 4, end = start + rows * 640 * 4;
  f.image.data.set(HEAPU8.subarray(rgba + start, rgba + end), start);
  f.ctx.putImageData(f.image, 0, 0, 0, first_row, 640, rows);
});

EM_JS(void, aniedit_show_arrow, (int visible, int x, int y),
      { Module.page.showArrow(visible != 0, x, y); });

EM_JS(void, aniedit_tone, (double frequency_hz, double duration_s),
      { Module.page.tone(frequency_hz, duration_s); });

EM_JS(double, aniedit_local_seconds, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});

// The argument order must match the parameters of aniedit_page_pointer. A null receiver arrives as
// 0 and clears the sink.
EM_JS(void, aniedit_connect, (void* receiver), {
  Module.page.pointerSink = receiver === 0 ? null : (e) => _aniedit_page_pointer(
    receiver, e.phase, e.kind, e.button, e.buttons, e.primary, e.onCanvas, e.x, e.y, e.locked,
    e.dx, e.dy, e.rightToggle);
});

EM_JS(void, aniedit_text_wanted, (int wanted), { Module.page.textWanted(wanted != 0); });

// -1 when no key waits, else whether Ctrl was held; the key into `buffer`.
EM_JS(int, aniedit_take_key, (char* buffer, int size), {
  const k = Module.page.keys.shift();
  if (!k) return -1;
  stringToUTF8(k.key, buffer, size);
  return k.ctrl ? 1 : 0;
});

// -1 when no upload waits, else 1 to store it, 0 to check it.
EM_JS(int, aniedit_take_upload, (char* path, char* name, int size), {
  const u = Module.page.uploads.find((u) => !u.taken);
  if (!u) return -1;
  u.taken = true;
  stringToUTF8(u.path, path, size);
  stringToUTF8(u.name, name, size);
  return u.store ? 1 : 0;
});

// A taken upload stays in the array until it is answered, and shift() removes the first entry, so
// answers must come in the order the uploads were taken.
EM_JS(void, aniedit_upload_done, (const char* refusal, int code), {
  const u = Module.page.uploads.shift();
  if (u) u.done({refusal : UTF8ToString(refusal), code : code});
});

// The wake-up is a microtask, after the event handler that asked for it has
// left the program: the program cannot go on inside one of its own calls.
EM_JS(void, aniedit_sleep_until_input, (double timeout_ms), {
  Asyncify.handleSleep((wakeUp) => {
    let timer = null;
    const wake = () => {
      if (Module.anieditWake !== wake) return;
      Module.anieditWake = null;
      if (timer !== null) clearTimeout(timer);
      wakeUp();
    };
    Module.anieditWake = wake;
    if (timeout_ms < Infinity) timer = setTimeout(wake, timeout_ms);
  });
});

// Several events may queue the same wake-up before it runs: the first run clears anieditWake and
// the rest return at the identity check. With nobody asleep the call has no effect and is not
// remembered, so the program must look for input before it sleeps.
EM_JS(void, aniedit_wake, (), {
  if (Module.anieditWake) queueMicrotask(Module.anieditWake);
});

EM_JS(void, aniedit_set_unsaved_pictures, (int unsaved),
      { Module.page.setUnsavedPictures(unsaved != 0); });

EM_JS(void, aniedit_set_waiting_for_input, (int waiting), { Module.waitingForInput = waiting != 0; });

EM_JS(void, aniedit_program_ended, (const char* message), {
  Module.anieditRestart = false;
  Module.page.programEnded(UTF8ToString(message));
});

EM_JS(void, aniedit_tell, (const char* line), {
  if (Module.page.tell) Module.page.tell(UTF8ToString(line));
});

EM_JS(int, aniedit_restart_requested, (), { return Module.anieditRestart ? 1 : 0; });
// clang-format on

namespace platform::web::page {

// `rgba` points at the whole frame, not at first_row: for first_row 10 and rows 2 the bytes from
// 25600 up to 30720 are copied.
void put_frame(const std::uint8_t* rgba, int first_row, int rows) {
  aniedit_put_frame(rgba, first_row, rows);
}

void show_arrow(bool visible, int x, int y) { aniedit_show_arrow(visible ? 1 : 0, x, y); }

void tone(double frequency_hz, double duration_s) { aniedit_tone(frequency_hz, duration_s); }

double local_seconds() { return aniedit_local_seconds(); }

void connect(void* receiver) { aniedit_connect(receiver); }

void text_wanted(bool wanted) { aniedit_text_wanted(wanted ? 1 : 0); }

namespace {
// Longer keys, paths and names are cut here; the page sends none longer.
constexpr int MaxText = 1024;
}  // namespace

// On false, key and ctrl keep their old values. The closing zero counts towards MaxText, so at
// most 1023 bytes of text arrive.
bool take_key(std::string& key, bool& ctrl) {
  char buffer[MaxText] = {};
  const int taken = aniedit_take_key(buffer, MaxText);
  if (taken < 0) return false;
  key = buffer;
  ctrl = taken == 1;
  return true;
}

bool take_upload(Upload& upload) {
  char path[MaxText] = {}, name[MaxText] = {};
  const int taken = aniedit_take_upload(path, name, MaxText);
  if (taken < 0) return false;
  upload.store = taken == 1;
  upload.path = path;
  upload.name = name;
  return true;
}

void upload_done(const std::string& refusal, int code) {
  aniedit_upload_done(refusal.c_str(), code);
}

void sleep_until_input(double timeout_ms) { aniedit_sleep_until_input(timeout_ms); }

void wake() { aniedit_wake(); }

void set_unsaved_pictures(bool unsaved) { aniedit_set_unsaved_pictures(unsaved ? 1 : 0); }

void set_waiting_for_input(bool waiting) { aniedit_set_waiting_for_input(waiting ? 1 : 0); }

void program_ended(const std::string& message) { aniedit_program_ended(message.c_str()); }

void tell(const std::string& line) { aniedit_tell(line.c_str()); }

bool restart_requested() { return aniedit_restart_requested() != 0; }

}  // namespace platform::web::page
