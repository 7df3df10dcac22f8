// The start-up intro: its two phases, the figure's course, the file changes
// and the search for the sample files.
#include "animation/intro.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "files/ani_format.h"
#include "frame/device_ops.h"
#include "frame/program_exit.h"
#include "frame/text.h"
#include "frame_recorder.h"
#include "support/test_support.h"

namespace {

using platform::HeadlessPlatform;

// In-memory files; every open is logged with the number of keys the program
// had asked for at that moment, which is its count of frames.
class MemoryFiles : public platform::FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::vector<std::pair<std::string, int>> opens;
  const int* frame_counter = nullptr;

  int list(std::vector<std::string>& names) override {
    for (const auto& f : files)
      if (f.first.find('/') == std::string::npos) names.push_back(f.first);
    return 0;
  }
  int open_read(const std::string& name, int& handle) override {
    auto it = files.find(name);
    if (it == files.end()) return ENOENT;
    opens.emplace_back(name, frame_counter ? *frame_counter : 0);
    open_.push_back({it->second, 0});
    handle = static_cast<int>(open_.size()) - 1;
    return 0;
  }
  int read(int handle, char* buffer, std::size_t size, std::size_t& got) override {
    auto& [bytes, pos] = open_[handle];
    got = std::min(size, bytes.size() - pos);
    std::memcpy(buffer, bytes.data() + pos, got);
    pos += got;
    return 0;
  }
  int create_temporary(const std::string&, std::string&, int&) override { return EACCES; }
  int write(int, const char*, std::size_t) override { return EBADF; }
  int take_mode(int, const std::string&) override { return EBADF; }
  int sync(int) override { return 0; }
  int close(int) override { return 0; }
  int rename(const std::string&, const std::string&) override { return EACCES; }
  int remove(const std::string&) override { return EACCES; }

 private:
  std::vector<std::pair<std::string, std::size_t>> open_;
};

using Frame = test_support::SeenFrame;
using test_support::FrameRecorder;

constexpr int FigureY = 236;

// A sample file whose slot k is a solid picture of colour k and the given
// height, so that the screen tells which slot of which file is shown.
std::string solid_set(int height) {
  files::AniSet set;
  set.width = 10;
  set.height = height;
  set.last_element = 60;
  for (int k = 1; k <= 12; ++k) {
    std::vector<std::int16_t> a(61, 0);
    a[0] = 10;
    a[1] = static_cast<std::int16_t>(height);
    for (int row = 0; row < height; ++row)
      for (int plane = 0; plane < 4; ++plane)
        if ((k >> plane) & 1) a[2 + row * 4 + plane] = static_cast<std::int16_t>(0xC0FF);
    a[60] = 60;
    set.pictures[k] = a;
  }
  return files::format_ani(set);
}

constexpr int Gehen2Height = 10, Gehen3Height = 11, Opa1Height = 12, Opa2Height = 13;

void add_samples(MemoryFiles& fs) {
  fs.files["gehen2.ani"] = solid_set(Gehen2Height);
  fs.files["gehen3.ani"] = solid_set(Gehen3Height);
  fs.files["opa1.ani"] = solid_set(Opa1Height);
  fs.files["opa2.ani"] = solid_set(Opa2Height);
}

// Runs the intro alone until it returns or the script is done.
struct IntroRun {
  explicit IntroRun(const std::string& script) {
    std::vector<platform::ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(platform::parse_script(script, events, error)) << error;
    add_samples(fs);
    headless = std::make_unique<HeadlessPlatform>(std::move(events), &fs);
    headless->set_stop_at_end(true);
    recorder = std::make_unique<FrameRecorder>(*headless, FigureY);
    fs.frame_counter = &recorder->key_reads;
    ed = std::make_unique<Editor>(*recorder);
  }
  // True when the intro returned by itself.
  bool run() {
    frame::open_screen(*ed);
    try {
      animation::run_intro(*ed);
      return true;
    } catch (const platform::ScriptFinished&) {
      return false;
    }
  }
  // Frames from the opening of the n-th file on (each frame reads one key).
  int opened_at(std::size_t n) const { return fs.opens.at(n).second; }

  MemoryFiles fs;
  std::unique_ptr<HeadlessPlatform> headless;
  std::unique_ptr<FrameRecorder> recorder;
  std::unique_ptr<Editor> ed;
};

TEST(Intro, WithoutKeysPhaseOneWalksThereAndBackIn392Frames) {
  // Keys other than SPACE are read and dropped; phase 2 runs until the end.
  IntroRun r("key x\nkey ENTER\nwait 0.5\nkey ESC\nwait 150\n");
  EXPECT_FALSE(r.run());
  ASSERT_GE(r.fs.opens.size(), 3u);
  EXPECT_EQ(r.fs.opens[0].first, "gehen2.ani");
  // Read after the 192nd frame, before the keyboard is looked at.
  EXPECT_EQ(r.fs.opens[1], (std::pair<std::string, int>{"gehen3.ani", 191}));
  EXPECT_EQ(r.fs.opens[2], (std::pair<std::string, int>{"opa1.ani", 392}));

  const std::vector<Frame>& f = r.recorder->frames;
  ASSERT_GT(f.size(), 392u);
  for (int i = 0; i < 392; ++i) {
    const bool back = i >= 192;
    const int x = back ? 3 + 3 * (i - 192) : 579 - 3 * i;
    EXPECT_EQ(f[i].x, x) << "frame " << i + 1;
    EXPECT_EQ(f[i].colour, i % 8 + 1) << "frame " << i + 1;
    EXPECT_EQ(f[i].height, back ? Gehen3Height : Gehen2Height) << "frame " << i + 1;
  }
  // The figure passed 580 at frame 385 and finished its group of eight.
  EXPECT_EQ(f[384].x, 579);
  EXPECT_EQ(f[391].x, 600);
  // Phase 2 starts again at 579 with three frames of the old man.
  EXPECT_EQ(f[392].x, 579);
  EXPECT_EQ(f[392].height, Opa1Height);
  EXPECT_EQ(f[394].colour, 3);
  EXPECT_EQ(f[395].colour, 1);
}

TEST(Intro, PhaseTwoTurnsAtBothEdgesForEver) {
  IntroRun r("key SPACE\nwait 200\n");
  EXPECT_FALSE(r.run());
  const std::vector<Frame>& f = r.recorder->frames;
  ASSERT_GT(f.size(), 8u + 192 + 194 + 20);
  std::vector<Frame> phase2(f.begin() + 8, f.end());
  // Left from 579 to 6, turn at 3 with opa2, right to 579, turn at 582 with
  // opa1, and left again.
  EXPECT_EQ(phase2[191].x, 6);
  EXPECT_EQ(phase2[191].height, Opa1Height);
  EXPECT_EQ(phase2[192].x, 3);
  EXPECT_EQ(phase2[192].height, Opa2Height);
  EXPECT_EQ(phase2[384].x, 579);
  EXPECT_EQ(phase2[384].height, Opa2Height);
  // Passing 580 reads opa1.ani before the frame at 582 is shown.
  EXPECT_EQ(phase2[385].x, 582);
  EXPECT_EQ(phase2[385].height, Opa1Height);
  EXPECT_EQ(phase2[386].x, 579);
  EXPECT_EQ(phase2[386].height, Opa1Height);
  int min_x = 640, max_x = 0;
  for (std::size_t i = 0; i < phase2.size() - 1; ++i) {
    EXPECT_EQ(phase2[i].colour, static_cast<int>(i % 3) + 1) << "frame " << i + 1;
    min_x = std::min(min_x, phase2[i].x);
    max_x = std::max(max_x, phase2[i].x);
  }
  EXPECT_EQ(min_x, 3);
  EXPECT_EQ(max_x, 582);
  ASSERT_GE(r.fs.opens.size(), 4u);
  EXPECT_EQ(r.fs.opens[2], (std::pair<std::string, int>{"opa2.ani", 8 + 191}));
  EXPECT_EQ(r.fs.opens[3], (std::pair<std::string, int>{"opa1.ani", 8 + 384}));
}

TEST(Intro, SpaceAtOnceStillShowsEightFramesAndPhaseTwoNeedsItsOwn) {
  // The second SPACE comes during the second frame of phase 2.
  IntroRun r("key SPACE\nwait 2.1\nkey SPACE\nwait 5\n");
  ASSERT_TRUE(r.run());
  ASSERT_EQ(r.fs.opens.size(), 2u);
  EXPECT_EQ(r.opened_at(1), 8);
  EXPECT_EQ(r.recorder->key_reads, 8 + 3);
  // The store holds the file read last, with its bound.
  EXPECT_EQ(r.ed->store.last_element, 60);
  EXPECT_EQ(r.ed->store.at(1, 1), Opa1Height);
  EXPECT_EQ(r.ed->store.bound, pictures::StartElementBound);
}

TEST(Intro, TheStoreHoldsTheFileReadLast) {
  struct Case {
    double space_at_s;  // in phase 2, after a SPACE at once ended phase 1
    int height;
  } cases[] = {{10, Opa1Height}, {60, Opa2Height}, {100, Opa1Height}};
  for (const Case& c : cases) {
    IntroRun r("key SPACE\nwait " + std::to_string(c.space_at_s) + "\nkey SPACE\nwait 5\n");
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.ed->store.at(1, 5), c.height) << "SPACE at " << c.space_at_s;
  }
}

TEST(Intro, SampleFilesAreFoundIgnoringCaseThenBesideTheProgram) {
  const std::string exe_dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  IntroRun r("key SPACE\nwait 2.1\nkey SPACE\nwait 5\n");
  r.fs.files.clear();
  r.fs.files["GEHEN2.ANI"] = solid_set(Gehen2Height);
  r.fs.files[exe_dir + "/opa1.ani"] = solid_set(Opa1Height);
  ASSERT_TRUE(r.run());
  ASSERT_EQ(r.fs.opens.size(), 2u);
  EXPECT_EQ(r.fs.opens[0].first, "GEHEN2.ANI");
  EXPECT_EQ(r.fs.opens[1].first, exe_dir + "/opa1.ani");

  const std::vector<std::string> places = animation::sample_file_places(*r.ed, "opa2.ani");
  const std::string prefix = std::filesystem::path(exe_dir).parent_path().string();
  EXPECT_EQ(places, (std::vector<std::string>{"opa2.ani", exe_dir + "/opa2.ani",
                                              prefix + "/share/aniedit/opa2.ani",
                                              std::string(ANIEDIT_DATA_DIR) + "/opa2.ani"}));
}

// A missing or broken sample file shows the 52/53 screen for 10 seconds and
// ends the program, also when it is needed only at a turn of the figure.
TEST(Intro, MissingOrBrokenSampleFileEndsTheProgram) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: missing
  } cases[] = {
      {"gehen2.ani", nullptr}, {"gehen3.ani", "12\r\n8\r\n8\r\n 1  2 "}, {"opa2.ani", nullptr}};
  for (const Case& c : cases) {
    MemoryFiles fs;
    add_samples(fs);
    if (c.bytes == nullptr)
      fs.files.erase(c.name);
    else
      fs.files[c.name] = c.bytes;
    test_support::TestEditor t("wait 300\n", &fs);
    EXPECT_EQ(t.run(), 1) << c.name;
    EXPECT_TRUE(t.ended) << c.name;
    EXPECT_FALSE(t.ed->files.editor_open) << c.name;
    // "Datei nicht gefunden !" in yellow at the top left.
    EXPECT_EQ(t.ed->screen.text_colour, 14) << c.name;
    int yellow = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8 * 22; ++x) yellow += t.ed->screen.at(x, y) == 14;
    EXPECT_GT(yellow, 100) << c.name;
  }
}

TEST(Intro, MissingFileScreenStaysTenSeconds) {
  MemoryFiles fs;
  test_support::TestEditor t("wait 300\n", &fs);
  t.run();
  EXPECT_TRUE(t.ended);
  EXPECT_GE(t.platform->time_s() - HeadlessPlatform::StartTime_s, 10.0);
  EXPECT_LT(t.platform->time_s() - HeadlessPlatform::StartTime_s, 10.5);
}

// The script lines that every replayed session starts with get past the
// intro into the editor, with twelve black 50 x 50 pictures.
TEST(Intro, SkipIntroReachesTheEditor) {
  test_support::TestEditor t{std::string(test_support::SkipIntro)};
  EXPECT_EQ(t.run(), 0);
  EXPECT_FALSE(t.ended);
  EXPECT_TRUE(t.ed->files.editor_open);
  EXPECT_EQ(t.ed->store.picture_width, 50);
  EXPECT_EQ(t.ed->store.last_element, 822);
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(t.ed->store.at(2, k), 0);
}

// Started from a directory without sample files, the program finds them
// beside its executable (the build tree keeps copies there).
TEST(Intro, ReplayFromAnEmptyDirectoryFindsTheSamplesBesideTheProgram) {
  const std::string dir = test_support::make_temp_dir();
  const test_support::ReplayResult r =
      test_support::run_replay(dir, std::string(test_support::SkipIntro) + "dump screen.raw\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("program ended"), std::string::npos) << r.output;
  const std::string screen = test_support::read_file(dir + "/screen.raw");
  ASSERT_EQ(screen.size(), 640u * 480u);
  // The editor's grid, not the 52/53 screen.
  EXPECT_EQ(screen[0], 8);
}

}  // namespace
