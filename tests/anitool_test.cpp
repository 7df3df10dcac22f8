// anitool: the text form and PNG import against files the editor writes, the
// BASIC program against the editor's own export, the PNG, GIF and C files
// read back, and the answer to every wrong call and bad file.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anitool/text_source.h"
#include "files/ani_format.h"
#include "files/export.h"
#include "files/picture_pixels.h"
#include "files/save.h"
#include "files/sequence_file.h"
#include "frame/screen.h"
#include "layout/controls.h"
#include "layout/screen_layout.h"
#include "pictures/picture_store.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

using files::AniSet;
using test_support::read_file;
using test_support::write_file;
using Rows = std::vector<std::string>;

// The import test cuts the sheets of all four with --size 30x40, so a name added here must stand
// for a file of that picture size in the data directory.
const char* const Samples[] = {"gehen2", "gehen3", "opa1", "opa2"};

// Built from the source directory, because the tests that use it run in a scratch current
// directory where a relative data path would not resolve.
std::string sample(const std::string& name) {
  return test_support::source_dir() + "/data/" + name + ".ani";
}
// Puts a word in single quotes so that the shell passes spaces and non-ASCII bytes through
// unchanged. The word itself must hold no single quote, as that would end the quoting early.
std::string q(const std::string& s) { return "'" + s + "'"; }
// F_OK asks for existence alone, so files of every type count, whatever their permissions; a
// symbolic link counts when its target exists.
bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
// The mask drops the file type bits and keeps the permission, set-id and sticky bits. A path that
// cannot be examined gives 0, which differs from the 0600 a caller expects.
mode_t mode_of(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct Outcome {
  // Stays -1 when the shell did not end by a normal exit, so it matches none of the exit codes 0,
  // 1 and 2 the tests ask for.
  int status = -1;
  std::string output;  // stdout and stderr
};

// Runs anitool with the arguments (shell words), after the shell commands
// of `before` when given.
Outcome anitool(const std::string& args, const std::string& before = "") {
  Outcome r;
  // The parentheses make one subshell of the prefix, the program and its arguments, so 2>&1
  // gathers the messages of all of them and a limit set in the prefix ends with the call. Only the
  // program's path is quoted: the arguments are raw shell text, which lets callers add
  // redirections and pipes such as "- < fixture.ani" or "| head -c 4".
  FILE* pipe = popen(
      ("(" + before + q(test_support::binary_dir() + "/anitool") + " " + args + ") 2>&1").c_str(),
      "r");
  char buffer[4096];
  // Reads up to end of file before pclose, since a child with more output than the pipe holds
  // would otherwise wait for a reader. Appending by length keeps zero bytes, so binary output
  // arrives whole.
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  const int status = pclose(pipe);
  // For a pipeline in the arguments this is the exit code of its last command, as the shell
  // reports it.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// For bytes that should be good. A failure is recorded with the parser's message, but the set is
// returned all the same, because the fatal ASSERT macros cannot be used in a function that returns
// a value.
AniSet parse(const std::string& bytes) {
  AniSet set;
  std::string error;
  EXPECT_TRUE(files::parse_ani(bytes, set, error)) << error;
  return set;
}

// The picture of a slot as rows of hex digits, drawn by the screen's put_picture.
Rows rows_of(const AniSet& set, int slot) {
  auto s = std::make_unique<frame::Screen>();
  // Slots count from 1 to 12, as in the text form. The first two elements of a picture give the
  // extent of the rectangle that is read back from the screen below.
  const auto& a = set.pictures[slot];
  frame::put_picture(*s, 0, 0, a, frame::PutAction::Pset);
  return test_support::read_rows(*s, 0, 0, a[0], a[1]);
}

// The expected look of an enlarged picture: each digit is repeated n times along the row and each
// row n times down. With n = 2 the single row "1f" becomes the two rows "11ff" and "11ff".
Rows scaled(const Rows& rows, int n) {
  Rows out;
  for (const std::string& r : rows) {
    std::string wide;
    for (char c : r) wide.append(n, c);
    for (int i = 0; i < n; ++i) out.push_back(wide);
  }
  return out;
}

// Colour numbers of an image rectangle as rows of hex digits.
Rows image_rows(const std::vector<std::uint8_t>& pixels, int width, int x0, int y0, int w, int h) {
  // The pixels are row after row of `width` bytes, one byte a pixel, and the rectangle has to lie
  // inside them, as nothing checks it here. Point (x, y) of the rectangle is found at (y0 + y) *
  // width + x0 + x: with width 180, x0 60 and y0 40 its first pixel is number 40 * 180 + 60 =
  // 7260. The mask keeps the index within the sixteen digits, so a colour number of 16 would show
  // as 0.
  Rows out(h, std::string(w, '?'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[y][x] = "0123456789abcdef"[pixels[(y0 + y) * width + x0 + x] & 15];
  return out;
}

bool is_vga(const std::vector<platform::Rgb>& colours) {
  // The size is compared first, which keeps the loop below within the vector. A palette with
  // unused entries after the sixteen colours is refused as well.
  if (colours.size() != 16) return false;
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb& c = platform::VgaPalette[i];
    if (colours[i].r != c.r || colours[i].g != c.g || colours[i].b != c.b) return false;
  }
  return true;
}

// An indexed PNG as its colour numbers, palette and transparency.
struct IndexedPng {
  // A colour type of -1 says that the file could not be opened or decoded; it equals none of
  // libpng's types, so a comparison with PNG_COLOR_TYPE_PALETTE fails then.
  int width = 0, height = 0, colour_type = -1;
  std::vector<std::uint8_t> pixels;
  std::vector<platform::Rgb> palette;
  std::vector<std::uint8_t> alpha;
};

// Reads the file with libpng's low-level interface, so that palette and transparency come out as
// stored instead of being turned into RGB. It expects a palette image without interlacing, since
// each row is read once and takes one byte a pixel.
IndexedPng read_indexed_png(const std::string& path) {
  IndexedPng out;
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point, where setjmp then gives a non-zero value.
  // The read structures are released here, and the file is closed by its unique_ptr on return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // The type may have been stored before the error came, so it is set back to mark the result as
    // unread.
    out.colour_type = -1;
    return out;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  out.colour_type = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int palette_size = 0;
  // The palette pointer refers to memory that belongs to libpng, so the colours are copied out
  // before the read structure is destroyed.
  if (png_get_PLTE(png, info, &palette, &palette_size)) {
    for (int i = 0; i < palette_size; ++i)
      out.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  }
  // Palette entries beyond the end of the tRNS table are opaque. A result of {0} therefore means
  // that colour 0 alone is fully transparent, and an empty one that the file has no such table.
  png_bytep trans = nullptr;
  int trans_count = 0;
  if (png_get_tRNS(png, info, &trans, &trans_count, nullptr))
    out.alpha.assign(trans, trans + trans_count);
  // Spreads pixels of 1, 2 or 4 bits to a byte each. It has to be asked for before
  // png_read_update_info, and the buffer of width * height bytes below depends on it.
  png_set_packing(png);
  png_read_update_info(png, info);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) png_read_row(png, &out.pixels[y * out.width], nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// An RGBA PNG written with libpng's simple interface.
void write_rgba_png(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
  // libpng's simple interface wants the structure zeroed and its version filled in before any
  // call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  // The first 0 stores the samples as they are given, and the row stride of 0 stands for rows that
  // follow each other without gaps.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) << path;
}

// A GIF of `frames` frames of w x h pixels in white, written by giflib.
void write_plain_gif(const std::string& path, int w, int h, int frames) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr) << path;
  // Two colours are the smallest colour map of a GIF. The rows below consist of index 1, which is
  // white.
  GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  EXPECT_EQ(EGifPutScreenDesc(gif, w, h, 1, 0, map), GIF_OK);
  std::vector<GifPixelType> row(static_cast<std::size_t>(w), 1);
  for (int f = 0; f < frames; ++f) {
    // The null colour map makes the frame use the global one written with the screen description.
    // Exactly h lines have to follow before the next frame can begin.
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr), GIF_OK);
    for (int y = 0; y < h; ++y) EXPECT_EQ(EGifPutLine(gif, row.data(), w), GIF_OK);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  GifFreeMapObject(map);
}

// An animated GIF: frames, delays and the repeat count of the loop block.
struct Gif {
  // Set once the whole file has been decoded and a global colour map was found; otherwise the
  // other members keep their defaults.
  bool ok = false;
  int width = 0, height = 0;
  bool vga_colours = false;
  std::vector<Rows> frames;
  std::vector<int> delays_cs;
  std::vector<int> transparent;  // each frame's transparent colour, -1 for none
  // 1 leaves the frame standing and 2 clears its area to the background before the next one,
  // following the GIF standard.
  std::vector<int> disposals;
  int repeats = -1;  // -1: no NETSCAPE2.0 block
};

// Decodes the file with giflib and keeps each frame as it is stored, not laid over the frames
// before it, so that a frame can be compared directly with one picture of a set.
Gif read_gif(const std::string& path) {
  Gif out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  if (DGifSlurp(gif) == GIF_OK && gif->SColorMap) {
    out.ok = true;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    std::vector<platform::Rgb> colours;
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      colours.push_back({c.Red, c.Green, c.Blue});
    }
    out.vga_colours = is_vga(colours);
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& im = gif->SavedImages[i];
      // The raster belongs to giflib and goes away when the file is closed, so its Width * Height
      // bytes are copied.
      const std::vector<std::uint8_t> pixels(
          im.RasterBits, im.RasterBits + im.ImageDesc.Width * im.ImageDesc.Height);
      out.frames.push_back(
          image_rows(pixels, im.ImageDesc.Width, 0, 0, im.ImageDesc.Width, im.ImageDesc.Height));
      // Zeroed for every frame, so that no value is carried over from the frame before.
      GraphicsControlBlock gcb{};
      // A frame without a graphics control block is entered with a delay of -1, which keeps it
      // apart from a frame whose stored delay is 0.
      out.delays_cs.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : -1);
      out.transparent.push_back(gcb.TransparentColor);
      out.disposals.push_back(gcb.DisposalMode);
    }
    // giflib attaches the extensions that come before the first image to that image, so the loop
    // block is looked for there.
    const SavedImage& first = gif->SavedImages[0];
    // The loop count lies in the data block after the application name, so blocks are looked at in
    // pairs. The bound b + 1 keeps the second of a pair in range and skips the loop for a count of
    // 0 or 1.
    for (int b = 0; b + 1 < first.ExtensionBlockCount; ++b) {
      const ExtensionBlock& app = first.ExtensionBlocks[b];
      const ExtensionBlock& sub = first.ExtensionBlocks[b + 1];
      // The name is 11 bytes without a closing zero, so the length is passed along. The data block
      // is an identifier byte and a 16-bit count with the low byte first: 1, 2, 0 means 2 repeats
      // after the first run, and a count of 0 means without end.
      if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
          std::string(reinterpret_cast<char*>(app.Bytes), 11) == "NETSCAPE2.0" &&
          sub.ByteCount == 3)
        out.repeats = sub.Bytes[1] | sub.Bytes[2] << 8;
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

// A fixture of 10 x 8 pictures: slot 2 a diagonal of colours, slot 5 all
// colour 12, every other slot black.
std::string fixture_file() {
  // For this size distinct_pictures would work out 4 + 8 * 2 * 2 = 36, so 40 leaves spare elements
  // at the end of each picture. The expected output of info names the same 40.
  std::string text = "size 10 8\nlast_element 40\n";
  // Row 0 and column 0 are empty, so the box around the non-black pixels runs from (1, 1) to (9,
  // 7). Colours 15 and 14 in the last two rows bring in the hex digits f and e.
  const Rows diagonal = {"..........", ".1........", "..2.......", "...3......",
                         "....4.....", ".....5....", "......f...", ".........e"};
  for (int k = 1; k <= 12; ++k) {
    // The text form wants the line "slot K" and then one line of colours for each row, here eight
    // lines of ten characters, with '.' standing for black.
    text += "slot " + std::to_string(k) + "\n";
    for (int y = 0; y < 8; ++y)
      text += (k == 2 ? diagonal[y] : std::string(10, k == 5 ? 'c' : '.')) + "\n";
  }
  AniSet set;
  std::string error;
  EXPECT_TRUE(anitool::parse_text_source(text, set, error)) << error;
  return files::format_ani(set);
}

// A scratch current directory, for the editor's own saves.
class InDirectory : public test_support::ScratchDirectoryTest {
 protected:
  // An editor set up at the size, each thumbnail painted by `colour(k, x, y)`.
  template <typename Colour>
  std::unique_ptr<test_support::TestEditor> editor_with(const std::string& script, int w, int h,
                                                        Colour colour) {
    // The order matters: the new size must be in the store before resize_picture_store, and that
    // call comes before the slot positions are used for painting. Each thumbnail is then drawn on
    // the editor's screen ahead of the capture_slot call for its number. The script holds the keys
    // that a later save_pictures will use up.
    auto t = std::make_unique<test_support::TestEditor>(script);
    t->set_up();
    pictures::PictureStore& st = t->ed->store;
    st.picture_width = w;
    st.picture_height = h;
    pictures::resize_picture_store(*t->ed);
    for (int k = 1; k <= 12; ++k) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          frame::plot(t->ed->screen, st.slot_x[k] + x, st.slot_y[k] + y, colour(k, x, y));
      pictures::capture_slot(*t->ed, k);
    }
    return t;
  }
};

// The keys of one save that answers the export question with J (and, when
// the file is there already, the replace question too).
std::string save_and_export(const std::string& typed, bool replacing) {
  // The answers have to come in the order of the questions: J, the name with ENTER, another J when
  // the file exists already, and a last J for the export. A missing or extra key would shift all
  // the answers after it, including those of a following save.
  return "key J\nwait 0.5\ntype " + typed + "\nkey ENTER\n" +
         (replacing ? "wait 0.1\nkey J\n" : "") + "wait 5\nkey J\nwait 4\n";
}

// Takes the editor's own output as the reference. For each case the editor saves a picture file
// and exports its program; then bas has to reproduce that program, and unpack followed by pack has
// to reproduce the picture file, both to the last byte.
TEST_F(InDirectory, BasIsTheEditorsExportAndPackOfUnpackGivesTheEditorsFile) {
  struct Case {
    // The sizes include widths that are no multiple of 8, namely 9 and 50, and widths of whole
    // bytes, 8 and 40. Of the typed name the letters a to z turn into capitals on disk, while the
    // two UTF-8 bytes of the umlaut stay as they were typed.
    int w, h;
    const char* typed;
    const char* file;     // as on disk
    const char* program;  // as on disk
    int saves;            // a second save keeps the first one's markers as data
    bool black_below;     // every row but the first black: the marker ends the pixel data
  } cases[] = {
      {40, 17, "figur", "FIGUR.ANI", "FIGUR.bas", 2, false},
      {9, 48, "neun", "NEUN.ANI", "NEUN.bas", 1, false},
      {8, 8, "b\xC3\xA4r", "B\xC3\xA4R.ANI", "B\xC3\xA4R.bas", 2, false},
      {50, 50, "schwarz", "SCHWARZ.ANI", "SCHWARZ.bas", 1, true},
  };
  ASSERT_EQ(mkdir("beside", 0777), 0);
  for (const Case& c : cases) {
    std::string script;
    // The scripts of all saves are joined, and each save_pictures call below uses up its share.
    // From the second save on the file exists, hence the extra answer for replacing it.
    for (int i = 0; i < c.saves; ++i) script += save_and_export(c.typed, i > 0);
    // Paints scattered dots and a full bottom row. The colours run from 1 to 15, so a painted
    // pixel is not black: for k = 1 the point (2, 0) gives 6 + 0 + 1 = 7, which divides by 7, and
    // gets colour 3 % 15 + 1 = 4. The lambda refers to the loop's current case, so the editor has
    // to be set up within the same pass.
    auto t = editor_with(script, c.w, c.h, [&](int k, int x, int y) {
      if (c.black_below && y > 0) return 0;
      return (x * 3 + y * 5 + k) % 7 == 0 || y == c.h - 1 ? (x + y + k) % 15 + 1 : 0;
    });
    for (int save = 1; save <= c.saves; ++save) {
      SCOPED_TRACE(std::string(c.file) + ", save " + std::to_string(save));
      files::save_pictures(*t->ed);
      layout::redraw_editor_screen(*t->ed);
      // Read after each save, because a second save replaces both files and the comparisons must
      // use its contents.
      const std::string ani = read_file(c.file), program = read_file(c.program);
      // Stops when the export did not take place, as two empty texts would otherwise count as
      // equal.
      ASSERT_FALSE(program.empty());
      Outcome r = anitool("bas " + q(c.file) + " out.bas");
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_EQ(read_file("out.bas"), program);
      // Without a name the program goes beside the picture file.
      write_file(std::string("beside/") + c.file, ani);
      EXPECT_EQ(anitool("bas " + q(std::string("beside/") + c.file)).status, 0);
      EXPECT_EQ(read_file(std::string("beside/") + c.program), program);

      // The text form must keep everything the picture file holds, since pack sees nothing but
      // set.txt.
      r = anitool("unpack " + q(c.file) + " set.txt");
      EXPECT_EQ(r.status, 0) << r.output;
      r = anitool("pack set.txt again.ani");
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_EQ(read_file("again.ani"), ani);
      EXPECT_EQ(anitool("check " + q(c.file)).output, std::string(c.file) + ": ok\n");
    }
  }
  // The same way there and back for files that were not written in this run.
  for (const char* name : Samples) {
    EXPECT_EQ(anitool("unpack " + q(sample(name)) + " s.txt").status, 0);
    EXPECT_EQ(anitool("pack s.txt s.ani").status, 0);
    EXPECT_EQ(read_file("s.ani"), read_file(sample(name))) << name;
  }
}

TEST_F(InDirectory, BasWithSequencePlaysTheSequenceSavedBesideThePictures) {
  write_file("walk.ani", fixture_file());
  const files::KeptSequence sequence{{2, 5, 5, 2}, 0.06f};
  // The editor writes WALK.SEQ; found ignoring case, as the editor's load does.
  write_file("walk.seq", files::format_sequence(sequence));
  // The output is called seq.bas, yet the expected text below is made with "walk.bas": the name
  // inside the program follows the picture file and not the output.
  Outcome r = anitool("bas walk.ani seq.bas --sequence");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(read_file("seq.bas"),
            files::format_sequence_program(parse(fixture_file()), sequence, "walk.bas"));
  // Without --sequence the program stays the editor's export.
  r = anitool("bas walk.ani plain.bas");
  EXPECT_EQ(read_file("plain.bas"), files::format_program(parse(fixture_file()), "walk.bas"));
}

// A picture file of w x h whose twelve pictures differ: slot k a frame in
// colour k with a diagonal in colour 15 - k.
std::string distinct_pictures(int w, int h) {
  // The last element follows from the size: 4 plus h rows of (w + 7) / 8 bytes, times 2. For 12 x
  // 9 this is 4 + 9 * 2 * 2 = 40, for 50 x 50 it is 4 + 50 * 2 * 7 = 704.
  std::string text = "size " + std::to_string(w) + " " + std::to_string(h) + "\nlast_element " +
                     std::to_string(4 + h * 2 * ((w + 7) / 8)) + "\n";
  for (int k = 1; k <= 12; ++k) {
    text += "slot " + std::to_string(k) + "\n";
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The edge wins over the diagonal where both meet. As k runs from 1 to 12, the frame
        // colour k and the diagonal colour 15 - k, from 14 down to 3, are both different from
        // black. In slot 1 of a 50 x 50 set the point (4, 5) lies on the diagonal, since (4 + 1) %
        // 50 = 5, and gets colour 14.
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        const int c = edge ? k : (x + k) % w == y ? 15 - k : 0;
        text += "0123456789abcdef"[c] == '0' ? '.' : "0123456789abcdef"[c];
      }
      text += "\n";
    }
  }
  AniSet set;
  std::string error;
  EXPECT_TRUE(anitool::parse_text_source(text, set, error)) << error;
  return files::format_ani(set);
}

// Drives the whole editor by one script and compares screen dumps. The sequence is composed and
// saved, another one is set in its place, and then the saved one is brought back twice, each time
// to the same screen as at first. The saved files then go through the gif command.
TEST_F(InDirectory, AComposedSequenceIsSavedLoadedPutBackWithLAndPlayedAsAGif) {
  // Start-up needs the intro's files; AAA.ANI comes first in the chooser.
  for (const char* name : Samples) write_file(std::string(name) + ".ani", read_file(sample(name)));
  // At the start size, so that the tool panel stays where the probe finds it.
  write_file("AAA.ANI", distinct_pictures(50, 50));
  std::string anim;
  {
    // A separate editor is set up to ask the layout where tool box 10 lies, as the script must be
    // complete before the real run starts. The block ends the probe before that run's editor is
    // made.
    test_support::TestEditor probe("");
    probe.set_up();
    const layout::Rect box = layout::tool_box_area(probe.ed->layout, 10);
    // The click goes 10 pixels right of and 8 below the box's upper left corner, so inside its
    // border.
    anim = "click " + std::to_string(box.x1 + 10) + " " + std::to_string(box.y1 + 8) + "\nwait 1\n";
  }
  auto picture = [](int p) {
    // The pictures stand in two rows of six, 60 pixels apart, with the rows at y 30 and 96.
    // Picture 4 is clicked at (150 + 60 * 3, 30) = (330, 30), picture 7 at (150, 96).
    return "click " + std::to_string(150 + 60 * ((p - 1) % 6)) + " " +
           std::to_string(p <= 6 ? 30 : 96) + "\nwait 0.3\n";
  };
  const std::string plus = "click 235 328\nwait 0.3\n", exit = "click 400 328\nwait 1\n";
  // Moves the pointer to one fixed place before each dump, so that its position makes no
  // difference between the dumps.
  const std::string still = "move 630 10\nwait 0.3\n";
  std::string script = std::string(test_support::SkipIntro) +
                       // load AAA.ANI
                       "click 400 26\nwait 0.5\nkey ENTER\nwait 1\n" + anim + still +
                       "dump opened.raw\n";
  // Picture 2 is chosen twice in a row to show that a sequence keeps repeated pictures.
  for (int p : {1, 2, 2, 3, 4}) script += picture(p);
  // The clicks change the tempo, so that the delay in ABC.SEQ below reflects an entry made here as
  // well as the chosen pictures.
  for (int i = 0; i < 4; ++i) script += plus;
  script += still + "dump composed.raw\n" + exit +
            // save as ABC.ANI without the program
            "click 400 46\nwait 0.5\nkey J\nwait 0.5\ntype abc\nkey ENTER\nwait 5\nkey N\n"
            "wait 1\n" +
            // another sequence is kept now ...
            anim + picture(7) + exit +
            // ... until ABC.ANI (second in the chooser) is loaded with its sequence
            "click 400 26\nwait 0.5\nkey DOWN\nkey ENTER\nwait 1\n" + anim + "key L\nwait 2\n" +
            still + "dump restored.raw\n" + exit +
            // and L of a screen that already shows a sequence replaces it
            anim + picture(9) + picture(9) + "key l\nwait 2\n" + still + "dump again.raw\n" + exit;
  test_support::TestEditor t(script);
  EXPECT_EQ(t.run(), 0);
  const std::string composed = read_file("composed.raw");
  // A dump has one byte for each pixel of the 640 x 480 screen. Checking the size first rules out
  // that missing or cut dumps compare as equal.
  ASSERT_EQ(composed.size(), 640u * 480);
  // The composed screen must differ from the freshly opened one, or the equalities below would
  // prove nothing. Comparing inside EXPECT_TRUE keeps 307200 bytes of screen out of a failure
  // message.
  EXPECT_FALSE(composed == read_file("opened.raw"));
  EXPECT_TRUE(composed == read_file("restored.raw"));
  EXPECT_TRUE(composed == read_file("again.raw"));
  // The file has CR LF line ends, and the picture numbers are kept in the order of the clicks with
  // the repeated 2.
  EXPECT_EQ(read_file("ABC.SEQ"), "aniedit sequence\r\npictures 1 2 2 3 4\r\ndelay 0.12\r\n");
  EXPECT_EQ(t.ed->files.kept.pictures, (std::vector<int>{1, 2, 2, 3, 4}));

  // The GIF plays it: five frames, each frame_delay + 1/60 s = 0.1367 s.
  const Outcome r = anitool("gif ABC.ANI walk.gif");
  ASSERT_EQ(r.status, 0) << r.output;
  const Gif gif = read_gif("walk.gif");
  const AniSet set = parse(read_file("ABC.ANI"));
  // Fatal on a mismatch, because the loop below indexes the five frames.
  ASSERT_EQ(gif.frames.size(), 5u);
  // 0.12 s + 1/60 s is 13.67 hundredths of a second, which is rounded to 14.
  EXPECT_EQ(gif.delays_cs, std::vector<int>(5, 14));
  const int order[] = {1, 2, 2, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(gif.frames[i], rows_of(set, order[i])) << i;
}

// Checks the default sheet of six columns and two rows and then a single enlarged slot, in each
// case against the pictures as put_picture draws them.
TEST_F(InDirectory, PngSheetAndSlotHoldThePicturesInTheVgaPalette) {
  const AniSet set = parse(read_file(sample("gehen2")));
  ASSERT_EQ(anitool("png " + q(sample("gehen2")) + " sheet.png").status, 0);
  const IndexedPng sheet = read_indexed_png("sheet.png");
  EXPECT_EQ(sheet.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_TRUE(is_vga(sheet.palette));
  // Without --transparent no transparency table is written at all.
  EXPECT_TRUE(sheet.alpha.empty());
  ASSERT_EQ(sheet.width, 6 * 30);
  ASSERT_EQ(sheet.height, 2 * 40);
  for (int k = 1; k <= 12; ++k) {
    // Slot k lies in column (k - 1) % 6 and row (k - 1) / 6: slot 9 in column 2 and row 1, so its
    // corner is at (60, 40).
    EXPECT_EQ(image_rows(sheet.pixels, sheet.width, (k - 1) % 6 * 30, (k - 1) / 6 * 40, 30, 40),
              rows_of(set, k))
        << "slot " << k;
  }

  ASSERT_EQ(
      anitool("png " + q(sample("gehen2")) + " nine.png --slot 9 --scale 3 --transparent").status,
      0);
  const IndexedPng nine = read_indexed_png("nine.png");
  ASSERT_EQ(nine.width, 90);
  ASSERT_EQ(nine.height, 120);
  // The transparency table has one entry, which makes colour 0 clear and leaves the other fifteen
  // opaque.
  EXPECT_EQ(nine.alpha, std::vector<std::uint8_t>{0});
  EXPECT_EQ(image_rows(nine.pixels, 90, 0, 0, 90, 120), scaled(rows_of(set, 9), 3));
}

// The numbers of a JSON text that follow `key` ("\"duration\": "), in order.
std::vector<int> numbers_after(const std::string& json, const std::string& key) {
  // A plain text search that stands in for a JSON parser, so the key must match the file's spacing
  // and quotes exactly. atoi reads from just behind the key and stops at the first character that
  // is no digit. A key that does not occur gives an empty list.
  std::vector<int> out;
  for (std::size_t at = json.find(key); at != std::string::npos; at = json.find(key, at + 1))
    out.push_back(std::atoi(json.c_str() + at + key.size()));
  return out;
}

// The picture cells and the animation frames are two different lists. Each frame must point at the
// cell that holds its picture, even when the sheet has more cells than the animation uses or a
// frame comes twice.
TEST_F(InDirectory, PngJsonDescribesTheCellsOfTheSheetAndTheSequencesFrames) {
  write_file("fixture.ani", fixture_file());
  write_file("walk.ani", fixture_file());
  // Picture 9 is empty: a blank frame of the animation, so a cell in use.
  write_file("WALK.SEQ", files::format_sequence({{5, 2, 2, 9}, 0.06f}));
  const AniSet set = parse(fixture_file());
  // Without a sequence file the frames are the non-empty slots 2 and 5 at 200 ms each, also when
  // the sheet shows all twelve. With WALK.SEQ they follow its order at 0.06 s + 1/60 s = 77 ms,
  // while --frames used sorts the cells as 2, 5, 9. With --slot 5 the one picture counts and the
  // sequence is left aside.
  struct Case {
    std::string args;
    int width, height, scale;  // of the sheet, in pixels of the pictures
    std::vector<int> cells;    // the slot of each cell, row by row
    int columns;
    std::vector<int> frames;  // the slot of each frame
    int duration_ms;
    std::string tag;
  } cases[] = {
      {"fixture.ani s.png --json s.json",
       60,
       16,
       1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       6,
       {2, 5},
       200,
       "pictures"},
      {"fixture.ani s.png --json s.json --frames used",
       20,
       8,
       1,
       {2, 5},
       2,
       {2, 5},
       200,
       "pictures"},
      {"fixture.ani s.png --json=s.json --strip --frames all",
       120,
       8,
       1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       12,
       {2, 5},
       200,
       "pictures"},
      {"walk.ani s.png --json s.json --frames used --strip --scale 2",
       30,
       8,
       2,
       {2, 5, 9},
       3,
       {5, 2, 2, 9},
       77,
       "sequence"},
      {"walk.ani s.png --json s.json --slot 5", 10, 8, 1, {5}, 1, {5}, 200, "pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = anitool("png " + c.args);
    ASSERT_EQ(r.status, 0) << r.output;
    const IndexedPng sheet = read_indexed_png("s.png");
    ASSERT_EQ(sheet.width, c.width * c.scale);
    ASSERT_EQ(sheet.height, c.height * c.scale);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      // Positions in unscaled pixels of a sheet with 10 x 8 cells. With six columns cell 7 lies in
      // column 1 and row 1, so at (10, 8); the scale is applied in the comparison below.
      const int x = static_cast<int>(i) % c.columns * 10, y = static_cast<int>(i) / c.columns * 8;
      EXPECT_EQ(image_rows(sheet.pixels, sheet.width, x * c.scale, y * c.scale, 10 * c.scale,
                           8 * c.scale),
                scaled(rows_of(set, c.cells[i]), c.scale))
          << "cell " << i;
    }
    const std::string json = read_file("s.json");
    // Each frame's cell holds its picture.
    const std::vector<int> xs = numbers_after(json, "\"frame\": {\"x\": "),
                           ys = numbers_after(json, "\"y\": "),
                           durations = numbers_after(json, "\"duration\": ");
    // The loop below indexes xs by frame, so a wrong number of frames has to end the test here.
    ASSERT_EQ(xs.size(), c.frames.size());
    EXPECT_EQ(durations, std::vector<int>(c.frames.size(), c.duration_ms));
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // ys: the frame's y, then spriteSourceSize's 0.
      EXPECT_EQ(image_rows(sheet.pixels, sheet.width, xs[i], ys[2 * i], 10 * c.scale, 8 * c.scale),
                scaled(rows_of(set, c.frames[i]), c.scale))
          << "frame " << i;
    }
    // Every frame has three widths, all that of one cell, and the width of the whole sheet comes
    // last. For the strip at scale 2 with four frames this is twelve times 20 and then 60.
    EXPECT_EQ(numbers_after(json, "\"w\": "), [&] {
      std::vector<int> w;
      for (std::size_t i = 0; i < c.frames.size(); ++i)
        w.insert(w.end(), {10 * c.scale, 10 * c.scale, 10 * c.scale});
      w.push_back(c.width * c.scale);
      return w;
    }());
    EXPECT_NE(json.find("\"image\": \"s.png\", \"format\": \"I8\", \"size\": {\"w\": " +
                        std::to_string(c.width * c.scale) +
                        ", \"h\": " + std::to_string(c.height * c.scale) + "}, \"scale\": \"" +
                        std::to_string(c.scale) + "\""),
              std::string::npos)
        << json;
    // The tag spans all frames and counts them from 0, so four frames give "to": 3. Its name tells
    // whether the frames come from the pictures or from a sequence.
    EXPECT_NE(json.find("\"frameTags\": [{\"name\": \"" + c.tag + "\", \"from\": 0, \"to\": " +
                        std::to_string(c.frames.size() - 1) + ", \"direction\": \"forward\"}]"),
              std::string::npos)
        << json;
    // Lets a real parser judge the file where python3 is installed; elsewhere the text searches
    // above have to do.
    if (std::system("command -v python3 >/dev/null") == 0) {
      EXPECT_EQ(std::system("python3 -m json.tool s.json >/dev/null"), 0) << "not JSON: " << json;
    }
  }
}

// Exports each file in several ways, imports the result and compares it with the file byte by
// byte. Since the import writes a file of its own, the starting files must have the form that the
// editor's saving code gives them.
TEST_F(InDirectory, EveryExportOfAllThePicturesImportsBackByteForByte) {
  // Sample files, and one whose twelve pictures all differ, written as the
  // editor's first save writes them.
  // The file of the editor's first save of a set's pictures.
  auto first_saved = [](const std::string& bytes) {
    const AniSet drawn = parse(bytes);
    // Thirteen entries, so that the slot number is the index; entry 0 stays unused.
    std::array<files::PicturePixels, 13> pictures;
    for (int k = 1; k <= 12; ++k) pictures[k] = files::slot_pixels(drawn, k);
    return files::format_ani(files::saved_set(pictures));
  };
  write_file("distinct.ani", first_saved(distinct_pictures(12, 9)));
  const std::string all = "1,2,3,4,5,6,7,8,9,10,11,12";
  // FILE and WxH are placeholders that are filled in for each picture file. Every export names
  // FILE, while the size is needed just by the imports that have to cut a sheet by it.
  struct Case {
    std::string exported, imported;
  } cases[] = {
      {"png FILE out.png --scale 3 --transparent", "import out.png back.ani --size WxH --scale 3"},
      {"png FILE out.png --strip --scale 2", "import out.png back.ani --frames 12 --scale 2"},
      {"png FILE out.png --strip --frames all", "import out.png back.ani --size WxH"},
      {"gif FILE out.gif --frames " + all, "import out.gif back.ani"},
      {"gif FILE out.gif --frames " + all + " --scale 4 --transparent --delay 0.05",
       "import out.gif back.ani --scale 4"},
      // The sequence beside the file plays every picture once.
      {"gif FILE out.gif --scale 2", "import out.gif back.ani --scale 2"},
  };
  for (const std::string& file : {std::string("distinct.ani"), sample("gehen2"), sample("opa2")}) {
    const AniSet set = parse(read_file(file));
    const std::string size = std::to_string(set.width) + "x" + std::to_string(set.height);
    // Lies beside distinct.ani in the scratch directory and belongs to that file alone. Its delay
    // has no effect on the imported pictures.
    write_file("distinct.SEQ",
               files::format_sequence({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0.09f}));
    for (const Case& c : cases) {
      std::string exported = c.exported, imported = c.imported;
      exported.replace(exported.find("FILE"), 4, q(file));
      if (imported.find("WxH") != std::string::npos)
        imported.replace(imported.find("WxH"), 3, size);
      // A GIF exported without --frames needs the sequence file to hold all twelve pictures. The
      // samples have none in this directory, so that case is left out for them.
      if (c.exported.rfind("gif", 0) == 0 && c.exported.find("--frames") == std::string::npos &&
          file != "distinct.ani")
        continue;
      Outcome r = anitool(exported);
      ASSERT_EQ(r.status, 0) << exported << ": " << r.output;
      r = anitool(imported);
      ASSERT_EQ(r.status, 0) << imported << ": " << r.output;
      EXPECT_EQ(read_file("back.ani"), read_file(file)) << exported << " | " << imported;
      // Removed after each comparison, so that a later import which writes nothing cannot pass
      // with the result of an earlier one.
      std::remove("back.ani");
    }
  }
  // A GIF names the slot of each frame, so one of some of the pictures, or
  // of a sequence that repeats them, puts them back in their slots.
  write_file("some.ani", first_saved(fixture_file()));
  // The empty option exports the non-empty slots 2 and 5. The second entry has the slots out of
  // order and repeated, and the result must still be the same file each time.
  for (const char* frames : {"", " --frames 5,2,5,2", " --frames 2,5 --transparent"}) {
    ASSERT_EQ(anitool(std::string("gif some.ani out.gif") + frames).status, 0) << frames;
    const Outcome r = anitool("import out.gif back.ani");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read_file("back.ani"), read_file("some.ani")) << frames;
  }
  // Repeats slot 2 and includes the empty slot 9, whose black frame has to come back as an empty
  // picture.
  write_file("some.SEQ", files::format_sequence({{5, 2, 2, 9}, 0.0f}));
  ASSERT_EQ(anitool("gif some.ani out.gif --scale 2").status, 0);
  ASSERT_EQ(anitool("import out.gif back.ani --scale 2").status, 0);
  EXPECT_EQ(read_file("back.ani"), read_file("some.ani"));
  // Without the names the frames fill slots 1, 2, ...: the first two only.
  ASSERT_EQ(anitool("import out.gif first.ani --scale 2 --frames 2").status, 0);
  // The GIF's frames are 5, 2, 2, 9. Cut down to two they land by position, so slot 1 of the new
  // file holds the old picture 5 and slot 2 the old picture 2.
  const AniSet first = parse(read_file("first.ani")), some = parse(read_file("some.ani"));
  EXPECT_EQ(rows_of(first, 1), rows_of(some, 5));
  EXPECT_EQ(rows_of(first, 2), rows_of(some, 2));
}

// First the way from the program's own sheets and back, then a strip with off-palette colours and
// partial transparency, checked against a file which the editor saves from the same pictures.
TEST_F(InDirectory, ImportOfAnExportedPngGivesTheFileBack) {
  for (const char* name : Samples) {
    for (const char* how : {"", " --transparent"}) {
      // The transparent sheet has to give the same file as the opaque one, so its clear pixels
      // must come back as black.
      ASSERT_EQ(anitool("png " + q(sample(name)) + " sheet.png" + how).status, 0);
      const Outcome r = anitool("import sheet.png back.ani --size 30x40");
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_EQ(read_file("back.ani"), read_file(sample(name))) << name << how;
    }
  }

  // A strip of three 8 x 10 frames in colours near the VGA ones, some
  // pixels transparent: the file the editor saves with those pictures.
  auto colour = [](int k, int x, int y) {
    // The expected colour after the import: black for slots 4 to 12, which the strip does not
    // fill, and for the transparent pixels where x + y divides by 5. Elsewhere it is a pattern
    // through all sixteen colours; slot 1 has (1 + 2 * 0 + 1) % 16 = 2 at (1, 0).
    return k <= 3 && (x + y) % 5 != 0 ? (x + 2 * y + k) % 16 : 0;
  };
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Every 8 columns the next picture begins, so column 17 belongs to picture 3 and is its
      // column 1. The clear pixels follow the same rule as in `colour` above.
      const int k = x / 8 + 1, c = colour(k, x % 8, y);
      const platform::Rgb& v = platform::VgaPalette[c];
      const bool clear = (x % 8 + y) % 5 == 0;
      // Moves all three channels by 30 up or down in a checkerboard, held within 0 to 255. A
      // channel of 255 moved up stays 255, and one of 0 moved down stays 0.
      const int jitter = (x + y) % 2 == 0 ? 30 : -30;
      for (int channel : {v.r, v.g, v.b})
        rgba.push_back(static_cast<std::uint8_t>(std::clamp(channel + jitter, 0, 255)));
      // Neither alpha value is an extreme, so 40 has to count as transparent and 230 as opaque,
      // not just 0 and 255.
      rgba.push_back(clear ? 40 : 230);
      // The three colour bytes pushed last but one are turned to white. An import that ignored the
      // alpha would then yield white where black is expected.
      if (clear) rgba[rgba.size() - 4] = rgba[rgba.size() - 3] = rgba[rgba.size() - 2] = 255;
    }
  }
  write_rgba_png("strip.png", 24, 10, rgba);
  const Outcome r = anitool("import strip.png imported.ani --frames 3");
  EXPECT_EQ(r.status, 0) << r.output;
  // The same pictures painted in the editor and saved under another name; the final N declines the
  // export of the program.
  auto t = editor_with("key J\nwait 0.5\ntype strip\nkey ENTER\nwait 5\nkey N\n", 8, 10, colour);
  files::save_pictures(*t->ed);
  // Ends the test when the editor saved nothing, as the comparison below needs a real reference.
  ASSERT_FALSE(read_file("STRIP.ANI").empty());
  EXPECT_EQ(read_file("imported.ani"), read_file("STRIP.ANI"));
}

// Reads the written animations back and compares frames, timing, repeats and frame disposal, first
// for the options and then for a sequence file beside the pictures.
TEST_F(InDirectory, GifFramesDelaysAndRepeats) {
  write_file("fixture.ani", fixture_file());
  const AniSet set = parse(fixture_file());
  // The loop block counts the repeats after the first run: --loop 3 is stored as 2, --loop 1
  // leaves the block out and reads as -1, and the default stores 0 for endless play. Delays are in
  // hundredths of a second, so 1.234 s becomes 123 and the default is 20.
  struct Case {
    std::string options;
    std::vector<int> slots;
    int scale, delay_cs, repeats;
    bool transparent = false;
  } cases[] = {
      {"", {2, 5}, 1, 20, 0},
      {"--frames 5,2,5 --delay 0.5 --loop 3 --scale 2", {5, 2, 5}, 2, 50, 2},
      {"--frames=1 --delay=1.234 --loop=1", {1}, 1, 123, -1},
      // Each transparent frame is cleared before the next, or the ones
      // before would show through it.
      {"--frames 2,5 --transparent", {2, 5}, 1, 20, 0, true},
  };
  for (const Case& c : cases) {
    const Outcome r = anitool("gif fixture.ani out.gif " + c.options);
    ASSERT_EQ(r.status, 0) << r.output;
    const Gif gif = read_gif("out.gif");
    ASSERT_TRUE(gif.ok) << c.options;
    EXPECT_TRUE(gif.vga_colours);
    EXPECT_EQ(gif.width, 10 * c.scale);
    EXPECT_EQ(gif.height, 8 * c.scale);
    std::vector<Rows> frames;
    for (int k : c.slots) frames.push_back(scaled(rows_of(set, k), c.scale));
    EXPECT_EQ(gif.frames, frames) << c.options;
    EXPECT_EQ(gif.delays_cs, std::vector<int>(c.slots.size(), c.delay_cs)) << c.options;
    EXPECT_EQ(gif.repeats, c.repeats) << c.options;
    // Colour 0 is the transparent one where the option is given, otherwise -1 says that the frame
    // has none.
    EXPECT_EQ(gif.transparent, std::vector<int>(c.slots.size(), c.transparent ? 0 : -1));
    EXPECT_EQ(gif.disposals, std::vector<int>(c.slots.size(), c.transparent ? 2 : 1));
  }
  // The sequence beside the file, its tempo in hundredths: at least 2, as
  // viewers slow faster frames down; --frames and --delay each replace
  // their part of it.
  struct Tempo {
    float frame_delay;
    std::string options;
    std::vector<int> slots;
    int delay_cs;
  } tempi[] = {
      {0.0f, "", {5, 2, 2}, 2},           {-0.01f, "", {5, 2, 2}, 2},
      {0.32999998f, "", {5, 2, 2}, 35},   {0.03f, "--delay 0.5", {5, 2, 2}, 50},
      {0.03f, "--frames 1,2", {1, 2}, 5},
  };
  for (const Tempo& t : tempi) {
    // Written anew for every entry, as the tempo is taken from this file and not from the command
    // line.
    write_file("fixture.SEQ", files::format_sequence({{5, 2, 2}, t.frame_delay}));
    ASSERT_EQ(anitool("gif fixture.ani out.gif " + t.options).status, 0) << t.frame_delay;
    const Gif gif = read_gif("out.gif");
    std::vector<Rows> frames;
    for (int k : t.slots) frames.push_back(rows_of(set, k));
    EXPECT_EQ(gif.frames, frames) << t.options;
    EXPECT_EQ(gif.delays_cs, std::vector<int>(t.slots.size(), t.delay_cs)) << t.frame_delay;
  }
  std::remove("fixture.SEQ");
  // The walking figure of the samples.
  ASSERT_EQ(anitool("gif " + q(sample("gehen2")) + " walk.gif --frames 1,2,3,4,5,6,7,8").status, 0);
  const AniSet walk = parse(read_file(sample("gehen2")));
  const Gif gif = read_gif("walk.gif");
  // Must hold before the loop below uses the frames by index.
  ASSERT_EQ(gif.frames.size(), 8u);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(gif.frames[k - 1], rows_of(walk, k)) << k;
}

// Compares whole outputs, so spacing, order and line ends of the messages belong to what is
// checked.
TEST_F(InDirectory, InfoAndCheckSayWhatAFileHolds) {
  write_file("fixture.ani", fixture_file());
  Outcome r = anitool("info fixture.ani");
  EXPECT_EQ(r.status, 0);
  std::string expected = "fixture.ani: last_element 40, pictures 10 x 8\n";
  // Slot numbers below 10 are padded to two places. Slot 2 lists colour 0 among its colours,
  // because black pixels surround the diagonal, while slot 5 is filled completely and lists 12
  // alone.
  for (int k = 1; k <= 12; ++k) {
    expected += std::string("slot ") + (k < 10 ? " " : "") + std::to_string(k) + ": 10 x 8, " +
                (k == 2   ? "non-black pixels in (1, 1)-(9, 7), colours 0 1 2 3 4 5 14 15"
                 : k == 5 ? "non-black pixels in (0, 0)-(9, 7), colours 12"
                          : "empty") +
                "\n";
  }
  EXPECT_EQ(r.output, expected);

  // 495 is the count for a whole file: 3 numbers at the head and 12 pictures of 41 elements each,
  // 0 to last_element 40. Cutting after 200 bytes leaves 64 of them.
  write_file("short.ani", fixture_file().substr(0, 200));
  r = anitool("check fixture.ani short.ani none.ani fixture.ani");
  // One bad file is enough for status 1, but the files after it are still checked and reported in
  // the order given.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output,
            "fixture.ani: ok\n"
            "short.ani: line 4: the file ends after 64 of 495 numbers\n"
            "cannot read none.ani: No such file or directory\n"
            "fixture.ani: ok\n");
  EXPECT_EQ(anitool("check fixture.ani").status, 0);
}

// Lets a C compiler judge the header: a small program prints its constants, palette and pixels,
// and that output is compared with the picture set itself.
TEST_F(InDirectory, CHeaderCompilesAndHoldsThePixelsAndThePalette) {
  if (std::system("cc --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no C compiler (cc): bash scripts/deps.sh test installs gcc";
  const AniSet set = parse(read_file(sample("opa1")));
  ASSERT_EQ(anitool("c " + q(sample("opa1")) + " walk.h --name walk").status, 0);
  // Prints the sizes, then the palette with one colour a line, then the pixels as rows of hex
  // digits, which is the form rows_of gives. `expected` is put together in the same order below.
  write_file(
      "show.c",
      "#include <stdio.h>\n#include \"walk.h\"\n"
      "int main(void) {\n  int k, i;\n"
      "  printf(\"%d %d %d\\n\", WALK_WIDTH, WALK_HEIGHT, WALK_SLOTS);\n"
      "  for (i = 0; i < 16; ++i)\n"
      "    printf(\"%d %d %d\\n\", walk_palette[i][0], walk_palette[i][1], walk_palette[i][2]);\n"
      "  for (k = 0; k < WALK_SLOTS; ++k)\n"
      "    for (i = 0; i < WALK_WIDTH * WALK_HEIGHT; ++i)\n"
      "      printf(\"%x%s\", walk_slots[k][i], (i + 1) % WALK_WIDTH ? \"\" : \"\\n\");\n"
      "  return 0;\n}\n");
  // -Werror turns every warning into a failure, so the generated header must be strict C99 that
  // compiles without a warning even where a program uses just part of it.
  ASSERT_EQ(std::system("cc -std=c99 -Wall -Wextra -pedantic -Werror -o show show.c"), 0);
  std::string expected = "30 40 12\n";
  for (const platform::Rgb& c : platform::VgaPalette)
    expected += std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + "\n";
  for (int k = 1; k <= 12; ++k)
    for (const std::string& row : rows_of(set, k)) expected += row + "\n";
  FILE* pipe = popen("./show", "r");
  std::string shown;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) shown.append(buffer, n);
  pclose(pipe);
  EXPECT_EQ(shown, expected);

  // Without --name the names come from the file's.
  write_file("3 men.ani", fixture_file());
  ASSERT_EQ(anitool("c '3 men.ani' men.h").status, 0);
  // A C name cannot begin with a digit or hold a space, so "3 men" becomes ani_3_men, in capitals
  // for the constants.
  EXPECT_NE(read_file("men.h").find("#define ANI_3_MEN_WIDTH 10\n"), std::string::npos);
  EXPECT_NE(read_file("men.h").find("ani_3_men_slot12[ANI_3_MEN_WIDTH * ANI_3_MEN_HEIGHT]"),
            std::string::npos);
}

// A table of calls, each with its exit code and a part of its message: 2 for a call that is wrong
// in itself, 1 for a file that cannot be used. None of them may leave the output file behind.
TEST_F(InDirectory, WrongCallsAndBadFilesAreAnsweredWithTheirMessages) {
  const std::string good = q(sample("opa1"));
  write_file("fixture.ani", fixture_file());
  std::string bad = fixture_file();
  // The third number of the file is the height, and the first line that holds nothing but 8 is
  // that one. 51 is one more than the largest height.
  bad.replace(bad.find("\r\n8\r\n"), 5, "\r\n51\r\n");
  write_file("bad.ani", bad);
  // The first byte, G, is 0x47, which the expected message names.
  write_file("junk.ani", "GIF89a");
  // One byte more than the limit of 1048576, so it checks the exact bound.
  write_file("huge.ani", std::string((1 << 20) + 1, ' '));
  write_file("bad.txt", "size 8 8\nlast_element x\n");
  {
    AniSet black = parse(fixture_file());
    // Copying the black picture 1 over the two painted slots leaves a valid file in which every
    // picture is empty.
    for (int k : {2, 5}) black.pictures[k] = black.pictures[1];
    write_file("black.ani", files::format_ani(black));
  }
  write_file("text.png", "not a picture");
  ASSERT_EQ(anitool("png fixture.ani whole.png").status, 0);
  // Cut from a good PNG, so the file begins with the right signature and is found damaged later,
  // unlike text.png, which is no PNG from its first byte.
  write_file("cut.png", read_file("whole.png").substr(0, 60));
  auto plain = [](int w, int h) {
    // Opaque white, four bytes a pixel, so that nothing but the size of these images can be the
    // reason for a refusal.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255);
  };
  write_rgba_png("wide.png", 60, 20, plain(60, 20));
  write_rgba_png("tiny.png", 7, 20, plain(7, 20));
  write_rgba_png("grid.png", 40, 24, plain(40, 24));
  {
    std::vector<std::uint8_t> spot = plain(16, 16);
    // The pixel (5, 3) starts at byte (3 * 16 + 5) * 4 = 212; three bytes are cleared and the
    // alpha stays 255. At scale 2 the pixel lies in the block that covers x 4 to 5 and y 2 to 3,
    // which the message reports by its corner (4, 2).
    std::fill_n(spot.begin() + (3 * 16 + 5) * 4, 3, 0);  // (5, 3) black
    write_rgba_png("spot.png", 16, 16, spot);
  }
  // One frame more than the twelve slots can take. The other GIFs are too few in frames, too wide,
  // too narrow, or of an odd width that --scale 2 cannot divide.
  write_plain_gif("thirteen.gif", 10, 8, 13);
  write_plain_gif("three.gif", 10, 8, 3);
  write_plain_gif("wide.gif", 60, 20, 1);
  write_plain_gif("tiny.gif", 7, 20, 1);
  write_plain_gif("odd.gif", 21, 20, 1);
  write_file("cut.gif", read_file("thirteen.gif").substr(0, 60));
  ASSERT_EQ(mkdir("damaged", 0777), 0);
  write_file("damaged/walk.ani", fixture_file());
  // Picture 14 is beyond the last slot. The directory of its own keeps this sequence file away
  // from the other picture files.
  write_file("damaged/walk.seq", "aniedit sequence\npictures 1 14\ndelay 0\n");

  // The message is looked for anywhere in the output, so an entry may give just its beginning or
  // its middle. Most calls name their output `out`, and the loop below looks for that file.
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      // Wrong calls: the usage line, exit 2.
      {"", 2, "usage: anitool COMMAND"},
      {"frobnicate", 2, "unknown command \"frobnicate\""},
      {"check", 2, "usage: anitool check FILE..."},
      {"info a b", 2, "usage: anitool info FILE\n"},
      {"png " + good, 2, "usage: anitool png FILE OUT.png [--slot K] [--scale N] [--transparent]"},
      {"png " + good + " out --slot 13", 2, "--slot wants a whole number from 1 to 12"},
      {"png " + good + " out --scale 17", 2, "--scale wants a whole number from 1 to 16"},
      {"png " + good + " out --scale", 2, "--scale wants a whole number"},
      {"png " + good + " out --transparent=yes", 2, "--transparent wants no value"},
      {"png " + good + " out --size 8x8", 2, "unknown option --size"},
      {"png " + good + " out --frames some", 2, "--frames wants one of all|used"},
      {"png " + good + " out --frames 'all|used'", 2, "--frames wants one of all|used"},
      {"png " + good + " out --json", 2, "--json wants a file name"},
      {"png " + good + " out --slot 2 --strip", 2,
       "anitool png: --slot is one picture; it does not go with --frames or --strip"},
      {"png black.ani out --frames used", 1,
       "anitool: black.ani: every picture is empty; there is nothing in use"},
      {"png " + good + " sheet.png --json no/dir/out.json", 1,
       "anitool: cannot write no/dir/out.json: No such file"},
      {"gif " + good + " out --frames 0,1", 2, "--frames wants slot numbers from 1 to 12"},
      {"gif " + good + " out --frames 1,", 2, "--frames wants slot numbers"},
      {"gif " + good + " out --delay 0.001", 2, "--delay wants seconds from 0.01 to 655.35"},
      {"gif " + good + " out --delay 700", 2, "--delay wants seconds"},
      {"gif " + good + " out --loop -1", 2, "--loop wants a whole number from 0 to 65536"},
      {"gif " + good + " out --loop 1 --loop 2", 2, "--loop given twice"},
      {"gif " + good + " out --loop 1 --loop", 2, "--loop given twice"},
      {"png " + good + " out --s 2", 2, "anitool png: unknown option --s\n"},
      {"png " + good + " out -xy", 2, "anitool png: unknown option -xy\n"},
      {"bas " + good + " --=1", 2, "anitool bas: unknown option --\n"},
      {"png " + good + " out --strip -- --scale 2", 2, "usage: anitool png FILE OUT.png"},
      {"c " + good + " out --name 2x", 2, "--name wants a C name"},
      {"bas a b c", 2, "usage: anitool bas FILE [OUT.bas] [--sequence]"},
      {"bas a --sequence=1", 2, "--sequence wants no value"},
      {"import wide.png out --size 51x8", 2, "--size wants WxH, both from 8 to 50"},
      {"import wide.png out --size 8by8", 2, "--size wants WxH"},
      {"import wide.png out --frames 13", 2, "--frames wants a whole number from 1 to 12"},
      {"import wide.png out --scale 0", 2, "--scale wants a whole number from 1 to 16"},
      {"import three.gif out --size 10x8", 2,
       "anitool import: --size is for a PNG sheet; each frame of a GIF is a picture"},
      {"unpack " + good, 2, "usage: anitool unpack FILE OUT.txt"},
      // Bad files: the file and what is wrong with it, exit 1.
      {"info none.ani", 1, "anitool: cannot read none.ani: No such file"},
      {"png bad.ani out", 1,
       "anitool: bad.ani: line 3, number 3: height 51 is not between 8 and 50"},
      {"unpack bad.ani out", 1, "anitool: bad.ani: line 3, number 3: height 51"},
      {"bas junk.ani out", 1, "anitool: junk.ani: line 1, number 1: unexpected byte 0x47"},
      {"c huge.ani out", 1, "anitool: huge.ani: larger than 1048576 bytes, not a picture file"},
      {"pack bad.txt out", 1, "anitool: bad.txt: line 2: expected \"last_element N\""},
      {"bas fixture.ani out --sequence", 1,
       "anitool: fixture.ani: no sequence file fixture.SEQ beside it"},
      {"bas damaged/walk.ani out --sequence", 1,
       "anitool: damaged/walk.seq: line 2: \"14\" is no picture number from 1 to 12"},
      {"gif black.ani out", 1,
       "anitool: black.ani: every picture is empty; choose slots with --frames"},
      {"png " + good + " no/dir/out", 1, "anitool: cannot write no/dir/out: No such file"},
      {"gif " + good + " no/dir/out", 1, "anitool: cannot write no/dir/out: No such file"},
      {"bas " + good + " no/dir/out", 1, "anitool: cannot write no/dir/out: No such file"},
      {"import none.png out", 1, "anitool: cannot read none.png: No such file"},
      {"import text.png out", 1, "anitool: text.png: not a PNG file"},
      {"import cut.png out", 1, "anitool: cut.png: a damaged PNG file"},
      {"import wide.png out", 1,
       "anitool: wide.png: a picture of 60 x 20 pixels is larger than 50 x 50, the sizes of the "
       "editor; give --size WxH for a strip or grid of frames"},
      {"import tiny.png out", 1,
       "anitool: tiny.png: a picture of 7 x 20 pixels is smaller than 8 x 8"},
      {"import wide.png out --size 25x20", 1,
       "wide.png: a picture of 60 x 20 pixels is no whole grid of 25 x 20 frames"},
      {"import wide.png out --frames 7", 1,
       "wide.png: a picture of 60 x 20 pixels is no strip of 7 frames"},
      {"import wide.png out --frames 1", 1,
       "wide.png: frames of 60 x 20 pixels are larger than 50 x 50"},
      {"import wide.png out --size 20x20 --frames 4", 1,
       "wide.png: a picture of 60 x 20 pixels holds only 3 frames of 20 x 20"},
      {"import thirteen.gif out", 1,
       "anitool: thirteen.gif: a GIF of 10 x 8 pixels holds 13 frames, more than 12 pictures; "
       "choose the first ones with --frames N"},
      {"import three.gif out --frames 4", 1,
       "anitool: three.gif: a GIF of 10 x 8 pixels holds only 3 frames"},
      {"import wide.gif out", 1,
       "anitool: wide.gif: a picture of 60 x 20 pixels is larger than 50 x 50, the sizes of the "
       "editor"},
      {"import tiny.gif out", 1,
       "anitool: tiny.gif: a GIF of 7 x 20 pixels is smaller than 8 x 8, the sizes of the editor"},
      {"import three.gif out --scale 2", 1,
       "anitool: three.gif: a GIF of 10 x 8 pixels at --scale 2 is smaller than 8 x 8"},
      {"import odd.gif out --scale 2", 1,
       "anitool: odd.gif: a GIF of 21 x 20 pixels: frame 1 is no whole number of 2 x 2 blocks"},
      {"import cut.gif out", 1, "anitool: cut.gif: a damaged GIF file"},
      {"import spot.png out --scale 2", 1,
       "anitool: spot.png: a picture of 16 x 16 pixels has more than one colour in the 2 x 2 "
       "block at (4, 2), so it is no picture at --scale 2"},
      {"import spot.png out --scale 3", 1,
       "anitool: spot.png: a picture of 16 x 16 pixels is no whole number of 3 x 3 blocks"},
      {"import grid.png out --size 8x8", 1,
       "grid.png: a picture of 40 x 24 pixels holds 15 frames of 8 x 8, more than 12 pictures; "
       "choose the first ones with --frames N"},
  };
  for (const Case& c : cases) {
    const Outcome r = anitool(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    // A refused call must not have begun its output. The removal afterwards keeps one failure from
    // showing up again in the entries that follow.
    EXPECT_FALSE(exists("out")) << c.args;
    std::remove("out");
  }
  // What a refusal above left out works with what it asked for.
  EXPECT_EQ(anitool("import grid.png out --size 8x8 --frames 12").status, 0);
  // 40 x 24 pixels hold 5 * 3 = 15 frames of 8 x 8, so the import had to be told to take twelve;
  // the result is then checked as a picture file.
  EXPECT_EQ(anitool("check out").output, "out: ok\n");
}

// Options are read as every program reads them: a value after "=" or as the
// next word, a name shortened while it stays unambiguous, options and files
// in any order, and after "--" only files.
TEST_F(InDirectory, OptionsAreWrittenAsForEveryProgram) {
  write_file("fixture.ani", fixture_file());
  // The plain spelling comes first, and its two outputs are the reference for the other spellings
  // below.
  ASSERT_EQ(anitool("png fixture.ani sheet.png --scale 2 --json sheet.json --frames used").status,
            0);
  const std::string png = read_file("sheet.png"), json = read_file("sheet.json");
  // The output has to be called sheet.png in each call, because the JSON names its image and would
  // differ otherwise.
  for (const char* call : {
           "png --scale=2 fixture.ani --json=sheet.json sheet.png --frames=used",
           "png --fr used --sc 2 --js sheet.json fixture.ani sheet.png",
       }) {
    // Both are removed before the call, so that the comparison cannot meet the files of the call
    // before.
    std::remove("sheet.png");
    std::remove("sheet.json");
    const Outcome r = anitool(call);
    EXPECT_EQ(r.status, 0) << call << ": " << r.output;
    EXPECT_EQ(read_file("sheet.png"), png) << call;
    EXPECT_EQ(read_file("sheet.json"), json) << call;
  }
  ASSERT_EQ(anitool("png --scale 2 --frames used -- fixture.ani --strip").status, 0);
  // After "--" the word --strip is the name of the output, so the image is written under that name
  // and the option is not applied.
  EXPECT_EQ(read_file("--strip"), png);
  // A value is the next word, whatever it looks like.
  ASSERT_EQ(anitool("png fixture.ani sheet.png --json --frames").status, 0);
  // --json took the next word as its value although it looks like an option, so the JSON lies in a
  // file called --frames.
  EXPECT_TRUE(exists("--frames"));
}

// A memory limit for the commands below where no sanitizer needs the
// address space; the guard of `timeout` ends a command that would block.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* Bounded = "timeout 20 ";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// AddressSanitizer reserves a huge range of addresses at the start, so a program built with it
// could not run under ulimit -v. The time limit still applies.
constexpr const char* Bounded = "timeout 20 ";
#else
// ulimit counts in units of 1024 bytes, so this is about 400 MB of address space. It holds for the
// subshell of the one call. A command that runs into the 20 seconds gives the exit code 124 of
// `timeout`, which none of the tests accepts.
constexpr const char* Bounded = "ulimit -v 400000; timeout 20 ";
#endif
#else
// For compilers without __has_feature. That test stands in a nested #if, as a preprocessor that
// does not know it could not read it behind an && on the same line.
constexpr const char* Bounded = "ulimit -v 400000; timeout 20 ";
#endif

Outcome bounded_anitool(const std::string& args) { return anitool(args, Bounded); }

// Sorted, because a directory is listed in no fixed order. Names that begin with a dot are
// included, so a hidden temporary file would show up too.
std::vector<std::string> names_here() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Names that are no picture file are refused at once, with the reason, in
// bounded memory: a device, a FIFO nobody writes, a directory, a huge file.
TEST_F(InDirectory, InputsThatAreNoRegularFileAreRefusedAtOnce) {
  // Without a writer, opening a FIFO for reading normally waits, so the program has to find out
  // the type without getting stuck there.
  ASSERT_EQ(mkfifo("fifo.ani", 0644), 0);
  ASSERT_EQ(mkdir("dir.ani", 0755), 0);
  // The link has the name of a picture file but leads to a device that gives bytes without end.
  ASSERT_EQ(symlink("/dev/zero", "zero.ani"), 0);
  write_file("sparse.ani", "");
  // The file claims 1 GiB but takes up hardly any disk space. Reading it whole would go beyond the
  // memory limit.
  ASSERT_EQ(truncate("sparse.ani", off_t{1} << 30), 0);
  struct Case {
    std::string args, message;
  } cases[] = {
      {"check /dev/zero", "cannot read /dev/zero: not a regular file (a FIFO, a device"},
      {"check zero.ani", "cannot read zero.ani: not a regular file"},
      {"info fifo.ani", "anitool: cannot read fifo.ani: not a regular file"},
      {"check dir.ani", "cannot read dir.ani: a directory, not a file"},
      {"check sparse.ani", "sparse.ani: larger than 1048576 bytes, not a picture file"},
      {"pack fifo.ani out", "anitool: cannot read fifo.ani: not a regular file"},
      {"import zero.ani out", "anitool: cannot read zero.ani: not a regular file"},
      {"pack sparse.ani out", "anitool: cannot read sparse.ani: larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    const Outcome r = bounded_anitool(c.args);
    // Status 1 is the program's own refusal; a call stopped by the time limit would give another
    // code.
    EXPECT_EQ(r.status, 1) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    // One line break means that the reason is told once, without a usage text or a second message
    // after it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args;
    EXPECT_FALSE(exists("out")) << c.args;
  }
}

// Outputs replace the old file only when complete and keep its mode; "-"
// is standard input and output.
TEST_F(InDirectory, OutputsReplaceTheOldFileWholeAndDashIsTheStandardStreams) {
  write_file("fixture.ani", fixture_file());
  write_file("old.txt", "old text");
  // A mode different from the usual one for new files, so that an output which did not take over
  // the old mode would be noticed.
  ASSERT_EQ(chmod("old.txt", 0600), 0);
  ASSERT_EQ(anitool("unpack fixture.ani old.txt").status, 0);
  EXPECT_EQ(mode_of("old.txt"), 0600u);
  const std::string text = read_file("old.txt");

  EXPECT_EQ(anitool("check - < fixture.ani").output, "-: ok\n");
  // Diagnostics go into the same text as the output here, so equality also means that nothing else
  // was printed.
  EXPECT_EQ(anitool("unpack - - < fixture.ani").output, text);
  // The second program is named with its own quoted path, as the helper supplies just the first.
  // The status checked below is that of the pack at the end of the pipe.
  const Outcome packed =
      anitool("unpack fixture.ani - | " + q(test_support::binary_dir() + "/anitool") + " pack - -");
  EXPECT_EQ(packed.status, 0);
  EXPECT_EQ(packed.output, fixture_file());
  // Four bytes are enough to know a PNG: 0x89 and then the letters PNG.
  EXPECT_EQ(anitool("png fixture.ani - | head -c 4").output, "\x89PNG");
  EXPECT_EQ(anitool("bas - FIGUR.bas < fixture.ani").status, 0);
  // Standard input has no file name, so the name in the program comes from the output. The byte
  // 0x81 is the u umlaut in the DOS code pages 437 and 850, the encoding in which the program is
  // written.
  EXPECT_NE(read_file("FIGUR.bas").find("Daten f\x81r FIGUR.bas"), std::string::npos);

  // A write that fails leaves the old output: here a FIFO in the way.
  ASSERT_EQ(mkfifo("pipe.ani", 0644), 0);
  // Run with the time limit, because opening a FIFO for writing can wait for a reader that does
  // not come.
  const Outcome r = bounded_anitool("pack old.txt pipe.ani");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("cannot write pipe.ani: not a regular file"), std::string::npos)
      << r.output;
  // The complete list of the directory, so a temporary file left by any of the calls above would
  // be found.
  EXPECT_EQ(names_here(),
            (std::vector<std::string>{"FIGUR.bas", "fixture.ani", "old.txt", "pipe.ani"}));
}

// On a disk that fills up during the write, the old output stays whole and
// no temporary file is left. Needs a small file system of its own (root).
TEST_F(InDirectory, AFullDiskLeavesTheOldOutput) {
  ASSERT_EQ(mkdir("small", 0755), 0);
  // The mount is tried just for root, and a failure of either part skips the test. The size of 64k
  // is what makes the write below run out of space.
  if (geteuid() != 0 || std::system("mount -t tmpfs -o size=64k tmpfs small 2>/dev/null") != 0)
    GTEST_SKIP() << "needs root to mount a small file system: run the tests as root";
  const std::string old = fixture_file();
  write_file("small/out.ani", old);
  // Twelve 50 x 50 pictures: larger than what is left.
  std::string text = "size 50 50\nlast_element 822\n";
  for (int k = 1; k <= 12; ++k) {
    text += "slot " + std::to_string(k) + "\n";
    for (int y = 0; y < 50; ++y) text += std::string(50, "0123456789abcdef"[(k + y) % 16]) + "\n";
  }
  write_file("big.txt", text);
  // Takes 40 of the 64 KiB after the old output has its place, so less than 24 KiB are left for
  // the new one.
  write_file("small/filler", std::string(40 * 1024, 'x'));
  const Outcome r = anitool("pack big.txt small/out.ani");
  // All results are gathered before the unmount, as the files are gone afterwards, and the checks
  // follow it. Up to then no fatal check is used, so the small file system is not left mounted by
  // an early return.
  const std::string after = read_file("small/out.ani");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator("small"))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(std::system("umount small"), 0);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("cannot write small/out.ani: No space left"), std::string::npos)
      << r.output;
  EXPECT_EQ(after, old);
  // Nothing but the filler and the old output may remain, so the part that was written before the
  // space ran out has to be gone.
  EXPECT_EQ(left, (std::vector<std::string>{"filler", "out.ani"}));
}

// Needs no files, hence no scratch directory. The lists name the options which the help must
// mention at least; a further option in the help does no harm.
TEST(Anitool, HelpExplainsTheProgramAndEveryCommandWithItsOptions) {
  const Outcome program = anitool("--help");
  EXPECT_EQ(program.status, 0);
  const struct {
    const char* name;
    std::vector<const char*> options;
  } commands[] = {
      {"check", {}},
      {"info", {}},
      {"png", {"--slot", "--scale", "--transparent"}},
      {"gif", {"--frames", "--delay", "--scale", "--loop"}},
      {"bas", {}},
      {"c", {"--name"}},
      {"unpack", {}},
      {"pack", {}},
      {"import", {"--size", "--frames"}},
  };
  for (const auto& c : commands) {
    // The two spaces in front and the blank behind tie the match to a line of the command list, so
    // "c" is not found inside "check".
    EXPECT_NE(program.output.find(std::string("  anitool ") + c.name + " "), std::string::npos)
        << c.name;
    // Three ways to ask for the same help. In the second the command also gets a file name, and -h
    // still has to win over running the command on it.
    for (const std::string& call : {std::string(c.name) + " --help", std::string(c.name) + " a -h",
                                    std::string("help ") + c.name}) {
      const Outcome r = anitool(call);
      EXPECT_EQ(r.status, 0) << call;
      // Position 0 means that the usage line opens the output, without an error message before it.
      EXPECT_EQ(r.output.find(std::string("usage: anitool ") + c.name + " "), 0u) << call;
      // Each option must begin a line of its own after two blanks; being mentioned in the usage
      // line is not enough.
      for (const char* o : c.options)
        EXPECT_NE(r.output.find(std::string("\n  ") + o + " "), std::string::npos)
            << call << " " << o;
    }
  }
}

}  // namespace
