// frame/device_ops.h: keyboard, clock, waits, sound and the end of the program.
//
// Every wait of the program goes through wait_until, which lets the platform
// present a changed frame and sleep until an event or the deadline: the
// program never spins. The pauses keep their original pace because
// timer_seconds advances in clock ticks of 1/18.2 second.
#pragma once

#include <string>

namespace frame {

struct Machine;

constexpr double TicksPerSecond = 18.2;

// Switches to the 640 x 480 screen: all black, text at (1, 1), no clip.
void open_screen(Machine& ed);

// Handles pending platform events; a request to close the window ends the
// program unless the editor takes it up (with unsaved pictures: the
// recovery copy, and the question in the main loop); a terminating signal
// ends it after the editor's last word (the copy). Every read of keys,
// pointer and clock calls it.
void poll_events(Machine& ed);

// The next pending key, or "" (does not wait).
std::string read_key(Machine& ed);
// Whether a key is waiting to be read, without reading it.
bool key_waiting(Machine& ed);
// Reads keys until none is pending.
void flush_keys(Machine& ed);
// Polls read_key until a key arrives, sleeping in between.
std::string wait_for_key(Machine& ed);

// Seconds since midnight in clock ticks.
double timer_seconds(Machine& ed);
// Waits while timer_seconds - t0 < seconds (midnight taken into account).
void wait_timer(Machine& ed, double t0, double seconds);
// The same from now.
void pause_for(Machine& ed, double seconds);
// Waits the whole seconds, or less if a key is pressed (the key stays pending).
void pause_seconds(Machine& ed, int seconds);
// Returns at the start of the next vertical retrace (60 Hz).
void wait_retrace(Machine& ed);
// Sleeps until an input event, or until the editor's deadline (the recovery
// copy is due): the idle point of polling loops.
void wait_for_event(Machine& ed);

void beep(Machine& ed);
void tone(Machine& ed, double frequency_hz, double duration_ticks);

// Shows the prompt and "? ", reads a line with echo and Backspace until Enter.
std::string read_line(Machine& ed, const std::string& prompt);

// Closes every open file and ends the process with the status.
[[noreturn]] void end_program(Machine& ed, int status = 0);

}  // namespace frame
