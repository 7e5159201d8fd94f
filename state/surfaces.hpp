#pragma once
// What the hero and the thugs agree a surface is.
#include <string>

#include "platform/api.hpp"

// The box of a surface object as the game measures it: the rotated offset and the rotated,
// scaled size, with no absolute values taken (a turned surface can give a negative width). The
// box's centre is at (position.x - x, position.y + y), its top at position.y + y + height / 2.
struct surface_bounds {
  float x = 0, y = 0, width = 0, height = 0;
};

// False (and the bounds untouched) when the object has no box shape.
bool GetSurfaceBounds(const scene_object& surface, surface_bounds& surfaceBounds);

// A hit that stops the hero or a thug: tagged "crate", "storage-container", "door" or "hopper", or
// named with "border".
bool IsSolidSurface(const scene_object& o);

inline bool NameHas(const scene_object& o, const char* fragment) {
  return o.name().find(fragment) != std::string::npos;
}

// Kinds travel in object names: the index of the first of `kinds` the name contains, or
// kinds.size() when it contains none.
template <class Kinds>
size_t KindInName(const std::string& name, const Kinds& kinds) {
  for (size_t i = 0; i < kinds.size(); ++i)
    if (name.find(kinds[i]) != std::string::npos) return i;
  return kinds.size();
}
