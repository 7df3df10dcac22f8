// platform/sdl/sdl_sound.h: square-wave tones through SDL audio.
//
// The audio device is opened at the first tone and closed again once the
// queued tones have played and the program is about to sleep, so that an
// idle program keeps no audio thread that wakes it. With SDL's ALSA back-end,
// which polls for new devices ten times a second, the whole audio subsystem
// goes with it. Without an audio device every tone is silent.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Seconds on a monotonic clock.
double steady_s();

class Sound {
 public:
  Sound() = default;
  ~Sound() { release(); }
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Queues the tone after those still playing; returns at once.
  void tone(double frequency_hz, double duration_s);
  // Seconds until audio can be released (0: now); infinity when there is nothing to release.
  double seconds_to_release() const;
  // Closes the device (and the subsystem where it would wake the program);
  // playing tones are cut off.
  void release();

 private:
  bool open();

  bool running_ = false;  // the audio subsystem is initialised
  bool unavailable_ = false;
  std::uint32_t device_ = 0;
  double phase_ = 0;   // of the square wave, 0 <= phase < 1
  double ends_s_ = 0;  // steady_s() when the queued tones end
};

}  // namespace platform::sdl
