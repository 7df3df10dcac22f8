// tools/anitool.cpp: command-line work on aniedit's picture files, built
// from the editor's own file code (reader and checks, writer, exporter,
// picture array layout).
//
// Each command is one entry of the table below: its file arguments, its
// options with the kind of value each takes, and its help. main reads a
// call with the programs' command-line reader (platform/command_line.h)
// against the entry's options, checks each value by its kind (wrong use:
// the usage line, exit 2) and hands the command arguments it can use as
// they are.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "anitool/commands.h"
#include "platform/command_line.h"

namespace {

using anitool::Arguments;
using anitool::OptionValue;

// Turns one command line into one call of a command function, driven by constant tables. main
// picks an entry of Commands by its name, and parse_call reads the remaining words against that
// entry's options, with parse_value checking each value by its kind. The results gather in an
// Arguments object that goes to the entry's run function, whose return value becomes the exit
// status. The same option tables feed the usage line, the help and the messages for a wrong value,
// so a new option needs only a table entry here and the command that reads it. Requests for help
// are answered before the options are checked.
enum class OptionKind { Flag, Whole, Seconds, SlotList, Size, Identifier, Choice, File };

// One option of one command. The same name can have another kind in another command: --frames is a
// Choice for png, a SlotList for gif and a Whole for import, so each command must read the
// OptionValue field that its own entry fills.
struct OptionSpec {
  const char* name;
  OptionKind kind;
  // What the usage line and the help show after the name, empty for a Flag. For a Choice it is
  // also the rule itself: parse_value accepts just the words between its bars, so rewording it
  // changes which calls are valid.
  const char* value_name;
  // min and max are both inclusive and count for Whole, Seconds (in hundredths), SlotList (each
  // number) and Size (each side). The other kinds ignore them and have 0, 0.
  int min;
  int max;
  // May hold line breaks; print_command_help indents the lines that follow one.
  const char* help;
};

// A max_files that stands for no practical limit: 1048576, which still fits the int that
// parse_call compares with the number of operands.
constexpr int Unlimited = 1 << 20;

// One command. The entries of Commands are filled by position, so the order of these fields must
// match them.
struct Command {
  const char* name;
  const char* files;  // the file arguments in the usage line
  int min_files;
  int max_files;
  // A view of one of the option arrays, not a copy; those arrays are constants at namespace scope
  // and so outlive it. {} means that the command takes no options.
  std::span<const OptionSpec> options;
  const char* summary;
  const char* help;
  // Called only after parse_call has accepted the call, so files has between min_files and
  // max_files entries and each option present has passed its check.
  int (*run)(const Arguments& args);
};

// The ranges in these help texts, such as 1-12 and 1-16, are written by hand while the checks use
// the constants beside them, so a changed constant needs its text changed too. The same holds for
// the other option tables.
constexpr OptionSpec PngOptions[] = {
    {"--slot", OptionKind::Whole, "K", 1, anitool::SlotCount, "only the picture of slot K (1-12)"},
    {"--scale", OptionKind::Whole, "N", 1, anitool::MaxScale,
     "every pixel an N x N square (1-16, default 1)"},
    {"--transparent", OptionKind::Flag, "", 0, 0, "colour 0 transparent"},
    {"--frames", OptionKind::Choice, "all|used", 0, 0,
     "the cells: all twelve pictures (the default), or only\n"
     "those in use: not empty, or shown by the sequence"},
    {"--strip", OptionKind::Flag, "", 0, 0, "the cells in one row instead of rows of six"},
    {"--json", OptionKind::File, "OUT.json", 0, 0,
     "also the frame data of the sheet as JSON (the array\n"
     "form of sprite-sheet tools): each frame of the\n"
     "sequence of FILE's .SEQ file (else each picture that\n"
     "is not empty) with its cell and duration in ms, and\n"
     "meta with the image, its size, scale and frameTags"},
};

// --delay is bounded in hundredths of a second: 1 to 65535 is 0.01 to 655.35 s, the largest value
// a GIF's 16-bit delay field holds. --loop goes one higher, to 65536, because the file stores the
// plays after the first, and 65535 is the most that its two bytes hold.
constexpr OptionSpec GifOptions[] = {
    {"--frames", OptionKind::SlotList, "K,K,...", 1, anitool::SlotCount,
     "the slots (1-12) in the order shown, repeats allowed\n"
     "(default: the sequence of FILE's .SEQ file, else every\n"
     "slot whose picture is not all black)"},
    {"--delay", OptionKind::Seconds, "SECONDS", 1, 65535,
     "how long each frame is shown (0.01-655.35; default:\n"
     "the sequence's delay + 1/60 s, at least 0.02, else 0.2)"},
    {"--scale", OptionKind::Whole, "N", 1, anitool::MaxScale,
     "every pixel an N x N square (1-16, default 1)"},
    {"--loop", OptionKind::Whole, "N", 0, 65536,
     "how many times the animation plays (0: for ever,\n"
     "the default)"},
    {"--transparent", OptionKind::Flag, "", 0, 0, "colour 0 transparent"},
};

// A Flag carries no value, so bas only asks whether the name is present in the options.
constexpr OptionSpec BasOptions[] = {
    {"--sequence", OptionKind::Flag, "", 0, 0,
     "a program that plays the sequence of FILE's .SEQ file\n"
     "instead: its pictures in order, at its tempo, walking\n"
     "as the editor's player walks"},
};

// Without --name, c_header derives the name from the file's name. A name given here is used as it
// stands, which is why its kind demands a valid C identifier.
constexpr OptionSpec CHeaderOptions[] = {
    {"--name", OptionKind::Identifier, "NAME", 0, 0,
     "the C name the arrays and macros begin with\n(default: the file's name, e.g. gehen2)"},
};

// The one range of --size applies to the width and the height alike, so 8x50 passes and 7x20 is
// refused.
constexpr OptionSpec ImportOptions[] = {
    {"--size", OptionKind::Size, "WxH", files::MinPictureSize, files::MaxPictureSize,
     "the size of a frame (8-50 each way): the PNG is a strip\n"
     "or a grid of such frames, read row by row"},
    {"--frames", OptionKind::Whole, "N", 1, anitool::SlotCount,
     "take the first N frames (1-12); without --size the PNG\n"
     "is a horizontal strip of N frames of one width"},
    {"--scale", OptionKind::Whole, "N", 1, anitool::MaxScale,
     "the image was exported at N x (1-16): each N x N block\n"
     "must be one colour and becomes one pixel"},
};

// The order here is the order in which print_usage lists the commands. find_command returns
// pointers into this array.
constexpr Command Commands[] = {
    {"check",
     "FILE...",
     1,
     Unlimited,
     {},
     "apply the editor's checks to picture files",
     "Reads each picture file with the checks of the editor's loader and prints\n"
     "one line for it: \"FILE: ok\", or what is wrong and where (the line, and the\n"
     "position of the number in the file). Exits 1 if any file fails.\n",
     anitool::check},
    {"info",
     "FILE",
     1,
     1,
     {},
     "what a picture file holds",
     "Prints the element bound and the picture size of FILE, and for each slot\n"
     "its size and whether it is empty (all colour 0), or else the box of its\n"
     "non-black pixels (two corners, both included) and the colours it uses.\n",
     anitool::info},
    {"png", "FILE OUT.png", 2, 2, PngOptions, "the pictures as a PNG sheet",
     "Writes the twelve pictures of FILE as a sheet of two rows of six cells one\n"
     "picture wide and high (slots 1-6 above, 7-12 below), or one picture alone,\n"
     "as an indexed PNG in the standard VGA palette. --frames used keeps only\n"
     "the cells in use, --strip puts them in one row, --json describes them for\n"
     "game engines and sprite-sheet tools, with the sequence kept beside FILE\n"
     "(GEHEN4.SEQ beside GEHEN4.ANI) as its animation.\n",
     anitool::png},
    {"gif", "FILE OUT.gif", 2, 2, GifOptions, "the pictures as an animated GIF",
     "Writes an animated GIF of pictures of FILE in the standard VGA palette, one\n"
     "frame for each slot chosen, every frame shown for the same time. When the\n"
     "editor's save kept a sequence beside FILE (GEHEN4.SEQ beside GEHEN4.ANI),\n"
     "the GIF plays it: its pictures in order, each for the sequence's delay\n"
     "plus 1/60 s as the sequence screen shows it, in hundredths of a second\n"
     "and at least 0.02 s.\n",
     anitool::gif},
    {"bas", "FILE [OUT.bas]", 1, 2, BasOptions, "the editor's BASIC program",
     "Writes the BASIC program that the editor's export writes for FILE, byte for\n"
     "byte. Without OUT.bas it goes beside FILE, named as the editor names it\n"
     "(GEHEN4.ANI gives GEHEN4.bas). With --sequence the program, in the same\n"
     "BASIC, plays the sequence kept in FILE's .SEQ file (GEHEN4.SEQ, written by\n"
     "the editor's save): each picture for the sequence's delay plus 1/60 s,\n"
     "walking along the line y = 360 as the sequence screen plays it, until\n"
     "SPACE ends a pass.\n",
     anitool::bas},
    {"c", "FILE OUT.h", 2, 2, CHeaderOptions, "the pictures as a C header",
     "Writes the pictures of FILE as a C header for programs that draw them\n"
     "themselves: the size as macros, for each slot a const unsigned char array\n"
     "of colour numbers 0-15 row by row, a table of the twelve, and the\n"
     "standard VGA palette as red, green, blue triples.\n",
     anitool::c_header},
    {"unpack",
     "FILE OUT.txt",
     2,
     2,
     {},
     "a picture file as readable text",
     "Writes the readable text form of FILE: a header with the size and the\n"
     "element bound, then one block per slot with one character per pixel\n"
     "(\".\" colour 0, 1-9 and a-f colours 1-15). pack turns it back into the\n"
     "same file, byte for byte.\n",
     anitool::unpack},
    {"pack",
     "SOURCE.txt OUT.ani",
     2,
     2,
     {},
     "make a picture file from its text form",
     "Makes the picture file of a text form as unpack writes it (comment lines\n"
     "start with #). The file is written only if the editor would load it.\n",
     anitool::pack},
    {"import", "IN.png|IN.gif OUT.ani", 2, 2, ImportOptions,
     "make a picture file from a PNG or a GIF",
     "Makes a picture file of a PNG or an animated GIF, each pixel the nearest of\n"
     "the 16 VGA colours (mostly transparent pixels are colour 0). The PNG is one\n"
     "picture, or with --size or --frames a strip or grid of up to 12 frames for\n"
     "slots 1, 2, ...; the frames of a GIF (at most 12, or the first N with\n"
     "--frames) go to slots 1, 2, ... as the GIF shows them. The other slots are\n"
     "black. Pictures are 8 to 50 pixels each way; a larger one is refused, never\n"
     "cut. With --scale N an image that anitool wrote at --scale N comes back.\n"
     "A GIF of anitool names the slot of each frame in a comment, and its frames\n"
     "go back to those slots. The file is what the editor's save writes, so that\n"
     "a png of all twelve pictures and a gif that shows every picture that is\n"
     "not empty import back byte for byte.\n",
     anitool::import},
};

// Builds the line from the table, for instance "usage: anitool c FILE OUT.h [--name NAME]". A Flag
// has an empty value name and gets no blank before the bracket: "[--strip]".
std::string usage_line(const Command& c) {
  std::string line = std::string("usage: anitool ") + c.name + " " + c.files;
  for (const OptionSpec& o : c.options) {
    line +=
        std::string(" [") + o.name + (o.kind == OptionKind::Flag ? "" : " ") + o.value_name + "]";
  }
  return line;
}

// The stream is a parameter because the list is part of the help on standard output but follows a
// wrong call on standard error.
void print_usage(std::ostream& out) {
  out << "usage: anitool COMMAND ARGUMENTS...\n\ncommands:\n";
  for (const Command& c : Commands) {
    out << "  anitool " << c.name << " " << c.files << "\n      " << c.summary << "\n";
  }
}

void print_program_help() {
  std::cout << "anitool: command-line work on aniedit's .ANI picture files, with the\n"
               "editor's own reader and checks, writer and exporter.\n\n";
  print_usage(std::cout);
  std::cout << "\nThe sequence that the editor's save keeps beside a picture file (GEHEN4.SEQ\n"
               "beside GEHEN4.ANI: its pictures in order and its tempo) is played by gif,\n"
               "described by png --json and written as a program by bas --sequence.\n"
               "import takes back, byte for byte, a PNG of all twelve pictures and a GIF\n"
               "of every picture that is not empty that anitool wrote.\n";
  std::cout << "\n\"anitool COMMAND --help\" explains a command and its options;\n"
               "\"anitool --version\" shows the version and licence.\n"
               "Exit status: 0 done, 1 a file could not be read, understood or written,\n"
               "2 wrong use.\n";
}

// Prints the usage line, the command's text and then its options in two columns: the name with its
// value, and the help.
void print_command_help(const Command& c) {
  std::cout << usage_line(c) << "\n\n" << c.help;
  if (!c.options.empty()) std::cout << "\noptions:\n";
  for (const OptionSpec& o : c.options) {
    std::string head = std::string("  ") + o.name + " " + o.value_name;
    // The first column is at least 22 wide and leaves at least two blanks after the name. "
    // --frames all|used" has 19 characters, 21 with the two blanks, and is filled to 22; a longer
    // one would push its own help to the right instead of being cut.
    head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
    std::string help = o.help;
    // Indents each further help line to the width of the first column. The search goes on behind
    // the line break just handled; the inserted blanks hold no line break, so the loop ends.
    for (std::size_t i = help.find('\n'); i != std::string::npos; i = help.find('\n', i + 1)) {
      help.insert(i + 1, std::string(head.size(), ' '));
    }
    std::cout << head << help << "\n";
  }
}

// A whole number of digits within [min, max].
bool parse_whole(const std::string& text, int min, int max, int& value) {
  // Refuses signs, blanks and an empty text, which atoi would let through. Nine digits are at most
  // 999999999, which fits an int, so atoi cannot overflow. Leading zeros pass: "007" is 7.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::atoi(text.c_str());
  // value is already set when the range check fails, so callers must use it only after a true
  // result.
  return value >= min && value <= max;
}

// Checks text by the option's kind and stores the result in the field of v that belongs to that
// kind. v must be fresh, since slot numbers are appended to what it holds, and it may be partly
// filled when the result is false.
bool parse_value(const OptionSpec& o, const std::string& text, OptionValue& v) {
  switch (o.kind) {
    case OptionKind::Flag:
      return true;
    case OptionKind::Whole:
      return parse_whole(text, o.min, o.max, v.number);
    case OptionKind::Seconds: {
      // Only digits and at most one point get as far as strtod, which by itself would also take
      // signs, exponents and words such as "inf". ".5" and "2." are valid, a lone "." is not.
      if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
          text.find('.') != text.rfind('.') || text.size() > 12 || text == ".")
        return false;
      // Rounds instead of cutting: 0.29 * 100 is slightly below 29 in binary floating point, and a
      // plain cast would give 28. A text such as "0.004" rounds to 0 and then fails the minimum of
      // 1.
      v.centiseconds = static_cast<int>(std::lround(std::strtod(text.c_str(), nullptr) * 100));
      return v.centiseconds >= o.min && v.centiseconds <= o.max;
    }
    case OptionKind::SlotList: {
      std::size_t start = 0;
      while (true) {
        const std::size_t comma = text.find(',', start);
        int slot = 0;
        // For the last number comma is npos, and the huge count makes substr take the rest of the
        // text. An empty piece fails in parse_whole, so "1,,2" and "1," are refused.
        if (!parse_whole(text.substr(start, comma - start), o.min, o.max, slot)) return false;
        v.slots.push_back(slot);
        // Repeated slots are allowed, so the list's length is limited separately, to 1000 entries.
        // The limit is checked once, after the last number.
        if (comma == std::string::npos) return v.slots.size() <= 1000;
        start = comma + 1;
      }
    }
    case OptionKind::Size: {
      const std::size_t x = text.find_first_of("xX");
      // Splits at the first x only. "16x16x2" leaves "16x2" for the height, which fails as it is
      // not all digits.
      return x != std::string::npos && parse_whole(text.substr(0, x), o.min, o.max, v.width) &&
             parse_whole(text.substr(x + 1), o.min, o.max, v.height);
    }
    case OptionKind::Choice: {
      // Bars around both the list and the text make only whole words match: in "|all|used|",
      // "|all|" is found and "|al|" is not. A text with a bar of its own is refused below, or
      // "all|used" would match as well.
      const std::string choices = std::string("|") + o.value_name + "|";
      v.text = text;
      return !text.empty() && text.find('|') == std::string::npos &&
             choices.find("|" + text + "|") != std::string::npos;
    }
    case OptionKind::File:
      v.text = text;
      return !text.empty();
    case OptionKind::Identifier: {
      const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
      v.text = text;
      // The letters are listed instead of asking isalpha, so the answer does not depend on the
      // locale. The name goes unchanged into the C header, hence no digit first.
      return !text.empty() && text.size() <= 64 && letters.find(text[0]) != std::string::npos &&
             text.find_first_not_of(letters + "0123456789") == std::string::npos;
    }
  }
  // Each case above returns; this is reached only by a value outside the enumeration.
  return false;
}

// What an option's value must be, for the message of a wrong call.
std::string value_wanted(const OptionSpec& o) {
  const std::string range = std::to_string(o.min) + " to " + std::to_string(o.max);
  std::string what;
  switch (o.kind) {
    case OptionKind::Flag:
      what = "no value";
      break;
    case OptionKind::Whole:
      what = "a whole number from " + range;
      break;
    case OptionKind::Seconds:
      // Fixed text, unlike the other ranges: min and max are in hundredths here, so it must be
      // kept in step with the table entry of --delay.
      what = "seconds from 0.01 to 655.35";
      break;
    case OptionKind::SlotList:
      what = "slot numbers from " + range + " separated by commas";
      break;
    case OptionKind::Size:
      what = "WxH, both from " + range;
      break;
    case OptionKind::Identifier:
      what = "a C name: letters, digits and _, not a digit first";
      break;
    case OptionKind::Choice:
      what = std::string("one of ") + o.value_name;
      break;
    case OptionKind::File:
      what = "a file name";
      break;
  }
  return std::string(o.name) + " wants " + what;
}

// Checks the call, read by the programs' reader against the command's
// options; on a wrong one says what is wrong ("" for a wrong count).
bool parse_call(const Command& c, const std::vector<std::string>& words, Arguments& args,
                std::string& problem) {
  std::vector<platform::LongOption> table;
  // The table keeps the order of c.options, because the reader reports options by their index and
  // the code below uses that index on c.options.
  for (const OptionSpec& o : c.options) table.push_back({o.name, o.kind != OptionKind::Flag});
  const platform::ReadOptions read = platform::read_options(table, words);
  // The values in the order given, each before any later mistake.
  for (const platform::ReadOptions::Given& g : read.given) {
    const OptionSpec& o = c.options[g.option];
    OptionValue value;
    if (!parse_value(o, g.value, value)) {
      problem = value_wanted(o);
      return false;
    }
    // Stored under the name with its dashes, the key that commands pass to has, option and number.
    args.options[o.name] = value;
  }
  using Problem = platform::ReadOptions::Problem;
  switch (read.problem) {
    case Problem::None:
      break;
    case Problem::Unknown:
      problem = "unknown option " + read.word;
      return false;
    case Problem::NoValue:
    // One message serves both: an option without its value gets the value it wants, and a Flag
    // with a value gets "wants no value".
    case Problem::ValueNotTaken:
      problem = value_wanted(c.options[read.option]);
      return false;
    case Problem::GivenTwice:
      problem = std::string(c.options[read.option].name) + " given twice";
      return false;
  }
  args.files = read.operands;
  const int n = static_cast<int>(args.files.size());
  // A wrong number of files returns false with problem still empty, and main then prints the usage
  // line alone.
  return n >= c.min_files && n <= c.max_files;
}

// Needs the exact name, in lower case as in the table; nullptr when there is none.
const Command* find_command(const std::string& name) {
  for (const Command& c : Commands) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

// Finds a request for help anywhere among the words, even in a call that is otherwise wrong, as
// main asks this before parse_call. After "--" the words are operands, so "-- --help" names a
// file.
bool asks_for_help(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == "--") return false;
    if (w == "--help" || w == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come first: argv[1] and argv + 2 below are valid only with at least two entries.
  if (argc < 2) {
    print_usage(std::cerr);
    return anitool::ExitUsage;
  }
  const std::string name = argv[1];
  const std::vector<std::string> words(argv + 2, argv + argc);
  if (name == "help" || name == "--help" || name == "-h") {
    // "help png" explains png. With no word, several words or an unknown command the general help
    // is shown, still with exit status 0.
    const Command* c = words.size() == 1 ? find_command(words[0]) : nullptr;
    if (c) {
      print_command_help(*c);
    } else {
      print_program_help();
    }
    return anitool::ExitOk;
  }
  // A lone "-" is not taken as an option; it goes on to the command lookup and is reported as
  // unknown.
  if (name.size() > 1 && name[0] == '-') {
    // --version, or an option that anitool does not have, as every program reads them.
    const platform::ProgramSpec program{"anitool", "COMMAND ARGUMENTS...", "", {}, 0, 0};
    platform::CommandLine unused;
    const int status = platform::read_command_line(program, {name}, unused, std::cout, std::cerr);
    // A status from 0 up is final and becomes the exit status; a negative one falls through to the
    // usage text and status 2.
    if (status >= 0) return status;
    print_usage(std::cerr);
    return anitool::ExitUsage;
  }
  const Command* c = find_command(name);
  if (!c) {
    std::cerr << "anitool: unknown command \"" << name << "\"\n\n";
    print_usage(std::cerr);
    return anitool::ExitUsage;
  }
  if (asks_for_help(words)) {
    print_command_help(*c);
    return anitool::ExitOk;
  }
  Arguments args;
  std::string problem;
  if (!parse_call(*c, words, args, problem)) {
    // Messages go to standard error, since a command's result may itself go to standard output.
    if (!problem.empty()) std::cerr << "anitool " << c->name << ": " << problem << "\n";
    std::cerr << usage_line(*c) << "\n";
    return anitool::ExitUsage;
  }
  return c->run(args);
}
