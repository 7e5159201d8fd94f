/*
 * Sums the pushes of all explosions in reach into the body's velocity.
 */
#include "state/blasts.hpp"

void PushAwayFromExplosions(scene_object& self, physics_body& body) {
  const vec2 p = self.transform().position().xy();
  for (scene_object* blast : AllTagged("explosion")) {
    const vec2 away = p - blast->transform().position().xy();
    const float d2 = away.x * away.x + away.y * away.y;
    // At distance 2 this adds 0.5; distance zero is skipped, since it would divide by zero.
    if (d2 > 0 && d2 < kBlastRadius * kBlastRadius) body.velocity += away / d2;
  }
}
