// anitool bas and c: the pictures as program text, the editor's BASIC
// program and a C header.
#include "commands.h"
#include "files/export.h"
#include "files/sequence_file.h"
#include "images.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace anitool {

// Turns the pictures of a file into program text. bas produces a BASIC program through the
// editor's own formatters, while c_header builds a C header here, with header_text putting
// together names, palette and pixel arrays. Both first read the picture file with read_ani, build
// the whole text in memory and hand it to write_file last, so an error on the way leaves the
// output file untouched.
int bas(const Arguments& args) {
  const std::string& path = args.files[0];
  files::AniSet set;
  std::string error;
  if (!read_ani(path, set, error)) return fail(error);
  // The editor names the program after the picture file, in code page 437
  // inside the text and UTF-8 on disk, and writes it beside that file. From
  // standard input the program is named after OUT.bas.
  const bool from_input = path == StandardStream;
  // An OUT.bas given in the call wins; otherwise the program goes into the picture file's own
  // directory. Standard input has no name to derive one from, so target stays empty and the next
  // check refuses the call.
  const std::string target = args.files.size() > 1 ? args.files[1]
                             : from_input
                                 ? std::string()
                                 : directory_part(path) + files::program_file_name(base_name(path));
  // Standard output is refused too, because the name inside the program is taken from target here
  // and "-" is not one. With a real picture file "-" passes, as the name then comes from that
  // file.
  if (from_input && (target.empty() || target == StandardStream))
    return fail("bas: a picture file from standard input needs a file name OUT.bas");
  // The name is converted to code page 437 before it goes into the text, while target keeps the
  // original bytes for the file system. The two must not be swapped.
  const std::string program =
      from_input ? platform::utf8_to_cp437(base_name(target))
                 : files::program_file_name(platform::utf8_to_cp437(base_name(path)));
  std::string text;
  if (args.has("--sequence")) {
    files::KeptSequence sequence;
    const int found = read_sequence(path, sequence, error);
    if (found < 0) return fail(error);
    // A missing sequence is an error only here, where --sequence asked for it; the plain program
    // never looks for one.
    if (found == 0)
      return fail(path + ": no sequence file " + files::sequence_file_name(base_name(path)) +
                  " beside it; the editor's save writes one");
    text = files::format_sequence_program(set, sequence, program);
  } else {
    text = files::format_program(set, program);
  }
  if (!write_file(target, text, error)) return fail(error);
  return ExitOk;
}

namespace {

// Indexed by colour number, in step with platform::VgaPalette; the names appear only in the
// comments of the header's palette.
constexpr const char* ColourNames[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

bool is_identifier_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "gehen2.ani" -> "gehen2", "3 men.ani" -> "ani_3_men".
std::string identifier_from(const std::string& file) {
  // Cuts at the last dot only, so "a.b.ani" becomes "a.b" and then "a_b". Without a dot rfind
  // gives npos and the whole name stays.
  std::string name = file.substr(0, file.rfind('.'));
  for (char& c : name) {
    // Works byte by byte, so a letter that takes two bytes in UTF-8 becomes two underscores.
    if (!is_identifier_char(c)) c = '_';
  }
  // Reached by a name such as ".ani", which has nothing before its dot.
  if (name.empty()) return "pictures";
  return name[0] >= '0' && name[0] <= '9' ? "ani_" + name : name;
}

// Changes only a to z and leaves other bytes alone, whatever the locale is.
std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// A file name as it may stand inside a C comment.
std::string comment_safe(std::string s) {
  for (char& c : s) {
    if (c == '*' || static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return s;
}

// pictures is indexed by slot number, so entry 0 is not used. The arrays are written before the
// table that points to them, as C needs them declared first.
std::string header_text(const std::string& source, const std::string& name,
                        const std::array<Image, pictures::SlotCount + 1>& pictures) {
  std::vector<int> slots;
  for (int k = 1; k <= SlotCount; ++k) slots.push_back(k);
  int w = 0, h = 0;
  // One size for all twelve, because the header has a single WIDTH and HEIGHT that every array
  // shares.
  cell_size(pictures, slots, w, h);
  const std::string macro = upper(name);
  const std::string size = macro + "_WIDTH * " + macro + "_HEIGHT";
  std::string out = "/* The pictures of " + comment_safe(source) + ", made by anitool.\n *\n";
  out += " * Twelve pictures of " + macro + "_WIDTH x " + macro +
         "_HEIGHT pixels, each an array of colour\n"
         " * numbers 0-15, row by row from the top: pixel (x, y) of slot k is\n"
         " * " +
         name + "_slots[k - 1][y * " + macro + "_WIDTH + x]. " + name +
         "_palette[c] is colour c of\n"
         " * the standard VGA palette as red, green, blue (0-255).\n */\n";
  out += "#ifndef " + macro + "_ANI_H\n#define " + macro + "_ANI_H\n\n";
  out += "#define " + macro + "_WIDTH " + std::to_string(w) + "\n";
  out += "#define " + macro + "_HEIGHT " + std::to_string(h) + "\n";
  // The 12 is literal text and must agree with SlotCount, which sets how many arrays and table
  // rows the loops write.
  out += "#define " + macro + "_SLOTS 12\n\n";
  out += "static const unsigned char " + name + "_palette[16][3] = {\n";
  for (int c = 0; c < 16; ++c) {
    const platform::Rgb& rgb = platform::VgaPalette[c];
    std::string triple = "    {" + std::to_string(rgb.r) + ", " + std::to_string(rgb.g) + ", " +
                         std::to_string(rgb.b) + "},";
    // Lines up the comments. The longest triple, with three numbers of three digits, has 20
    // characters, so 22 pads and never cuts.
    triple.resize(22, ' ');
    out += triple + "/* " + std::to_string(c) + " " + ColourNames[c] + " */\n";
  }
  out += "};\n";
  for (int k = 1; k <= SlotCount; ++k) {
    // Pasting into a cell of the common size gives each array exactly w * h numbers, as its
    // declared length says.
    Image cell(w, h);
    paste(cell, pictures[k], 0, 0);
    out += "\nstatic const unsigned char " + name + "_slot" + std::to_string(k) + "[" + size +
           "] = {\n";
    for (int y = 0; y < h; ++y) {
      out += "    ";
      for (int x = 0; x < w; ++x) out += std::to_string(cell.at(x, y)) + ",";
      out += "\n";
    }
    out += "};\n";
  }
  out += "\nstatic const unsigned char *const " + name + "_slots[" + macro + "_SLOTS] = {\n";
  // Slot k lands at index k - 1, which is the indexing the header's opening comment promises.
  for (int k = 1; k <= SlotCount; ++k) {
    out += "    " + name + "_slot" + std::to_string(k) + ",\n";
  }
  out += "};\n\n#endif\n";
  return out;
}

}  // namespace

int c_header(const Arguments& args) {
  const std::string& path = args.files[0];
  files::AniSet set;
  std::string error;
  if (!read_ani(path, set, error)) return fail(error);
  // Either way the result is a valid start for C names: --name passed the Identifier check, and
  // identifier_from replaces what C does not allow.
  const std::string name =
      args.has("--name") ? args.option("--name").text : identifier_from(base_name(path));
  const std::string text = header_text(base_name(path), name, all_pictures(set));
  if (!write_file(args.files[1], text, error)) return fail(error);
  return ExitOk;
}

}  // namespace anitool
