#pragma once
#include "platform/core/component.hpp"

// Draws a sprite at its object's world pose, sorted far to near by world z.
class sprite_view : public component {
 public:
  sprite_ptr sprite;
  ::color color = ::color::white();  // may leave 0..1 while eased; clamped when drawn
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // breaks ties between sprites at the same z (higher draws on top)

  // Whether any part of it lies inside the main camera's view.
  bool IsVisibleOnScreen() const;

  ZANTELO_FIELDS(sprite, color, flipX, flipY, sortingOrder)
};
