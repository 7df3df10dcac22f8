// files/export.cpp: the BASIC program with the pictures in DATA lines.
//
// The program is made from the set that the save just wrote, so that its
// pictures are exactly those of the file. It is written like the picture
// file: to a temporary file, renamed when complete.
#include "files/export.h"

#include <cmath>
#include <cstdio>

#include "devices/bitmap_text.h"
#include "files/editor.h"
#include "files/file_ops.h"
#include "files/sequence_file.h"
#include "frame/colours.h"
#include "frame/device_ops.h"
#include "frame/text.h"
#include "pictures/picture_data.h"
#include "widgets/message.h"

namespace files {
namespace {

constexpr int ValuesPerLine = 20;
// The export's questions and its report, shadowed in double-height bitmap
// text: the y of each line and the pitch of its font rows.
constexpr int QuestionY = 220, QuestionSecondY = 250, OkayY = 280;
constexpr int DoubleHeight = 2;
using pictures::SlotCount;

// Lines 1 to 22: the player.
constexpr const char* PlayerLines[] = {
    "SCREEN 12 : CLS : DEFINT a-z",
    "READ we",
    "REDIM b1(we,12)",
    "For i=1 to 12",
    "For ii=0 to we:read b1(ii,i) : next",
    "next",
    "for i=1 to 6",
    "put(i*52,150),b1(0,i)",
    "next",
    "for i=7 to 12",
    "put((i-6)*52,200),b1(0,i)",
    "next",
    "FOR i = 1 TO 1000",
    "a$ = INKEY$",
    "FOR ii = 1 TO 6",
    "PUT (400, 200), b1(0, ii), XOR",
    "t!=TIMER:DO while TIMER-t! < .8 : LOOP",
    "PUT (400, 200), b1(0, ii), XOR",
    "NEXT",
    "IF a$ = CHR$(32) THEN EXIT FOR",
    "NEXT",
    "REM",
};

constexpr const char* LineEnd = "\r\n";

// Values in DATA lines of at most 20: "Data  1 , 2 ,...  20 " with CR LF.
std::string data_values(const std::vector<int>& values) {
  std::string out;
  int in_line = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (in_line == 0) out += "Data ";
    out += print_form(values[i]);
    ++in_line;
    if (in_line == ValuesPerLine || i + 1 == values.size()) {
      out += LineEnd;
      in_line = 0;
    } else {
      out += ",";
    }
  }
  return out;
}

// Seconds as a BASIC single-precision constant, seven digits after the
// point and no leading zero: 0.1366667 -> ".1366667".
std::string basic_seconds(double seconds) {
  const long ten_millionths = std::lround(seconds * 1e7);
  char digits[32];
  std::snprintf(digits, sizeof digits, "%ld.%07ld", ten_millionths / 10000000,
                ten_millionths % 10000000);
  std::string text = digits;
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

}  // namespace

std::string program_file_name(const std::string& file_name) {
  const std::size_t keep = file_name.size() >= 3 ? file_name.size() - 3 : 0;
  return file_name.substr(0, keep) + "bas";
}

namespace {

// Lines 23 on: the name, the sizes and the pictures' DATA lines.
std::string data_lines(const AniSet& set, const std::string& program_file) {
  std::string out;
  out += "REM  ***********  Daten f\x81r " + program_file + LineEnd;
  out += "DATA " + print_form(set.last_element) + LineEnd;
  out += std::string("REM ********* Wieviele Daten in einem Array") + LineEnd;
  out += "rem ***** BREIT " + print_form(set.width) + "  ****** HOCH " + print_form(set.height) +
         LineEnd;
  for (int k = 1; k <= SlotCount; ++k) {
    out += "REM ************* Bild " + print_form(k) + LineEnd;
    std::vector<int> values;
    const std::vector<std::int16_t>& p = set.pictures[k];
    for (int e = 0; e <= set.last_element; ++e)
      values.push_back(e < static_cast<int>(p.size()) ? p[e] : 0);
    out += data_values(values);
  }
  return out;
}

// The player of the sequence screen: the figure starts at x = 398 on the
// line y = 360, walks 2 pixels left per picture, then 2 right from the left
// edge and 1 left from x = 580; a SPACE ends the play after the pass. Each
// picture is shown for frame_delay plus one display frame, which the
// program waits in one TIMER loop.
std::vector<std::string> sequence_player(float frame_delay) {
  char wait[96];
  std::snprintf(wait, sizeof wait, "t!=TIMER:DO while TIMER-t! < %s : LOOP",
                basic_seconds(picture_duration_s(frame_delay)).c_str());
  // Lines 1 to 6 of the export read the pictures.
  std::vector<std::string> lines(std::begin(PlayerLines), std::begin(PlayerLines) + 6);
  for (const char* line :
       {"READ n", "REDIM f(n)", "For ii=1 to n:read f(ii) : next", "x = 398 : s = -2",
        "FOR i = 1 TO 1000", "FOR ii = 1 TO n", "PUT (x, 360), b1(0, f(ii)), XOR",
        static_cast<const char*>(wait), "PUT (x, 360), b1(0, f(ii)), XOR", "x = x + s",
        "IF x < 1 THEN s = 2", "IF x > 580 THEN s = -1", "IF INKEY$ = CHR$(32) THEN a$ = CHR$(32)",
        "NEXT", "IF a$ = CHR$(32) THEN EXIT FOR", "IF n < 2 THEN EXIT FOR", "NEXT", "REM"})
    lines.push_back(line);
  return lines;
}

}  // namespace

std::string format_program(const AniSet& set, const std::string& program_file) {
  std::string out;
  for (const char* line : PlayerLines) out += std::string(line) + LineEnd;
  return out + data_lines(set, program_file);
}

std::string format_sequence_program(const AniSet& set, const KeptSequence& sequence,
                                    const std::string& program_file) {
  std::string out;
  for (const std::string& line : sequence_player(sequence.frame_delay)) out += line + LineEnd;
  out += data_lines(set, program_file);
  out += std::string("REM ************* Folge") + LineEnd;
  out += "DATA " + print_form(static_cast<int>(sequence.pictures.size())) + LineEnd;
  return out + data_values(sequence.pictures);
}

void export_program(Editor& ed, const AniSet& saved) {
  frame::Screen& s = ed.screen;
  frame::clear_screen(s);
  widgets::draw_centred_shadowed(ed.screen, ui_text(ed, texts::Text::ExportQuestion), QuestionY,
                                 frame::Red, frame::Yellow, DoubleHeight);
  widgets::draw_centred_shadowed(ed.screen, ui_text(ed, texts::Text::ExportQuestionSecond),
                                 QuestionSecondY, frame::Yellow, frame::LightRed, DoubleHeight);
  if (!texts::is_yes(ed.settings.language, frame::wait_for_key(ed))) return;

  frame::clear_screen(s);
  const std::string& file_name = ed.files.file_name;
  const std::string program_file = program_file_name(file_name);
  widgets::draw_centred_shadowed(ed.screen, ui_text(ed, texts::Text::ExportOkay) + program_file,
                                 OkayY, frame::Red, frame::Yellow, DoubleHeight);

  pictures::PictureStore& st = ed.store;
  st.last_element = saved.last_element;
  st.picture_width = saved.width;
  st.picture_height = saved.height;
  if (!replace_file(ed, program_file, format_program(saved, program_file))) return;
  frame::pause_seconds(ed, 3);
}

}  // namespace files
