#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace platform::sdl {

namespace {

constexpr int SampleRate = 22050;
constexpr std::int16_t Amplitude = 3000;
// Audio keeps running this long after the last tone, ready for the next one.
constexpr double KeepAlive_s = 0.5;
// A longer backlog is dropped: a held button must not queue minutes of beeps.
constexpr double MaxBacklog_s = 2.0;

void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a machine without a sound card on stderr, several lines at
// every attempt. SDL loads libasound itself; the handler set here, in the
// same library, keeps it quiet. The library stays loaded, as the handler.
void silence_alsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  const auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(ignore_alsa_error);
}

// The one line about a missing sound device; the editor runs on silently.
void report_no_sound() {
  std::fprintf(stderr, "aniedit: no sound (%s); the editor runs silent\n", SDL_GetError());
}

}  // namespace

double steady_s() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Sound::open() {
  if (device_) return true;
  if (unavailable_) return false;
  if (!running_) {
    silence_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      report_no_sound();
      return false;
    }
    running_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = SampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  // No changes allowed: SDL converts to whatever the device needs.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!device_) {
    unavailable_ = true;  // for good; the subsystem goes at the next release
    report_no_sound();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Sound::tone(double frequency_hz, double duration_s) {
  if (!(frequency_hz > 0) || !(duration_s > 0) || !open()) return;
  const double now = steady_s();
  if (SDL_GetQueuedAudioSize(device_) > MaxBacklog_s * SampleRate * sizeof(std::int16_t)) {
    SDL_ClearQueuedAudio(device_);
    ends_s_ = now;
  }
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::lround(duration_s * SampleRate)));
  const double step = frequency_hz / SampleRate;
  for (auto& s : samples) {
    s = phase_ < 0.5 ? Amplitude : -Amplitude;
    phase_ += step;
    phase_ -= std::floor(phase_);
  }
  SDL_QueueAudio(device_, samples.data(),
                 static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t)));
  ends_s_ = std::max(ends_s_, now) + duration_s;
}

double Sound::seconds_to_release() const {
  if (!device_ && !(running_ && unavailable_)) return std::numeric_limits<double>::infinity();
  if (!device_) return 0;
  double left_s = ends_s_ + KeepAlive_s - steady_s();
  // The device may lag behind the clock: wait for its queue to drain.
  if (left_s <= 0 && SDL_GetQueuedAudioSize(device_) > 0) left_s = KeepAlive_s;
  return std::max(0.0, left_s);
}

void Sound::release() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  // The sound-server back-ends sleep until their server speaks; ALSA's polls.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (running_ && (unavailable_ || !driver || SDL_strcmp(driver, "alsa") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    running_ = false;
  }
}

}  // namespace platform::sdl
