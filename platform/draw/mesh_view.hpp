#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/component.hpp"

// A textured triangle mesh in the object's local space (crate debris), tinted by its material.
class mesh_view : public component {
 public:
  std::vector<vec2> vertices;
  std::vector<vec2> uv;        // texture coordinates, one per vertex, (0,0) bottom-left
  std::vector<int> triangles;  // three vertex indices each
  material_ptr material;       // colour and main texture (a per-piece copy for debris)
  int drawOrder = 0;

  void OnAttached() override;
  void OnDetached() override;

  ZANTELO_FIELDS(vertices, uv, triangles, material, drawOrder)

  std::size_t drawSlot = static_cast<std::size_t>(-1);  // kept by the draw lists
  ZANTELO_NOT_FIELDS(drawSlot)
};
