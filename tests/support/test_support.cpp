/*
 * Drives an editor inside the test process or the replay program in a child process, and turns
 * what they leave behind into values a test can compare. In the process, a script becomes events
 * for a headless platform, the editor is built on that platform, and its screen is then read as
 * hex rows or compared with drawn text or a stored PNG. For the child, the script is written to a
 * folder and the output and exit status are collected through a pipe. Temporary folders are listed
 * in one static object that removes them at exit.
 */
#include "support/test_support.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "devices/mouse.h"
#include "editing/history.h"
#include "editing/rotation_state.h"
#include "frame/device_ops.h"
#include "frame/program_exit.h"
#include "frame/text.h"
#include "layout/screen_layout.h"

namespace test_support {

const char* const SkipIntro = "key SPACE\nwait 2.5\nkey SPACE\nwait 1\n";

TestEditor::TestEditor(const std::string& script, platform::FileSystem* fs) {
  std::vector<platform::ScriptEvent> events;
  std::string error;
  // A constructor has no result to return, so a script that does not parse ends the test with the
  // parser's message as an exception.
  if (!platform::parse_script(script, events, error)) throw std::runtime_error(error);
  // The platform is made before the editor, which is built on a reference to it. The member order
  // in the struct matters too: ed is declared last of the two and so is destroyed first.
  platform = std::make_unique<platform::HeadlessPlatform>(std::move(events), fs);
  ed = std::make_unique<Editor>(*platform);
  app::connect_editor(*ed);
}

int TestEditor::run() {
  // Both endings handled here arrive as exceptions. A script that runs out gives 0 and leaves
  // ended false; EndProgram sets ended, so a test can tell a program that ended with status 0 from
  // a finished script.
  platform->set_stop_at_end(true);
  try {
    app::start_program(*ed);
  } catch (const platform::ScriptFinished&) {
    return 0;
  } catch (const frame::EndProgram& e) {
    ended = true;
    return e.status;
  }
}

void TestEditor::set_up() {
  devices::mouse_reset(*ed);
  editing::fill_angle_tables(ed->rotation);
  frame::open_screen(*ed);
  frame::set_text_colour(ed->screen, 15);
  layout::set_up_editor_screen(*ed);
  ed->files.editor_open = true;
  editing::start_history(*ed);
  devices::mouse_show(*ed);
}

std::vector<std::string> read_rows(const frame::Screen& s, int x, int y, int w, int h) {
  static const char digits[] = "0123456789abcdef";
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) {
    std::string row;
    for (int c = 0; c < w; ++c) {
      int v = frame::read_pixel(s, x + c, y + r);
      row += v < 0 ? '?' : digits[v];
    }
    rows.push_back(row);
  }
  return rows;
}

void draw_rows(frame::Screen& s, int x, int y, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      char ch = rows[r][c];
      // '7' gives 7 and 'c' gives 12. Any other character, such as 'F' or the '?' of read_rows, is
      // plotted as colour 0.
      int v = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : 0;
      frame::plot(s, x + static_cast<int>(c), y + static_cast<int>(r), v);
    }
}

namespace {

// The folders make_temp_dir made, removed when the test program ends (not
// when a child that a test forked ends).
class MadeFolders {
 public:
  void add(const std::string& folder) { folders_.push_back(folder); }
  ~MadeFolders() {
    // A forked child inherits this list and would otherwise delete folders its parent still uses.
    if (::getpid() != owner_) return;
    std::error_code ec;
    // The error code keeps remove_all from throwing file system errors out of the destructor, and
    // a folder that cannot be removed does not stop the next one.
    for (const std::string& f : folders_) std::filesystem::remove_all(f, ec);
  }

 private:
  std::vector<std::string> folders_;
  pid_t owner_ = ::getpid();
};

}  // namespace

std::string make_temp_dir() {
  // Made at the first call and destroyed at normal exit; a program that ends through abort or
  // _exit leaves its folders behind.
  static MadeFolders made;
  const char* base = std::getenv("TMPDIR");
  std::string templ =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/aniedit-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place, so templ holds the real path afterwards.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  made.add(templ);
  return templ;
}

void ScratchDirectoryTest::SetUp() {
  char here[4096] = {};
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  // The old directory is noted before the change, so that TearDown can go back and the next test
  // in the same program starts where this one did.
  old_dir_ = here;
  dir_ = make_temp_dir();
  ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void ScratchDirectoryTest::TearDown() { ASSERT_EQ(chdir(old_dir_.c_str()), 0); }

bool row_shows(const std::uint8_t* pixels, int row, const std::string& text) {
  auto ref = std::make_unique<frame::Screen>();
  // Rows and columns count from 1 in cells of 8 x 16 pixels: row 3 covers y 32 to 47, and a text
  // of 5 characters is 40 pixels wide.
  const int w = 8 * static_cast<int>(text.size()), y0 = (row - 1) * 16;
  // The last column tried is the one where the text still ends at column 80, which is 76 for 5
  // characters. A text longer than 80 is never found; an empty one matches at once.
  for (int column = 1; column + static_cast<int>(text.size()) - 1 <= 80; ++column) {
    // Without clearing, the text drawn for the column before would still stand in the reference.
    ref->pixels.fill(0);
    frame::locate(*ref, row, column);
    frame::print_text(*ref, text);
    bool same = true;
    const int x0 = (column - 1) * 8;
    for (int y = y0; y < y0 + 16 && same; ++y)
      for (int x = x0; x < x0 + w && same; ++x)
        same = (pixels[y * frame::ScreenWidth + x] != 0) == (ref->at(x, y) != 0);
    if (same) return true;
  }
  return false;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  // A file that cannot be opened gives "", the same as an empty file.
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string read_screen_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return "";
  image.format = PNG_FORMAT_RGB;
  if (image.width != frame::ScreenWidth || image.height != frame::ScreenHeight) {
    // An early return must free what the begin call allocated; png_image_finish_read does that by
    // itself, whether it succeeds or fails.
    png_image_free(&image);
    return "";
  }
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return "";
  std::string pixels(rgb.size() / 3, '\0');
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The lowest palette number with exactly these red, green and blue values is taken. One pixel
    // outside the palette makes the whole picture unreadable.
    int colour = -1;
    for (int c = 0; c < 16 && colour < 0; ++c) {
      const platform::Rgb& v = platform::VgaPalette[c];
      if (v.r == rgb[3 * i] && v.g == rgb[3 * i + 1] && v.b == rgb[3 * i + 2]) colour = c;
    }
    if (colour < 0) return "";
    pixels[i] = static_cast<char>(colour);
  }
  return pixels;
}

bool matches_stored_screen(const std::string& name, const std::uint8_t* pixels) {
  const std::string path = source_dir() + "/tests/data/" + name;
  if (std::getenv("ANIEDIT_UPDATE_SCREENS") != nullptr)
    return platform::write_screen_png(path, pixels);
  const std::string stored = read_screen_png(path);
  // The size test guards std::equal, which reads as many bytes from pixels as stored holds; an
  // unreadable file gives "" and fails here.
  return stored.size() == static_cast<std::size_t>(frame::ScreenWidth * frame::ScreenHeight) &&
         std::equal(stored.begin(), stored.end(), pixels,
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::string source_dir() {
  const char* d = std::getenv("ANIEDIT_SOURCE_DIR");
  return d ? d : ANIEDIT_TEST_SOURCE_DIR;
}

std::string binary_dir() {
  const char* d = std::getenv("ANIEDIT_BINARY_DIR");
  return d ? d : ANIEDIT_TEST_BINARY_DIR;
}

ReplayResult run_replay(const std::string& dir, const std::string& script,
                        const std::string& extra_args) {
  const std::string script_path = dir + "/script.txt";
  write_file(script_path, script);
  // The script path is used after the cd, so dir must be absolute. extra_args stands unquoted and
  // can therefore carry several arguments. The pipe only carries stdout, hence the redirection of
  // stderr.
  const std::string command = "cd '" + dir + "' && '" + binary_dir() + "/aniedit-replay' '" +
                              script_path + "' " + extra_args + " 2>&1";
  ReplayResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int status = pclose(pipe);
  // This is the shell's status, which is the replay's exit code when it ran to its end. A shell
  // that did not exit normally gives -1, as does a pipe that could not be opened.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace test_support
