// tools/monkey/monkey.h: random but plausible sessions of the whole editor,
// run under its invariant checks.
//
// The generator writes the replay script while the program runs: whenever
// the program has carried out every line so far, it looks at what the
// screen shows and adds the lines of one more gesture (a click, a stroke of
// the pen, a held button, keys, a name typed, a pause). Only the seed
// decides, so a seed gives the same script and the same run every time,
// and the script alone replays the run in aniedit-replay --check.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Editor;

namespace monkey {

// A small generator of its own, so that a seed means the same numbers
// with every compiler and library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  int below(int n);             // 0 ... n - 1
  int between(int lo, int hi);  // lo ... hi
  bool chance(int percent);
  // An index drawn with the given weights.
  int weighted(const std::vector<int>& weights);

 private:
  std::uint64_t state_;
};

// What the screen shows, as far as the generator needs to know.
enum class View {
  Intro,           // the start-up intro
  Editor,          // the editor screen
  EditorQuestion,  // the editor screen with a question on the status bar
  ColourMode,      // colour replacement: the pointer held in the grid
  CircleDialog,    // the circle tool: the pointer held in its dialog
  Sequence,        // the sequence screen
  SequencePlaying,
  Chooser,  // the file chooser of loading
  Text,     // a text screen: questions, the name prompt, messages
};
View classify(const Editor& ed);
const char* view_name(View v);

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}

  // The script lines of the next gesture for what the screen shows; the
  // input events (moves, button changes, keys) it holds are added to `events`.
  std::string next_gesture(const Editor& ed, long& events);
  View last_view() const { return view_; }

 private:
  void editor_gesture(const Editor& ed);
  void colour_mode_gesture(const Editor& ed);
  void circle_gesture();
  void sequence_gesture(bool playing);
  void chooser_gesture();
  void question_gesture();
  void text_gesture();

  // Script lines. The pointer never ends up on the END button with a
  // button pressed, so a session ends only when its events are spent.
  void move(int x, int y);
  void buttons(int b);
  void click(int x, int y, int b, double hold_s);
  void key(const std::string& name);
  void wait(double seconds);
  void type_name();
  void random_key();
  double hold_time();
  double gap_time();

  Rng rng_;
  View view_ = View::Intro;
  std::string out_;
  long events_ = 0;
  int x_ = 320, y_ = 240, buttons_ = 0;  // the pointer as the script left it
  int target_w_ = 0, target_h_ = 0;      // the picture size the size buttons head for
};

// The files of the scratch directory: the four sample files, valid picture
// files of other sizes and names, and malformed ones.
void prepare_scratch_dir(const std::string& dir);

struct RunResult {
  bool failed = false;
  std::string what;  // the failure
  int line = 0;      // the script line carried out last
  long events = 0;   // input events carried out (of a generated script)
  int passes = 0;    // actions and passes checked
  double program_s = 0;
  long files = 0;                       // files written and checked
  long faults = 0;                      // file operations made to fail
  std::map<std::string, long> actions;  // checks by what they followed
  std::map<std::string, long> views;    // gestures by the screen shown
};

// Runs the editor in the current directory on a script of `events` input
// events made from `seed`; the script is appended to `script` and, when
// `stream` is not empty, written to that file as it grows. With
// `fault_percent` above 0 that many of every hundred file operations fail
// (see faults.h), as the script's first line records.
RunResult run_monkey(std::uint64_t seed, long events, std::string& script,
                     const std::string& stream, int fault_percent = 0);
// Runs the editor in the current directory on a script, with the checks
// and the faults its first line asks for.
RunResult run_script(const std::string& script);

// The first line of a script whose file operations fail: "# faults SEED PERCENT".
std::string faults_line(std::uint64_t seed, int percent);
bool read_faults_line(const std::string& script, std::uint64_t& seed, int& percent);

// The shortest script found that still fails as `script` does (the same
// failure, numbers aside), each try run in a fresh scratch directory.
std::string shrink_script(const std::string& script, const std::string& scratch_base);

}  // namespace monkey
