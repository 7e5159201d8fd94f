/*
 * Converts field numbers to float and int without undefined casts, for the field_traits readers;
 * ReadFloats passes each list element through ToFloat.
 */
#include "platform/core/field_traits.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/core/scene_object.hpp"

namespace field_detail {
// Numbers beyond the target's range are clamped: converting them is undefined.
float ToFloat(double d) {
  if (std::isnan(d)) return 0.0f;
  return static_cast<float>(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
}

int ToInt(const field_value& v) {
  if (v.isInteger()) return static_cast<int>(std::clamp<int64_t>(v.integer(), INT_MIN, INT_MAX));
  const double d = v.number();
  // Infinity becomes 0 here, while ToFloat clamps it to FLT_MAX. Finite fractions are cut toward
  // zero, so 2.9 gives 2.
  if (!std::isfinite(d)) return 0;
  return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

bool ReadFloats(const field_value& v, float* out, std::size_t minimum, std::size_t maximum) {
  if (!v.isList() || v.items().size() < minimum || v.items().size() > maximum) return false;
  // Every element is checked before the first write, so a list with one bad entry leaves out
  // untouched.
  for (const field_value& e : v.items())
    if (!e.isNumber()) return false;
  for (std::size_t i = 0; i < v.items().size(); ++i) out[i] = ToFloat(v.items()[i].number());
  return true;
}

const std::string& ObjectName(const scene_object& o) { return o.name(); }
}  // namespace field_detail
