#pragma once
// Templates leave the outline of a pick-up, a bomb, a spitter or a star to its picture: a polygon
// shape without a path touches nothing (it would fall through the floor and the hero alike), so
// the behaviour fits it to what it shows when it starts.
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"

// `frames` stands in when the view shows no picture yet: its first frame is what will show.
inline void FitShapeToPicture(polygon_shape* shape, const sprite_view* view, const frame_list& frames = {}) {
  if (!shape || !view || !shape->points().empty()) return;
  const sprite_ptr& look = view->sprite || frames.empty() ? view->sprite : frames[0];
  if (look) shape->FitPicture(look->size, look->pivot, view->mirrorX, view->mirrorY);
}
