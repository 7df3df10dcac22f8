// anitool pack and unpack: .ANI picture files and their readable text form.
#include "anitool/text_source.h"
#include "commands.h"
#include "files/ani_format.h"
#include "files/file_ops.h"

namespace anitool {

int pack(const Arguments& args) {
  const std::string& source = args.files[0];
  const std::string& target = args.files[1];
  std::string text, error;
  if (!read_file(source, text, error, files::MaxReadBytes)) return fail(error);
  files::AniSet set;
  if (!parse_text_source(text, set, error)) return fail(source + ": " + error);
  const std::string bytes = files::format_ani(set);
  // Refuse to write a file that the editor would not load.
  files::AniSet check;
  if (!files::parse_ani(bytes, check, error)) {
    return fail(source + ": the picture file would not load: " + error);
  }
  if (!write_file(target, bytes, error)) return fail(error);
  return ExitOk;
}

int unpack(const Arguments& args) {
  const std::string& source = args.files[0];
  files::AniSet set;
  std::string text, error;
  if (!read_ani(source, set, error)) return fail(error);
  if (!format_text_source(set, text, error)) return fail(source + ": " + error);
  if (!write_file(args.files[1], text, error)) return fail(error);
  return ExitOk;
}

}  // namespace anitool
