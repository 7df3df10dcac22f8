// anitool pack: makes an .ANI picture file from the text form of a set.
#include "commands.h"
#include "files/ani_format.h"
#include "files/text_source.h"

namespace anitool {

int pack(const std::vector<std::string>& args) {
  const std::string& source = args[0];
  const std::string& target = args[1];
  std::string text, error;
  if (!read_file(source, text, error)) return fail(error);
  files::AniSet set;
  if (!files::parse_text_source(text, set, error)) return fail(source + ": " + error);
  const std::string bytes = files::format_ani(set);
  // Refuse to write a file that the editor would not load.
  files::AniSet check;
  if (!files::parse_ani(bytes, check, error)) {
    return fail(source + ": the picture file would not load: " + error);
  }
  if (!write_file(target, bytes, error)) return fail(error);
  return ExitOk;
}

}  // namespace anitool
