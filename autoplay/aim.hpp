#pragma once
#include <optional>

#include "platform/core/math.hpp"

// The hero's jump as a player learns it: every swipe leaves at 16 units a second along the swipe
// (plus the speed of what he stands on), and gravity pulls at 20.
namespace aim {
constexpr float kJumpSpeed = 16;
constexpr float kGravity = 20;

// Where a body launched from `from` with `velocity` is after `t` seconds.
vec2 Flight(vec2 from, vec2 velocity, float t);
// The swipe direction (a unit vector) whose jump from `from` comes down through `to`, carried
// along by `carry`; the flattest that clears the way, or nothing when `to` is out of reach.
std::optional<vec2> JumpTowards(vec2 from, vec2 to, vec2 carry);
}  // namespace aim
