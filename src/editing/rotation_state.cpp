#include "editing/rotation_state.h"

#include <cmath>

namespace editing {

void fill_angle_tables(RotationState& r) {
  // The single-precision value nearest to 3.1415 / 180, as the tables have
  // always been computed; it makes sin_table[90] 179 and sin_table[360] -1.
  const double k = static_cast<double>(0.017452778f);
  for (int d = 0; d <= 360; ++d) {
    r.sin_table[d] = static_cast<std::int16_t>(std::floor(180.0 * std::sin(d * k)));
    r.cos_table[d] = static_cast<std::int16_t>(std::floor(180.0 * std::cos(d * k)));
  }
}

}  // namespace editing
