// texts/table.h: the form of a language table.
#pragma once

#include <cstddef>

#include "texts/texts.h"

namespace texts {

struct Entry {
  Text id;
  const char* text;
};

// Whether entry i names text i for every i, so that a table is complete and
// can be indexed by its ids.
template <std::size_t N>
constexpr bool in_id_order(const Entry (&table)[N]) {
  if (N != TextCount) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(table[i].id) != i || table[i].text == nullptr) return false;
  return true;
}

extern const Entry GermanTexts[TextCount];
extern const Entry EnglishTexts[TextCount];

}  // namespace texts
