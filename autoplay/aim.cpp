#include "autoplay/aim.hpp"

#include <algorithm>
#include <cmath>

namespace aim {
vec2 Flight(vec2 from, vec2 v, float t) { return {from.x + v.x * t, from.y + v.y * t - 0.5f * kGravity * t * t}; }

std::optional<vec2> JumpTowards(vec2 from, vec2 to, vec2 carry) {
  std::optional<vec2> best;
  float bestMiss = 0.6f;  // within this much of the spot counts as reaching it
  float bestAngle = 0;
  // Angles from straight up outwards, so a steep, safe arc wins over a flat one of equal miss.
  for (int a = 10; a <= 170; a += 2) {
    const float r = float(a) * kDegToRad;
    const vec2 dir{std::cos(r), std::sin(r)};
    const vec2 v{carry.x + kJumpSpeed * dir.x, carry.y + kJumpSpeed * dir.y};
    // Time at which the flight crosses the target's x, on the way down.
    if (std::fabs(v.x) < 0.05f) {
      if (std::fabs(to.x - from.x) > 0.6f) continue;
      const float top = from.y + v.y * v.y / (2 * kGravity);
      if (top < to.y) continue;
      const float miss = std::fabs(to.x - from.x);
      if (miss < bestMiss) best = dir, bestMiss = miss, bestAngle = float(a);
      continue;
    }
    const float t = (to.x - from.x) / v.x;
    if (t <= 0.05f || t > 3) continue;
    if (v.y - kGravity * t > 0.5f) continue;  // still rising there: it would hit the edge from below
    const vec2 p = Flight(from, v, t);
    const float miss = std::fabs(p.y - to.y - 0.4f);
    const float steep = std::fabs(float(a) - 90);
    if (miss < bestMiss || (best && miss < bestMiss + 0.2f && steep < std::fabs(bestAngle - 90)))
      best = dir, bestMiss = std::min(miss, bestMiss), bestAngle = float(a);
  }
  return best;
}
}  // namespace aim
