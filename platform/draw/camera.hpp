#pragma once
#include "platform/core/component.hpp"
#include "platform/draw/screen.hpp"

// An orthographic camera looking down +z from its object's position; the aspect comes from
// the screen.
class camera : public component {
 public:
  float halfHeight = 5;  // half the view height in world units
  ::color backgroundColor = {0.19f, 0.30f, 0.47f, 1};

  vec2 ScreenToWorldPoint(const screen_info& s, vec2 pixels) const;
  vec2 WorldToScreenPoint(const screen_info& s, vec2 world) const;
  // The world rectangle in view.
  rect ViewRect(const screen_info& s) const;

  ZANTELO_FIELDS(halfHeight, backgroundColor)
};

// The camera of the object tagged "MainCamera", if any.
camera* MainCamera(const scene& world);
