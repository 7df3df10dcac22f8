// tools/monkey/scratch.cpp: the scratch directory a monkey session works in.
//
// The four sample files (which the intro reads), picture files of other
// sizes, with names in other cases and with umlauts, one whose pictures have
// sizes of their own, malformed files that the loader must refuse (empty,
// truncated, text, out-of-range headers and values, too many numbers, far
// too large), a directory in the way of a save, and more files than the
// chooser lists. The files are made here, always the same, so that
// a script replays in any freshly prepared directory.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "files/ani_format.h"
#include "frame/screen.h"
#include "monkey.h"
#include "pictures/picture_store.h"

namespace monkey {
namespace {

namespace fs = std::filesystem;

const char* const SampleFiles[] = {"gehen2.ani", "gehen3.ani", "opa1.ani", "opa2.ani"};

void write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Where the sample files are: beside this program (a build tree) or in the
// installed data directory.
fs::path sample_dir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::exists(exe.parent_path() / SampleFiles[0])) return exe.parent_path();
#ifdef ANIEDIT_DATA_DIR
  if (fs::exists(fs::path(ANIEDIT_DATA_DIR) / SampleFiles[0])) return ANIEDIT_DATA_DIR;
#endif
  throw std::runtime_error(
      "the sample picture files are neither beside aniedit-monkey nor "
      "installed");
}

// Twelve pictures of `w` x `h` with a pattern of their own each, in arrays
// of last_element + 1 values ending with the marker, as saving writes them.
files::AniSet picture_set(int w, int h, int last_element, int header_w, int header_h) {
  files::AniSet set;
  set.last_element = last_element;
  set.width = header_w;
  set.height = header_h;
  auto screen = std::make_unique<frame::Screen>();
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    screen->pixels.fill(0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x * k + y * 3 + k) % 5 != 0) frame::plot(*screen, x, y, (x + y + k) % 16);
    std::vector<std::int16_t>& p = set.pictures[k];
    p.assign(static_cast<std::size_t>(last_element) + 1, 0);
    frame::capture_picture(*screen, 0, 0, w - 1, h - 1, p);
    p[last_element] = static_cast<std::int16_t>(last_element);
  }
  return set;
}

files::AniSet picture_set(int w, int h, int last_element) {
  return picture_set(w, h, last_element, w, h);
}

}  // namespace

void prepare_scratch_dir(const std::string& dir_name) {
  const fs::path dir(dir_name);
  fs::create_directories(dir);
  const fs::path samples = sample_dir();
  for (const char* name : SampleFiles)
    fs::copy_file(samples / name, dir / name, fs::copy_options::overwrite_existing);

  const std::string figure = files::format_ani(picture_set(40, 17, 234));
  write(dir / "FIGUR.ANI", figure);
  write(dir / "klein.ani", files::format_ani(picture_set(8, 8, 31)));
  write(dir / "B\xC3\x84R.ANI", files::format_ani(picture_set(50, 50, 762)));
  write(dir / "gr\xC3\xBCn.ani", files::format_ani(picture_set(30, 20, 255)));
  write(dir / "sehr_langer_dateiname.ani", files::format_ani(picture_set(13, 29, 150)));

  // Pictures of sizes of their own, none larger than the header's 30 x 40.
  files::AniSet mixed = picture_set(30, 40, files::MaxLastElement);
  for (int k = 1; k <= pictures::SlotCount; ++k) {
    const files::AniSet one = picture_set(6 + 2 * k, 42 - 2 * k, files::MaxLastElement);
    mixed.pictures[k] = one.pictures[k];
  }
  write(dir / "MISCH.ANI", files::format_ani(mixed));
  // A header of 50 x 50 over 8 x 8 pictures and a bound that fits only those.
  write(dir / "hoch.ani", files::format_ani(picture_set(8, 8, 18, 50, 50)));

  // Malformed files.
  write(dir / "KAPUTT.ANI", figure.substr(0, figure.size() / 2));
  write(dir / "LEER.ANI", "");
  write(dir / "TEXT.ANI", "Hallo Welt\r\n");
  write(dir / "GROSS.ANI", "1301\r\n8\r\n8\r\n");
  write(dir / "SCHMAL.ANI", files::format_ani(picture_set(8, 8, 31, 7, 8)));
  write(dir / "ZUVIEL.ANI", files::format_ani(picture_set(8, 8, 31)) + " 5 ");
  std::string over = files::format_ani(picture_set(8, 8, 31));
  over.replace(over.find(" 8  8 ") + 6, 0, "40000 ");
  write(dir / "UEBER.ANI", over.substr(0, over.rfind(' ', over.size() - 2) + 1));
  std::string zero = files::format_ani(picture_set(8, 8, 31));
  zero.replace(zero.find(" 8  8 "), 6, " 0  8 ");
  write(dir / "NULL.ANI", zero);
  write(dir / "RIESIG.ANI", "31\r\n8\r\n8\r\n" + std::string((1 << 20) + 64, ' '));
  write(dir / "notiz.txt", "keine Bilder\r\n");
  // Saving under this name fails: a directory is in the way.
  fs::create_directories(dir / "ORDNER.ANI");
  // More files than the chooser lists (100): these come last in its order.
  const std::string tiny = files::format_ani(picture_set(8, 8, 18));
  for (int i = 0; i < 90; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "zz%03d.ani", i);
    write(dir / name, tiny);
  }
}

}  // namespace monkey
