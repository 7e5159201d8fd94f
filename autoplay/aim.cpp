#include "autoplay/aim.hpp"

#include <algorithm>
#include <cmath>

namespace aim {
vec2 Flight(vec2 from, vec2 v, float t) { return {from.x + v.x * t, from.y + v.y * t - 0.5f * kGravity * t * t}; }

std::optional<vec2> JumpTowards(vec2 from, vec2 to, vec2 carry) {
  std::optional<vec2> best;
  float bestMiss = 0.5f;  // within this much of the spot counts as reaching it
  float bestSteep = 1e9f;
  for (int a = 10; a <= 170; a += 1) {
    const float r = float(a) * kDegToRad;
    const vec2 dir{std::cos(r), std::sin(r)};
    const vec2 v{carry.x + kJumpSpeed * dir.x, carry.y + kJumpSpeed * dir.y};
    // When the flight comes down through the spot's height: the later root of
    // from.y + v.y t - g t^2 / 2 = to.y.
    const float h = to.y + 0.3f - from.y;
    const float disc = v.y * v.y - 2 * kGravity * h;
    if (disc < 0) continue;  // never that high
    const float t = (v.y + std::sqrt(disc)) / kGravity;
    if (t <= 0.05f || t > 3) continue;
    const float miss = std::fabs(from.x + v.x * t - to.x);
    const float steep = std::fabs(float(a) - 90);
    // Of the arcs that reach it, the one nearest the middle of the spot; of those about as
    // near, the steeper (a high arc clears what stands in the way).
    if (miss < bestMiss - 0.15f || (miss < bestMiss + 0.15f && miss < 0.5f && steep < bestSteep)) {
      best = dir;
      bestMiss = std::min(bestMiss, miss);
      bestSteep = steep;
    }
  }
  return best;
}
}  // namespace aim
