#pragma once
#include <vector>

#include "platform/core/math.hpp"

// One flat piece of a broken crate, in the crate's unit square (-0.5..0.5 on both axes).
struct debris_mesh {
  std::vector<vec2> vertices;
  std::vector<vec2> uv;        // position + (0.5, 0.5): the piece shows its own part of the crate
  std::vector<int> triangles;  // three vertex indices each
  rect bounds;
};

// The seven pieces that tile the unit square, and the direction each one is launched in.
std::vector<debris_mesh> BuildDebrisMeshes();
std::vector<vec2> DebrisLaunchDirections();
// The area a mesh's triangles cover (used to check that the pieces tile the square).
float MeshArea(const debris_mesh& m);
