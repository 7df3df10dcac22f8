// files/file_state.h: names shared by saving, loading and the export, and
// the sequence kept beside the pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class RecoveryCopies;
}

namespace files {

// The most pictures a sequence holds.
constexpr int SequenceCapacity = 12;

// A sequence as it outlives the screen: the pictures in the order shown
// (a repeat holds a picture for one more frame) and the tempo.
struct KeptSequence {
  std::vector<int> pictures;  // slot numbers 1 ... 12, at most 12
  float frame_delay = 0.0f;   // seconds, as the screen's speed steps left it
};

struct RecoveryState {
  // The copies of the working folder's editors (nullptr: only `path`).
  platform::RecoveryCopies* copies = nullptr;
  // Where this editor's copy lives; "" keeps none.
  std::string path;
  // Said once that no copy can be written.
  bool told_off = false;
  // A copy of this run, or one found at the start, is on disk.
  bool on_disk = false;
  // The history's revision the copy on disk holds.
  std::uint64_t written_revision = 0;
  // A write is due at program time due_s.
  bool due = false;
  double due_s = 0;
};

struct FileState {
  // The picture file saved last in this run ("" until the first save).
  std::string file_name;
  // Entries 1 ... 100; index 0 is the chooser's empty entry.
  std::array<std::string, 101> known_file_names;
  std::array<std::string, 101> file_list;
  std::string chosen_file;
  // Loads that read a file into the store and saves that wrote one, so
  // that the editor can tell when the set on disk is the one it shows.
  long files_loaded = 0;
  long files_saved = 0;
  RecoveryState recovery;
  // False until the editor screen has been set up after the intro.
  bool editor_open = false;
  // The last sequence composed on the sequence screen (left with at least
  // one picture) or loaded beside a picture file; no pictures when there is
  // none. Key L of that screen puts it back; saving writes it beside the
  // picture file.
  KeptSequence kept;
};

}  // namespace files
