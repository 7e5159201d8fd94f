/*
 * Measures a surface's box from its rotation and local scale, and tells by tag or name what blocks
 * movement.
 */
#include "state/surfaces.hpp"

#include <cmath>

#include "platform/physics/physics_components.hpp"

bool GetSurfaceBounds(const scene_object& surface, surface_bounds& surfaceBounds) {
  const box_shape* box = surface.FindBehaviour<box_shape>();
  if (!box) return false;
  const transform& t = surface.transform();
  const float a = t.rotation() * kDegToRad;
  const float c = std::cos(a), s = std::sin(a);
  const vec3 scale = t.localScale();
  const float ox = box->offset().x * scale.x, oy = box->offset().y * scale.y;
  const float w = box->size().x * scale.x, h = box->size().y * scale.y;
  // x is stored negated: an unturned offset of (1, 0) gives x = -1.
  surfaceBounds.x = oy * s - ox * c;
  surfaceBounds.y = ox * s + oy * c;
  // A 4 by 2 box measures about 2 by 4 at 90 degrees, -4 by -2 at 180.
  surfaceBounds.width = w * c + h * s;
  surfaceBounds.height = w * s + h * c;
  return true;
}

bool IsSolidSurface(const scene_object& o) {
  const std::string& tag = o.tag();
  return tag == "crate" || tag == "storage-container" || tag == "door" || tag == "hopper" || NameHas(o, "border");
}
