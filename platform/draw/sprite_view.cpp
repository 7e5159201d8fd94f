/*
 * Lists sprites for drawing while attached and tests them against the main camera's view.
 */
#include "platform/draw/sprite_view.hpp"

#include <algorithm>

#include "platform/draw/camera.hpp"
#include "platform/draw/draw_registry.hpp"

void sprite_view::OnAttached() { SpriteViews().Add(this, drawSlot); }
void sprite_view::OnDetached() { SpriteViews().Remove(drawSlot); }

bool sprite_view::VisibleIn(const scene& world, const screen_info& screen) const {
  if (!sprite || !enabledInTree()) return false;
  camera* cam = MainCamera(world);
  if (!cam) return false;
  vec2 c[4];
  WorldCorners(c);
  // A turned picture is tested by its upright bounding box, so one just past a corner of the view
  // can still count as visible.
  rect box{c[0].x, c[0].y, c[0].x, c[0].y};
  for (vec2 p : c) {
    box.xMin = std::min(box.xMin, p.x), box.xMax = std::max(box.xMax, p.x);
    box.yMin = std::min(box.yMin, p.y), box.yMax = std::max(box.yMax, p.y);
  }
  rect v = cam->ViewRect(screen);
  return box.xMax >= v.xMin && box.xMin <= v.xMax && box.yMax >= v.yMin && box.yMin <= v.yMax;
}
