// animation/intro.cpp: the start-up intro.
//
// Four sample picture files are read into the picture store, their twelve
// pictures shown side by side at the top of the screen, and a figure walks
// across the screen below them, one picture per 0.2 s frame, drawn and
// removed with XOR. Phase 1 walks "gehen2.ani" to the left and "gehen3.ani"
// back until SPACE or the right edge; phase 2 walks the old man of
// "opa1.ani" and "opa2.ani" to and fro until SPACE. The editor's set-up
// clears the store afterwards, so no sample picture reaches the editor.
#include "animation/intro.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "animation/editor.h"
#include "files/ani_format.h"
#include "files/disk_errors.h"
#include "files/file_ops.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"

namespace animation {
namespace {

constexpr float FrameTime_s = 0.2f;
constexpr int FigureY = 236;
constexpr int StartX = 579;
constexpr int WalkStep = 3;
// The figure turns (or, walking out, stops) once it passes these columns.
constexpr int LeftTurn = 4, RightTurn = 580;
constexpr int TopRowX = 10, TopRowPitch = 50, TopRowY = 20;
// The text places of a phase: the credit line above the pictures and the
// request for a key near the bottom, as (row, column).
constexpr int CreditRow = 1, CreditColumn = 30;
constexpr int KeyRequestRow = 29, KeyRequestColumn = 34;
constexpr int FileNotFound = 53;

// The first place that holds the file decides; a file there that is not a
// valid picture file counts as missing.
bool try_read_sample(Editor& ed, const std::string& name, files::AniSet& set) {
  for (const std::string& path : sample_file_places(ed, name)) {
    std::string bytes;
    // A FIFO, a device or a directory of that name is no sample file.
    if (files::read_file_quietly(ed.platform.files(), path, bytes) != 0) continue;
    std::string error;
    return files::parse_ani(bytes, set, error) && set.last_element <= ed.store.bound;
  }
  return false;
}

// Tells on stderr where a missing sample file was looked for, since the
// screen names only the file.
void report_missing_sample(Editor& ed, const std::string& name) {
  std::string places;
  for (const std::string& path : sample_file_places(ed, name)) {
    std::error_code ec;
    const std::filesystem::path place = std::filesystem::absolute(path, ec);
    places += (places.empty() ? "" : ", ") + (ec ? path : place.string());
  }
  std::fprintf(stderr, "aniedit: sample picture %s missing or unreadable; looked for %s\n",
               name.c_str(), places.c_str());
}

// Reads a sample file, going to the disk-error handling (which ends the
// program) while it is missing. False when the handling says to skip it.
bool read_sample(Editor& ed, const std::string& name, files::AniSet& set) {
  while (!try_read_sample(ed, name, set)) {
    report_missing_sample(ed, name);
    if (files::handle_file_error(ed, FileNotFound) != files::FileErrorOutcome::Retry) return false;
  }
  return true;
}

// Elements 0 ... last_element of every slot into the store (which is neither
// resized nor cleared first), each picture drawn in the top row.
void show_sample(Editor& ed, const files::AniSet& set) {
  pictures::PictureStore& store = ed.store;
  store.last_element = set.last_element;
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    for (int e = 0; e <= set.last_element; ++e) store.at(e, k) = set.pictures[k][e];
    frame::put_picture(ed.screen, TopRowX + TopRowPitch * (k - 1), TopRowY, store.slot(k),
                       frame::PutAction::Pset);
  }
}

void change_sample(Editor& ed, const char* name) {
  files::AniSet set;
  if (read_sample(ed, name, set)) show_sample(ed, set);
}

// Clears the screen, shows the credit line and the file's pictures, and asks
// for a key.
void start_phase(Editor& ed, const char* name) {
  frame::clear_screen(ed.screen);
  files::AniSet set;
  const bool read = read_sample(ed, name, set);
  frame::set_text_colour(ed.screen, frame::LightRed);
  frame::locate(ed.screen, CreditRow, CreditColumn);
  frame::print_text(ed.screen, ui_text(ed, texts::Text::IntroCredit), frame::LineEnd::Yes);
  if (read) show_sample(ed, set);
  frame::locate(ed.screen, KeyRequestRow, KeyRequestColumn);
  frame::print_text(ed.screen, ui_text(ed, texts::Text::PressAKey));
}

struct Figure {
  int x = StartX;
  int step = -WalkStep;
};

// Shows slot p at the figure's place for one frame and moves it on.
void walk_one_frame(Editor& ed, Figure& f, int p) {
  const std::span<const std::int16_t> picture = ed.store.slot(p);
  frame::put_picture(ed.screen, f.x, FigureY, picture, frame::PutAction::Xor);
  frame::wait_timer(ed, frame::timer_seconds(ed), FrameTime_s);
  frame::wait_retrace(ed);
  frame::put_picture(ed.screen, f.x, FigureY, picture, frame::PutAction::Xor);
  f.x += f.step;
}

bool space_pressed(Editor& ed) { return frame::read_key(ed) == " "; }

// Eight frames to the left, back to the right, and out past RightTurn.
void phase_walk(Editor& ed) {
  start_phase(ed, "gehen2.ani");
  Figure f;
  bool stop = false;
  do {
    for (int p = 1; p <= 8; ++p) {
      walk_one_frame(ed, f, p);
      if (f.x < LeftTurn) {
        change_sample(ed, "gehen3.ani");
        f.step = WalkStep;
      }
      if (f.x > RightTurn) stop = true;
      if (space_pressed(ed)) stop = true;
    }
  } while (!stop);
}

// The old man, three frames, turning at both edges until SPACE.
void phase_old_man(Editor& ed) {
  start_phase(ed, "opa1.ani");
  Figure f;
  bool stop = false;
  do {
    for (int p = 1; p <= 3; ++p) {
      walk_one_frame(ed, f, p);
      if (f.x < LeftTurn) {
        change_sample(ed, "opa2.ani");
        f.step = WalkStep;
      }
      if (f.x > RightTurn) {
        change_sample(ed, "opa1.ani");
        f.step = -WalkStep;
      }
      if (space_pressed(ed)) stop = true;
    }
  } while (!stop);
}

}  // namespace

std::vector<std::string> sample_file_places(Editor& ed, const std::string& name) {
  return sample_file_places(ed.platform.files(), name);
}

std::vector<std::string> sample_file_places(platform::FileSystem& fs, const std::string& name) {
  std::vector<std::string> places{files::disk_name(fs, name)};
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) {
    places.push_back((exe.parent_path() / name).string());
    // An installed tree moved to another prefix keeps bin/ beside share/.
    places.push_back((exe.parent_path().parent_path() / "share" / "aniedit" / name).string());
  }
#ifdef ANIEDIT_DATA_DIR
  places.push_back((std::filesystem::path(ANIEDIT_DATA_DIR) / name).string());
#endif
  return places;
}

void run_intro(Editor& ed) {
  phase_walk(ed);
  phase_old_man(ed);
}

}  // namespace animation
