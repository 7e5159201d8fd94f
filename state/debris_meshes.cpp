/*
 * Builds the broken crate's pieces from a fixed set of shared points, so neighbouring pieces meet
 * at the same corners. Piece derives texture coordinates and bounds from the vertices, and
 * MeshArea measures the result.
 */
#include "state/debris_meshes.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Corners and inner points of the cut pattern.
constexpr vec2 c0{-0.5f, 0.5f}, c1{0.5f, 0.5f}, c2{-0.5f, -0.5f}, c3{0.5f, -0.5f};
constexpr vec2 q0{0, 0.5f}, q1{-0.1f, 0.2f}, q2{-0.5f, 0.05f}, q3{0.35f, 0.2f}, q4{0.1f, -0.3f};
constexpr vec2 q5{0, -0.4f}, q6{0.2f, -0.1f}, q7{0.5f, 0}, q8{-0.2f, -0.5f};

// Needs at least one vertex, because the bounds start from the first one; starting from zero would
// stretch the box of a piece that does not touch the origin.
debris_mesh Piece(std::vector<vec2> vertices, std::vector<int> triangles) {
  debris_mesh m;
  m.vertices = std::move(vertices);
  m.triangles = std::move(triangles);
  m.bounds = {m.vertices[0].x, m.vertices[0].y, m.vertices[0].x, m.vertices[0].y};
  for (vec2 v : m.vertices) {
    // Moves -0.5..0.5 to 0..1: the point (-0.1, 0.2) samples the texture at (0.4, 0.7).
    m.uv.push_back(v + vec2{0.5f, 0.5f});
    m.bounds.xMin = std::min(m.bounds.xMin, v.x);
    m.bounds.yMin = std::min(m.bounds.yMin, v.y);
    m.bounds.xMax = std::max(m.bounds.xMax, v.x);
    m.bounds.yMax = std::max(m.bounds.yMax, v.y);
  }
  return m;
}
}  // namespace

std::vector<debris_mesh> BuildDebrisMeshes() {
  return {
      Piece({c0, q0, q1, q2}, {0, 1, 2, 0, 2, 3}),
      Piece({q0, c1, q3}, {0, 1, 2}),
      Piece({q2, q1, q4, q5}, {0, 1, 2, 0, 2, 3}),
      Piece({q0, q3, q6, q4, q1}, {0, 1, 2, 2, 3, 4, 0, 2, 4}),
      Piece({c1, q7, q6, q3}, {0, 1, 3, 1, 2, 3}),
      Piece({q2, q5, q8, c2}, {0, 1, 2, 0, 2, 3}),
      Piece({q6, q7, c3, q8, q5, q4}, {0, 1, 2, 2, 3, 4, 2, 4, 5, 0, 2, 5}),
  };
}

// Same order as the pieces in BuildDebrisMeshes. The vectors are not unit length, so their lengths
// differ too.
std::vector<vec2> DebrisLaunchDirections() {
  return {{-1, 1}, {0.5f, 1}, {-0.5f, 0.5f}, {0.1f, 0.5f}, {1, 0.5f}, {-1, 0.2f}, {1, 0.2f}};
}

// Half the absolute cross product per triangle, so winding does not matter. The second piece gives
// |0.5 * -0.3 - 0.35 * 0| / 2 = 0.075.
float MeshArea(const debris_mesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    vec2 a = m.vertices[static_cast<size_t>(m.triangles[i])];
    vec2 b = m.vertices[static_cast<size_t>(m.triangles[i + 1])];
    vec2 c = m.vertices[static_cast<size_t>(m.triangles[i + 2])];
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}
