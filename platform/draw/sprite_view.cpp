#include "platform/draw/sprite_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/camera.hpp"
#include "platform/engine.hpp"

bool sprite_view::IsVisibleOnScreen() const {
  if (!sprite || !engine::exists()) return false;
  engine& e = engine::current();
  camera* cam = MainCamera(e.world());
  if (!cam) return false;
  // A generous circle around the rotated, scaled sprite against the view rectangle.
  vec3 s = object().transform().lossyScale();
  vec2 size{sprite->size.x * std::fabs(s.x), sprite->size.y * std::fabs(s.y)};
  vec2 c = object().transform().position().xy();
  float r = size.magnitude();
  rect v = cam->ViewRect(e.screen());
  return c.x + r >= v.xMin && c.x - r <= v.xMax && c.y + r >= v.yMin && c.y - r <= v.yMax;
}
