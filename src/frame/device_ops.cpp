// frame/device_ops.cpp: keys, clock, waits and sound on the platform.
#include "frame/device_ops.h"

#include <cmath>

#include "frame/machine.h"
#include "frame/program_exit.h"
#include "frame/text.h"

namespace frame {
namespace {

constexpr double SecondsPerDay = 24 * 3600.0;
constexpr double RetraceHz = 60.0;

double elapsed_since(double t0, double now) {
  double d = now - t0;
  return d < 0 ? d + SecondsPerDay : d;  // the clock passed midnight
}

}  // namespace

void open_screen(Machine& ed) {
  fill_screen(ed.screen, 0);
  ed.screen.text_row = 1;
  ed.screen.text_column = 1;
  reset_clip(ed.screen);
}

void poll_events(Machine& ed) {
  ed.platform.pump();
  if (const int signal = ed.platform.terminate_requested(); signal != 0) {
    if (ed.hooks.terminating) ed.hooks.terminating();
    end_program(ed, 128 + signal);
  }
  if (!ed.platform.quit_requested()) return;
  if (ed.hooks.quit_taken_up && ed.hooks.quit_taken_up()) return;
  hide_pointer(ed);
  clear_screen(ed.screen);
  end_program(ed);
}

std::string read_key(Machine& ed) {
  poll_events(ed);
  return ed.platform.next_key();
}

bool key_waiting(Machine& ed) {
  poll_events(ed);
  return ed.platform.key_pending();
}

void flush_keys(Machine& ed) {
  while (!read_key(ed).empty()) {
  }
}

void wait_for_event(Machine& ed) {
  poll_events(ed);
  ++ed.waits.activity;
  ed.platform.wait_until(ed.hooks.wait_deadline ? ed.hooks.wait_deadline() : platform::UntilEvent);
  if (ed.hooks.after_wait) ed.hooks.after_wait();
}

std::string wait_for_key(Machine& ed) {
  for (;;) {
    std::string key = read_key(ed);
    if (!key.empty()) return key;
    wait_for_event(ed);
  }
}

double timer_seconds(Machine& ed) {
  poll_events(ed);
  return std::floor(ed.platform.now_s() * TicksPerSecond) / TicksPerSecond;
}

void wait_timer(Machine& ed, double t0, double seconds) {
  ++ed.waits.activity;
  for (;;) {
    double now = timer_seconds(ed);
    if (elapsed_since(t0, now) >= seconds) return;
    // The timer only changes at the next tick: sleep until then.
    double next_tick = (std::floor(ed.platform.now_s() * TicksPerSecond) + 1) / TicksPerSecond;
    ed.platform.wait_until(next_tick);
  }
}

void pause_for(Machine& ed, double seconds) { wait_timer(ed, timer_seconds(ed), seconds); }

void pause_seconds(Machine& ed, int seconds) {
  ++ed.waits.activity;
  poll_events(ed);
  const double start = ed.platform.now_s();
  for (;;) {
    poll_events(ed);
    if (ed.platform.key_pending()) return;
    double now = ed.platform.now_s();
    double left = seconds - elapsed_since(start, now);
    if (left <= 0) return;
    ed.platform.wait_until(now + left);
  }
}

void wait_retrace(Machine& ed) {
  ++ed.waits.activity;
  poll_events(ed);
  const double start = ed.platform.now_s();
  const double next = (std::floor(start * RetraceHz) + 1) / RetraceHz;
  for (;;) {
    double now = ed.platform.now_s();
    double left = (next - start) - elapsed_since(start, now);
    if (left <= 0) return;
    ed.platform.wait_until(now + left);
    poll_events(ed);
  }
}

void beep(Machine& ed) {
  ++ed.waits.activity;
  ed.platform.tone(800, 0.25);
}

void tone(Machine& ed, double frequency_hz, double duration_ticks) {
  ++ed.waits.activity;
  ed.platform.tone(frequency_hz, duration_ticks / TicksPerSecond);
}

std::string read_line(Machine& ed, const std::string& prompt) {
  Screen& s = ed.screen;
  print_text(s, prompt + "? ");
  // Also when the program ends during the reading.
  struct Reading {
    platform::Platform& p;
    explicit Reading(platform::Platform& platform) : p(platform) { p.reading_line(true); }
    ~Reading() { p.reading_line(false); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
  } reading(ed.platform);
  std::string line;
  for (;;) {
    std::string key = wait_for_key(ed);
    if (key.size() != 1) continue;  // cursor and page keys do not edit
    auto c = static_cast<unsigned char>(key[0]);
    if (c == '\r') break;
    if (c == '\b') {
      if (!line.empty() && s.text_column > 1) {
        line.pop_back();
        --s.text_column;
        print_text(s, " ");
        --s.text_column;
      }
      continue;
    }
    if (c < 32 || c == 127) continue;
    line += static_cast<char>(c);
    print_text(s, key);
  }
  print_text(s, "", LineEnd::Yes);
  return line;
}

void end_program(Machine& ed, int status) {
  close_open_files(ed);
  throw EndProgram{status};
}

}  // namespace frame
