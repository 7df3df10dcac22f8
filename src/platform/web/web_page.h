// platform/web/web_page.h: what the web back-end asks of the page.
//
// The page (web/index.html, web/page.js) holds the canvas "#screen", draws
// the pointer's arrow above it and plays the tones; these functions are the
// only road from C++ to it.
#pragma once

#include <cstdint>
#include <string>

namespace platform::web::page {

// Puts rows first_row ... first_row + rows - 1 of a frame of 640 x 480
// RGBA pixels on the canvas; the other rows stay as they are.
void put_frame(const std::uint8_t* rgba, int first_row, int rows);
// Shows the arrow with its tip at a screen pixel, or hides it.
void show_arrow(bool visible, int x, int y);
// Queues a square-wave tone after those still playing.
void tone(double frequency_hz, double duration_s);

// Seconds since local midnight by the browser's clock.
double local_seconds();
// Hands the page's pointer events to aniedit_page_pointer with this
// receiver (nullptr: to nobody).
void connect(void* receiver);
// Whether the program reads a line of text: the page offers a text field.
void text_wanted(bool wanted);

// The page's own keys (its on-screen keys and text field) and its uploads
// wait in the page until the program takes them, after every sleep.
// A key by its DOM key value, with or without Ctrl; false when none waits.
bool take_key(std::string& key, bool& ctrl);
// An upload in memory at `path`, to be checked, or stored as `name`.
struct Upload {
  bool store = false;
  std::string path, name;
};
bool take_upload(Upload& upload);
// The answer to the oldest upload taken: a check's refusal ("" when the
// file is taken), a store's errno value.
void upload_done(const std::string& refusal, int code);

// Sleeps until wake() is called by an input event or timeout_ms has passed
// (infinity: no timeout), with one browser timer at most.
void sleep_until_input(double timeout_ms);
// Ends the sleep of sleep_until_input once the running event handler returns.
void wake();

// Whether the set of pictures holds changes that leaving the page would lose:
// the page then asks the browser's question before it is left or reloaded.
void set_unsaved_pictures(bool unsaved);

// Whether the program sleeps until the next input event (Module.waitingForInput),
// for the page's tests to know that it has done what the last input started.
void set_waiting_for_input(bool waiting);

// Shows a line for the user in the panel, as a warning.
void tell(const std::string& line);

// The program has ended (message "" after END): the page offers a restart.
void program_ended(const std::string& message);
// Whether the user asked for the restart since program_ended.
bool restart_requested();

}  // namespace platform::web::page
