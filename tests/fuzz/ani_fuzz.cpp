// tests/fuzz/ani_fuzz.cpp: libFuzzer target for the .ANI reader.
//
// Every input goes through the loader's path into a picture store that
// holds other pictures. A refused input must come with a message and leave
// the store exactly as it was; an accepted one must satisfy every check of
// the reader and be written back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/ani_format.h"
#include "frame/screen.h"
#include "pictures/picture_store.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

pictures::PictureStore& pattern_store() {
  static pictures::PictureStore store = [] {
    pictures::PictureStore st;
    st.bound = 294;
    st.elements.assign(295 * 13, 0);
    for (std::size_t i = 0; i < st.elements.size(); ++i)
      st.elements[i] = static_cast<std::int16_t>(i * 7 + 3);
    st.last_element = 234;
    st.picture_width = 40;
    st.picture_height = 17;
    return st;
  }();
  return store;
}

bool same_store(const pictures::PictureStore& a, const pictures::PictureStore& b) {
  return a.bound == b.bound && a.elements == b.elements && a.last_element == b.last_element &&
         a.picture_width == b.picture_width && a.picture_height == b.picture_height &&
         a.scratch_picture == b.scratch_picture;
}

void check_accepted(const files::AniSet& set) {
  require(set.last_element >= 0 && set.last_element <= files::MaxLastElement);
  require(set.width >= 8 && set.width <= 50 && set.height >= 8 && set.height <= 50);
  for (int k = 1; k <= 12; ++k) {
    const auto& p = set.pictures[k];
    require(p.size() == static_cast<std::size_t>(set.last_element) + 1);
    require(p[0] >= 8 && p[0] <= 50 && p[1] >= 8 && p[1] <= 50);
    require(frame::picture_elements(p[0], p[1]) <= set.last_element);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const pictures::PictureStore& before = pattern_store();
  pictures::PictureStore store = before;
  std::string error;
  if (!files::load_ani_bytes(bytes, store, error)) {
    require(!error.empty());
    require(same_store(store, before));
    return 0;
  }

  files::AniSet set;
  require(files::parse_ani(bytes, set, error));
  check_accepted(set);
  require(store.bound == files::MaxLastElement && store.last_element == set.last_element);
  require(store.picture_width == set.width && store.picture_height == set.height);
  for (int k = 1; k <= 12; ++k)
    for (int e = 0; e <= files::MaxLastElement; ++e)
      require(store.slot_array(k)[e] == (e <= set.last_element ? set.pictures[k][e] : 0));

  const std::string written = files::format_ani(set);
  files::AniSet again;
  require(files::parse_ani(written, again, error));
  require(again.last_element == set.last_element && again.width == set.width &&
          again.height == set.height && again.pictures == set.pictures);
  require(files::format_ani(again) == written);
  return 0;
}
