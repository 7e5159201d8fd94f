#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/draw/screen.hpp"

struct sprite;

class scene;
class component;
class camera;
class sprite_view;
class mesh_view;

// Drawing without the drawing library: which pieces a frame draws, in which order, and where their
// corners land in output pixels. The SDL back end only turns these into calls.

// Laid out exactly like SDL_Vertex, so a batch goes to SDL_RenderGeometry without a copy.
struct draw_vertex {
  float x = 0, y = 0;  // output pixels, origin top-left, y down
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;  // texture coordinates, origin top-left
};

struct rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
// Channels clamped to 0..1 (the game eases colours past the ends).
rgba8 ToRgba8(color c);
color Multiply(color a, color b);

// World units to output pixels for the main camera's view.
struct world_view {
  rect world{-1, -1, 1, 1};
  int width = 1, height = 1;  // output pixels
  vec2 ToPixels(vec2 w) const {
    return {(w.x - world.xMin) / world.width() * float(width), (world.yMax - w.y) / world.height() * float(height)};
  }
  // Output pixels per world unit, vertically.
  float PixelsPerUnit() const { return float(height) / world.height(); }
  // `scale` times the screen's pixels (screenshots at twice the size).
  static world_view Of(const camera* cam, const screen_info& screen, int scale);
};

// One thing to draw, with the keys it is sorted by.
struct draw_item {
  enum class kind : uint8_t { sprite, mesh, canvas };
  float z = 0;       // world z: larger is farther and drawn first
  int order = 0;     // drawOrder: higher draws on top at the same z
  uint64_t seq = 0;  // creation order breaks the remaining ties
  kind type = kind::sprite;
  component* what = nullptr;
};

// Appends every shown sprite and mesh of `world` (world-space canvases come from the interface
// layer, which sits on top of drawing: GatherWorldCanvases).
void GatherSpritesAndMeshes(const scene& world, std::vector<draw_item>& out);
// Far to near, then by drawOrder, then by creation.
void SortDrawItems(std::vector<draw_item>& items);
// The shown sprites and meshes alone, sorted.
void CollectDrawItems(const scene& world, std::vector<draw_item>& out);

// The sprite's quad (4 vertices: bottom-left, bottom-right, top-right, top-left of the picture).
// False when there is nothing to draw (no sprite, invisible, off the view).
bool SpriteQuad(const sprite_view& s, const world_view& view, draw_vertex out[4]);
// Narrows a picture's four corners (bottom-left, bottom-right, top-right, top-left) to the part
// of the sprite its stored picture covers.
void CropCorners(const sprite& s, vec2 corners[4]);
// The mesh's triangles appended to `vertices`/`indices` (indices relative to the first new
// vertex). False when there is nothing to draw.
bool MeshGeometry(const mesh_view& m, const world_view& view, std::vector<draw_vertex>& vertices,
                  std::vector<int>& indices);
// The colour a mesh draws with: its material's tint, white without one.
color MeshColor(const mesh_view& m);

// Clips a convex polygon of `n` vertices (n ≤ 4) to the output rectangle 0..width × 0..height,
// interpolating texture coordinates and colour. Writes up to n + 4 vertices to `out` and returns
// how many (0 when nothing is left). SDL's software renderer maps textures wrongly on triangles
// that reach far past its surface, so pieces are cut to the screen before they are sent.
int ClipToOutput(const draw_vertex* in, int n, float width, float height, draw_vertex* out);
// Whether every vertex lies within the output (no clipping needed).
inline bool InsideOutput(const draw_vertex* v, int n, float width, float height) {
  for (int i = 0; i < n; ++i)
    if (v[i].x < 0 || v[i].y < 0 || v[i].x > width || v[i].y > height) return false;
  return true;
}
