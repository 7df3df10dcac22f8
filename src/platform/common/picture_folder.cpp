// platform/common/picture_folder.cpp: the picture folder of the desktop's
// conventions, never inside a source tree of the program.
#include "platform/picture_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string text_of(const char* value) { return value == nullptr ? "" : value; }

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a quoted
// "$HOME/..." or absolute path, one assignment a line; the last one counts.
std::string configured_pictures(const std::string& file, const std::string& home) {
  // A file that can't be opened ends the loop at once, and the empty value sends the caller to the
  // environment variable.
  std::ifstream in(file);
  std::string value;
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const std::size_t end = line.find('"', start + key.size());
    if (end == std::string::npos) continue;
    std::string path = line.substr(start + key.size(), end - start - key.size());
    // With home /home/u, "$HOME/Pictures" loses its first five characters and becomes
    // /home/u/Pictures; "$HOMEX" is left alone and fails the next test.
    if (path == "$HOME" || path.rfind("$HOME/", 0) == 0) path = home + path.substr(5);
    // A relative or empty value doesn't undo an earlier valid assignment.
    if (!path.empty() && path[0] == '/') value = path;
  }
  return value;
}

bool holds_this_project(const fs::path& folder) {
  std::ifstream in(folder / "CMakeLists.txt");
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  // The space after the name keeps a project such as "aniedit_tools" from matching.
  return text.str().find("project(aniedit ") != std::string::npos;
}

}  // namespace

bool inside_source_tree(const std::string& path) {
  std::error_code ec;
  // Links in the existing part of the path are resolved, so the climb goes through the real
  // parents; the folder itself need not exist yet.
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) p = fs::absolute(path);
  for (;; p = p.parent_path()) {
    if (holds_this_project(p)) return true;
    // The root is its own parent: without this test, made after the root has been searched too,
    // the loop would not end.
    if (p == p.root_path() || p.empty()) return false;
  }
}

std::string choose_picture_folder(std::string& passed_over) {
  passed_over.clear();
  const std::string home = text_of(std::getenv("HOME"));
  // Here passed_over stays empty, unlike the empty result after every candidate was refused.
  if (home.empty() || home[0] != '/') return "";
  std::string config = text_of(std::getenv("XDG_CONFIG_HOME"));
  if (config.empty() || config[0] != '/') config = home + "/.config";
  std::string pictures = configured_pictures(config + "/user-dirs.dirs", home);
  if (pictures.empty()) pictures = text_of(std::getenv("XDG_PICTURES_DIR"));

  std::vector<std::string> candidates;
  std::error_code ec;
  // A pictures folder that is the home folder itself would only repeat the next candidate.
  if (!pictures.empty() && pictures[0] == '/' && fs::is_directory(pictures, ec) &&
      !fs::equivalent(pictures, home, ec))
    candidates.push_back((fs::path(pictures) / "aniedit").string());
  candidates.push_back(home + "/aniedit");
  candidates.push_back(home + "/aniedit-pictures");
  for (const std::string& folder : candidates) {
    if (!inside_source_tree(folder)) return folder;
    passed_over += (passed_over.empty() ? "" : ", ") + folder;
  }
  return "";
}

bool make_folder(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories also returns false for a folder that already exists, so its result is not
  // used.
  if (!ec && fs::is_directory(path, ec)) return true;
  error = path + ": " + (ec ? ec.message() : "not a folder");
  return false;
}

}  // namespace platform
