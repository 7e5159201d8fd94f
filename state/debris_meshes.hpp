#pragma once
#include <vector>

#include "platform/api.hpp"

// One flat piece of a broken crate, in the crate's unit square (-0.5..0.5 on both axes).
struct debris_mesh {
  std::vector<vec2> vertices;
  std::vector<vec2> uv;        // position + (0.5, 0.5): the piece shows its own part of the crate
  std::vector<int> triangles;  // three vertex indices each
  rect bounds;
};

// As a field: [vertices, uv, triangles, bounds].
template <>
struct field_traits<debris_mesh> {
  static std::string Expected() { return "[vertices, uv, triangles, bounds]"; }
  static bool Read(const field_value& v, debris_mesh& m, field_context& ctx) {
    if (!v.isList() || v.items().size() != 4) return false;
    debris_mesh read;
    const auto& parts = v.items();
    if (!field_traits<std::vector<vec2>>::Read(parts[0], read.vertices, ctx) ||
        !field_traits<std::vector<vec2>>::Read(parts[1], read.uv, ctx) ||
        !field_traits<std::vector<int>>::Read(parts[2], read.triangles, ctx) ||
        !field_traits<rect>::Read(parts[3], read.bounds, ctx))
      return false;
    m = std::move(read);
    return true;
  }
  static field_value Write(const debris_mesh& m) {
    return field_value::list{field_traits<std::vector<vec2>>::Write(m.vertices),
                             field_traits<std::vector<vec2>>::Write(m.uv),
                             field_traits<std::vector<int>>::Write(m.triangles), field_traits<rect>::Write(m.bounds)};
  }
  static constexpr bool hasRefs = false;
};

// The seven pieces that tile the unit square, and the direction each one is launched in.
std::vector<debris_mesh> BuildDebrisMeshes();
std::vector<vec2> DebrisLaunchDirections();
// The area a mesh's triangles cover (used to check that the pieces tile the square).
float MeshArea(const debris_mesh& m);
