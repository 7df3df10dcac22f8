// Speed of the editor screen: a full redraw, one paint action, the picture
// operations on a 50 x 50 picture, and a replayed painting session through
// the main loop on the headless platform.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/editor.h"
#include "app/main_loop.h"
#include "devices/mouse.h"
#include "editing/grid_editor.h"
#include "editing/rotation_state.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "layout/screen_layout.h"
#include "platform/headless/headless_platform.h"

namespace {

// An editor on the headless platform with its screen set up as start-up
// leaves it.
struct BenchEditor {
  explicit BenchEditor(std::vector<platform::ScriptEvent> events = {})
      : platform(std::make_unique<platform::HeadlessPlatform>(std::move(events))),
        ed(std::make_unique<Editor>(*platform)) {
    devices::mouse_reset(*ed);
    editing::fill_angle_tables(ed->rotation);
    frame::open_screen(*ed);
    frame::set_text_colour(ed->screen, 15);
    layout::set_up_editor_screen(*ed);
    devices::mouse_show(*ed);
  }
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<Editor> ed;
};

void BM_RedrawEditorScreen(benchmark::State& state) {
  BenchEditor b;
  for (auto _ : state) {
    layout::redraw_editor_screen(*b.ed);
    benchmark::DoNotOptimize(b.ed->screen.pixels.data());
  }
}
BENCHMARK(BM_RedrawEditorScreen);

void BM_PaintAction(benchmark::State& state) {
  BenchEditor b;
  int i = 0;
  for (auto _ : state) {
    b.ed->pointer.mouse_x = 6 * (i % 50) + 3;
    b.ed->pointer.mouse_y = 6 * ((i / 50) % 50) + 3;
    editing::paint_box(*b.ed, i % 16);
    ++i;
    benchmark::DoNotOptimize(b.ed->screen.pixels.data());
  }
}
BENCHMARK(BM_PaintAction);

void BM_CaptureAndPut50x50(benchmark::State& state) {
  BenchEditor b;
  frame::Screen& s = b.ed->screen;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) frame::plot(s, 500 + x, y, (x * 7 + y * 3) % 16);
  std::vector<std::int16_t> array(frame::picture_elements(50, 50));
  for (auto _ : state) {
    frame::capture_picture(s, 500, 0, 549, 49, array);
    frame::put_picture(s, 520, 380, array, frame::PutAction::Xor);
    benchmark::DoNotOptimize(array.data());
  }
}
BENCHMARK(BM_CaptureAndPut50x50);

// 10,000 pointer moves with the left button held, in a serpentine over the
// grid, each a hundredth of a second after the one before.
std::vector<platform::ScriptEvent> painting_session() {
  std::string script = "wait 0.1\nbuttons 1\n";
  for (int i = 0; i < 10000; ++i) {
    const int row = (i / 100) % 100, step = i % 100;
    const int x = 3 * (row % 2 == 0 ? step : 99 - step);
    script += "move " + std::to_string(x) + " " + std::to_string(3 * row) + "\nwait 0.01\n";
  }
  std::vector<platform::ScriptEvent> events;
  std::string error;
  platform::parse_script(script, events, error);
  return events;
}

void BM_ReplayedPaintingSession(benchmark::State& state) {
  const std::vector<platform::ScriptEvent> events = painting_session();
  for (auto _ : state) {
    state.PauseTiming();
    BenchEditor b(events);
    state.ResumeTiming();
    try {
      app::run_main_loop(*b.ed);
    } catch (const platform::ScriptFinished&) {
    }
    benchmark::DoNotOptimize(b.ed->screen.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  // The time of one painting event.
  state.counters["per_event"] = benchmark::Counter(
      10000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReplayedPaintingSession)->Unit(benchmark::kMillisecond);

}  // namespace
