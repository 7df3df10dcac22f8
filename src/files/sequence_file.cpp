// files/sequence_file.cpp: the .SEQ file (its form: sequence_file.h).
#include "files/sequence_file.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <vector>

namespace files {
namespace {

constexpr const char* Kind = "aniedit sequence";
constexpr const char* LineEnd = "\r\n";
constexpr int MaxDecimals = 17;

// The lines of the text, without their CR LF or LF.
std::vector<std::string> lines_of(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A last line without LF still counts. Empty lines inside the text are kept, so line numbers in
  // errors stay right; only those at the end are dropped.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Splits at any run of white space, so extra spaces between words or around them do no harm.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A decimal number "-0.12", "0.3", "1": digits, at most one point, a sign
// in front; read as the C locale reads it.
bool read_decimal(const std::string& text, float& value) {
  // Skips exactly one leading minus. With "--1" the result is 0, and the character check below
  // then meets a minus and refuses the text.
  const std::size_t digits = text.find_first_not_of('-') == 1 ? 1 : 0;
  if (text.size() <= digits || text.find_first_not_of("0123456789.", digits) != std::string::npos ||
      text.find('.') != text.rfind('.') || text.size() > 24 ||
      text.find_first_of("0123456789") == std::string::npos)
    return false;
  std::istringstream in(text);
  // Keeps the point as the decimal sign whatever the program's global locale is.
  in.imbue(std::locale::classic());
  in >> value;
  return !in.fail();
}

std::string fixed(float value, int decimals) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(decimals) << value;
  return out.str();
}

// The fewest decimals that read back as the value itself.
std::string shortest_decimal(float value) {
  // For 0.12f, "0.1" reads back as another value and "0.12" as the same one, so two decimals are
  // written. Starting at one decimal makes 0 come out as "0.0".
  for (int d = 1; d < MaxDecimals; ++d) {
    float back = 0;
    const std::string text = fixed(value, d);
    if (read_decimal(text, back) && back == value) return text;
  }
  return fixed(value, MaxDecimals);
}

// The result is false in every case, so a check can set the error and leave in one return
// statement.
bool refuse(std::string& error, std::size_t line, const std::string& what) {
  error = "line " + std::to_string(line) + ": " + what;
  return false;
}

}  // namespace

std::string sequence_file_name(const std::string& picture_file) {
  // The point is among the characters kept: of the ten in "GEHEN4.ANI" seven stay. A name shorter
  // than three characters is replaced whole.
  const std::size_t keep = picture_file.size() >= 3 ? picture_file.size() - 3 : 0;
  return picture_file.substr(0, keep) + "SEQ";
}

// Expects at least one picture, which save_pictures checks before calling: parse_sequence refuses
// a "pictures" line without numbers.
std::string format_sequence(const KeptSequence& sequence) {
  std::string out = std::string(Kind) + LineEnd + "pictures";
  for (int p : sequence.pictures) out += " " + std::to_string(p);
  out += LineEnd;
  out += "delay " + shortest_decimal(sequence.frame_delay) + LineEnd;
  return out;
}

// Values are gathered in a local sequence and handed over only after the last check.
// read_kept_sequence relies on this: it empties the kept sequence first, and a refused file leaves
// it empty.
bool parse_sequence(std::string_view bytes, KeptSequence& sequence, std::string& error) {
  const std::vector<std::string> lines = lines_of(bytes);
  if (lines.empty() || lines[0] != Kind)
    return refuse(error, 1, std::string("not a sequence file (no \"") + Kind + "\")");
  if (lines.size() < 3)
    return refuse(error, lines.size() + 1,
                  "the file ends early; a \"pictures\" and a \"delay\" line are wanted");
  if (lines.size() > 3) return refuse(error, 4, "more than three lines");
  KeptSequence read;
  const std::vector<std::string> pictures = words_of(lines[1]);
  if (pictures.empty() || pictures[0] != "pictures")
    return refuse(error, 2, "\"pictures\" and the picture numbers are wanted");
  if (pictures.size() == 1) return refuse(error, 2, "no picture numbers");
  // Word 0 is the keyword, hence the + 1: 13 words are 12 pictures.
  if (pictures.size() > SequenceCapacity + 1) return refuse(error, 2, "more than 12 pictures");
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    const std::string& w = pictures[i];
    // The length and digit checks come before std::stoi, which therefore can neither throw nor
    // overflow. Other words become 0 and fail the range check: "07" is read as 7, while "007",
    // "-1" and "13" are refused.
    const int p =
        w.size() <= 2 && w.find_first_not_of("0123456789") == std::string::npos ? std::stoi(w) : 0;
    if (p < 1 || p > SequenceCapacity)
      return refuse(error, 2, "\"" + w + "\" is no picture number from 1 to 12");
    read.pictures.push_back(p);
  }
  const std::vector<std::string> delay = words_of(lines[2]);
  if (delay.size() != 2 || delay[0] != "delay")
    return refuse(error, 3, "\"delay\" and the seconds are wanted");
  if (!read_decimal(delay[1], read.frame_delay))
    return refuse(error, 3, "\"" + delay[1] + "\" is no decimal number");
  // Both limits are allowed. "-0.01" reads as the same float as MinSequenceDelay_s and passes.
  if (!(read.frame_delay >= MinSequenceDelay_s && read.frame_delay <= MaxSequenceDelay_s))
    return refuse(error, 3, "the delay " + delay[1] + " is not from -0.01 to 0.34 seconds");
  sequence = read;
  return true;
}

// A delay of 0.12 gives about 0.137 s. Even the lowest delay accepted from a file, -0.01, leaves a
// positive time of about 0.007 s.
double picture_duration_s(float frame_delay) {
  return static_cast<double>(frame_delay) + DisplayFrame_s;
}

}  // namespace files
