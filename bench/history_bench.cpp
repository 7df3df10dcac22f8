// Memory and speed of the undo history: 1,000 steps that each change the
// whole current 50 x 50 picture (every pixel data element) or one box of it,
// undo and redo of such a step, and the record that follows every action of
// the main loop when nothing changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/editor.h"
#include "editing/history.h"
#include "pictures/picture_store.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr int Steps = 1000;
// Elements 2 ... 701 hold the pixels of a 50 x 50 picture.
constexpr int FirstPixel = 2, LastPixel = 701;

struct HistoryEditor {
  HistoryEditor()
      : platform(std::make_unique<platform::HeadlessPlatform>()),
        ed(std::make_unique<Editor>(*platform)) {
    pictures::PictureStore& st = ed->store;
    st.resize(pictures::estimate_elements(50, 50));
    for (int k = 1; k <= pictures::SlotCount; ++k) {
      st.at(0, k) = 50;
      st.at(1, k) = 50;
    }
    editing::start_history(*ed);
  }
  // Every pixel element of the current picture takes a new value.
  void change_whole_picture(int step) {
    for (int e = FirstPixel; e <= LastPixel; ++e)
      ed->store.at(e, 1) = static_cast<std::int16_t>(step * 7919 + e);
  }
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<Editor> ed;
};

// 1,000 steps of `change`, and the memory the history holds for them.
template <void (*Change)(HistoryEditor&, int)>
void thousand_steps(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    HistoryEditor h;
    for (int i = 1; i <= Steps; ++i) {
      Change(h, i);
      editing::record_change(*h.ed);
    }
    bytes = h.ed->history.memory_bytes();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["history_bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_step"] = static_cast<double>(bytes) / Steps;
}

void whole_picture(HistoryEditor& h, int step) { h.change_whole_picture(step); }
// The common case: a step that changes one element, as a painted box does.
void one_box(HistoryEditor& h, int step) {
  h.ed->store.at(FirstPixel + step % 700, 1) = static_cast<std::int16_t>(step);
}

void BM_ThousandFullPictureSteps(benchmark::State& state) { thousand_steps<whole_picture>(state); }
BENCHMARK(BM_ThousandFullPictureSteps)->Unit(benchmark::kMillisecond);
void BM_ThousandOneBoxSteps(benchmark::State& state) { thousand_steps<one_box>(state); }
BENCHMARK(BM_ThousandOneBoxSteps)->Unit(benchmark::kMillisecond);

void BM_UndoRedoFullPictureStep(benchmark::State& state) {
  HistoryEditor h;
  for (int i = 1; i <= Steps; ++i) {
    h.change_whole_picture(i);
    editing::record_change(*h.ed);
  }
  for (auto _ : state) {
    editing::undo(*h.ed);
    editing::redo(*h.ed);
  }
}
BENCHMARK(BM_UndoRedoFullPictureStep);

void BM_RecordWithoutChange(benchmark::State& state) {
  HistoryEditor h;
  for (auto _ : state) benchmark::DoNotOptimize(editing::record_change(*h.ed));
}
BENCHMARK(BM_RecordWithoutChange);

}  // namespace
