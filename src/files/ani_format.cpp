#include "files/ani_format.h"

namespace files {

std::string format_ani(const AniSet&) { return {}; }

bool parse_ani(std::string_view, AniSet&, std::string& error) {
  error = "not implemented";
  return false;
}

}  // namespace files
