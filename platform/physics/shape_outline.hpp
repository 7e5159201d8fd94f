#pragma once
#include <vector>

#include "platform/core/math.hpp"

// Box2D takes only convex polygons of at most 8 vertices, wound counter-clockwise, with no
// coincident points; anything else trips its asserts. These helpers turn the paths that scenes,
// meshes and scales produce (mirrored, concave, degenerate) into pieces it accepts.
namespace shape_outline {

// Points closer than this are one point (twice Box2D's own welding distance, so it never welds).
inline constexpr float kWeldDistance = 0.005f;
// Pieces smaller than this have no body worth colliding with (and Box2D refuses them).
inline constexpr float kMinArea = 1e-5f;

float SignedArea(const std::vector<vec2>& path);
// Drops repeated and collinear points and makes the winding counter-clockwise. Empty when the
// path encloses no area or holds a non-finite point.
std::vector<vec2> Clean(const std::vector<vec2>& path);
// The convex hull, counter-clockwise, without collinear points.
std::vector<vec2> ConvexHull(std::vector<vec2> points);
// Convex pieces covering the path: one piece for a small convex path, a fan for a large one,
// ear-clipped triangles for a concave one (the hull for a path that crosses itself).
// No piece holds two points closer than kWeldDistance: slivers thinner than that are dropped.
std::vector<std::vector<vec2>> ConvexPieces(const std::vector<vec2>& path);

}  // namespace shape_outline
