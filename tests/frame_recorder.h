// tests/frame_recorder.h: a platform between the program and the headless
// back-end that notes what an animation showed in each frame.
//
// The animations read the keyboard once per frame, after the picture has
// been removed again; the recorder looks at the screen each time the
// program waits and, at every key read, files the last view as one frame.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace test_support {

// What one line of the screen showed during a frame.
struct SeenFrame {
  int x = -1;      // leftmost non-black column on the line, -1 for none
  int colour = 0;  // the colour there
  int height = 0;  // how many rows from the line down that column is not black
};

class FrameRecorder : public platform::Platform {
 public:
  FrameRecorder(platform::HeadlessPlatform& p, int line_y) : p_(p), line_y_(line_y) {}
  std::vector<SeenFrame> frames;
  int key_reads = 0;

  void attach_screen(const std::uint8_t* pixels) override {
    screen_ = pixels;
    p_.attach_screen(pixels);
  }
  void set_pointer_visible(bool v) override { p_.set_pointer_visible(v); }
  double now_s() override { return p_.now_s(); }
  void pump() override { p_.pump(); }
  void wait_until(double deadline_s) override {
    seen_ = look();
    p_.wait_until(deadline_s);
  }
  platform::PointerState pointer() override { return p_.pointer(); }
  void move_pointer(int x, int y) override { p_.move_pointer(x, y); }
  void confine_pointer_x(int a, int b) override { p_.confine_pointer_x(a, b); }
  void confine_pointer_y(int a, int b) override { p_.confine_pointer_y(a, b); }
  std::string next_key() override {
    ++key_reads;
    frames.push_back(seen_);
    seen_ = SeenFrame{};
    return p_.next_key();
  }
  bool key_pending() override { return p_.key_pending(); }
  void tone(double f, double d) override { p_.tone(f, d); }
  bool quit_requested() override { return p_.quit_requested(); }
  platform::FileSystem& files() override { return p_.files(); }

 private:
  SeenFrame look() const {
    SeenFrame f;
    const std::uint8_t* row = screen_ + line_y_ * platform::ScreenWidth;
    for (int x = 0; x < platform::ScreenWidth && f.x < 0; ++x)
      if (row[x] != 0) f.x = x;
    if (f.x < 0) return f;
    f.colour = row[f.x];
    while (line_y_ + f.height < platform::ScreenHeight &&
           row[f.height * platform::ScreenWidth + f.x] != 0)
      ++f.height;
    return f;
  }

  platform::HeadlessPlatform& p_;
  int line_y_;
  const std::uint8_t* screen_ = nullptr;
  SeenFrame seen_;
};

}  // namespace test_support
