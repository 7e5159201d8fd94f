#include "rules/fighter.hpp"

#include <cmath>

float RoadRelativeSpeed(float vx, float vehicleSpeed, float dt) {
  const float l = vehicleSpeed / 1.8f;
  if (!(l > 0)) return 0;
  const float u = vx + l;
  // On the size of u: a body thrown backwards faster than the road slows down too, rather than
  // speeding up until the step turns it round.
  return u / (1 + 4 * dt * std::fabs(u) / l) - l;
}
