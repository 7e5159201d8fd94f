/*
 * Turns sprite and mesh views into pixel-space vertices and puts them in drawing order.
 * CollectDrawItems gathers one scene's enabled views and sorts them; SpriteQuad and MeshGeometry
 * build the geometry of a single view against a world_view. Both return false when there is
 * nothing to draw, such as zero alpha, a position that is not finite or a box outside the output.
 * ClipToOutput cuts a polygon to the output rectangle, blending colour and texture coordinates
 * along the cut edges.
 */
#include "platform/draw/draw_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/draw_registry.hpp"
#include "platform/draw/mesh_view.hpp"
#include "platform/draw/sprite_view.hpp"

namespace {
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
bool Finite(vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A transform's world mapping of local points, taken once per piece instead of once per corner.
struct world_affine {
  vec2 origin, ax, ay;
  explicit world_affine(const transform& t) {
    // The images of the origin and the two unit vectors fix the whole mapping, as each level of
    // the chain is affine. With origin (5, 2) and ax (0, 2), point (3, 0) lands on (5, 8).
    origin = t.ToWorld({0, 0, 0}).xy();
    ax = t.ToWorld({1, 0, 0}).xy() - origin;
    ay = t.ToWorld({0, 1, 0}).xy() - origin;
  }
  vec2 operator()(vec2 p) const { return origin + ax * p.x + ay * p.y; }
};

// Whether the pixel box of the points misses the output entirely (culled without drawing).
bool OffView(const draw_vertex* v, size_t n, const world_view& view) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  return x1 < 0 || y1 < 0 || x0 > float(view.width) || y0 > float(view.height);
}

template <class T>
bool InScene(const T* c, const scene& world) {
  return &c->object().owner() == &world && c->enabledInTree();
}
}  // namespace

rgba8 ToRgba8(color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
color Multiply(color a, color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

world_view world_view::Of(const camera* cam, const screen_info& screen, int scale) {
  world_view v;
  v.width = std::max(1, screen.width * scale);
  v.height = std::max(1, screen.height * scale);
  if (cam) v.world = cam->ViewRect(screen);
  // A zero-sized view (orthographic size 0) would divide by zero; keep a sliver instead.
  if (!(v.world.width() > 1e-6f)) v.world.xMax = v.world.xMin + 1e-6f;
  if (!(v.world.height() > 1e-6f)) v.world.yMax = v.world.yMin + 1e-6f;
  return v;
}

// Appends without clearing. The sequence number keeps creation order and puts a sprite before a
// mesh of the same object: object 7 gives 28 for its sprite and 29 for its mesh.
void GatherSpritesAndMeshes(const scene& world, std::vector<draw_item>& out) {
  for (sprite_view* s : SpriteViews().items())
    if (s->sprite && InScene(s, world))
      out.push_back(
          {s->transform().position().z, s->drawOrder, s->object().creationIndex() * 4, draw_item::kind::sprite, s});
  for (mesh_view* m : MeshViews().items())
    if (!m->triangles.empty() && InScene(m, world))
      out.push_back(
          {m->transform().position().z, m->drawOrder, m->object().creationIndex() * 4 + 1, draw_item::kind::mesh, m});
}

void SortDrawItems(std::vector<draw_item>& items) {
  std::sort(items.begin(), items.end(), [](const draw_item& a, const draw_item& b) {
    // The camera looks along +z, so the greater z is farther away and comes first; drawOrder
    // counts only at equal z.
    if (a.z != b.z) return a.z > b.z;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
}

void CollectDrawItems(const scene& world, std::vector<draw_item>& out) {
  out.clear();
  GatherSpritesAndMeshes(world, out);
  SortDrawItems(out);
}

bool sprite_view::WorldCorners(vec2 out[4]) const {
  if (!sprite) return false;
  world_affine m(transform());
  vec2 size = sprite->size, pivot = sprite->pivot;
  // Puts the pivot at the local origin: size (2, 1) with pivot (0.25, 0.5) spans x -0.5 to 1.5,
  // and mirrorX makes that 0.5 to -1.5.
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  // Mirroring reflects the picture through its pivot, as the pivot is where the object stands.
  if (mirrorX) x0 = -x0, x1 = -x1;
  if (mirrorY) y0 = -y0, y1 = -y1;
  out[0] = m({x0, y0});
  out[1] = m({x1, y0});
  out[2] = m({x1, y1});
  out[3] = m({x0, y1});
  return true;
}

void CropCorners(const sprite& s, vec2 corners[4]) {
  if (s.cropMin.x == 0 && s.cropMin.y == 0 && s.cropMax.x == 1 && s.cropMax.y == 1) return;
  // Corners run bottom-left, bottom-right, top-right, top-left of the picture (mirrored views
  // have them swapped, which the blend follows).
  const vec2 o = corners[0], across = corners[1] - corners[0], up = corners[3] - corners[0];
  // Works from the copies taken above, so the corners can be overwritten in turn. On a picture 4
  // wide, a crop from 0.25 to 0.75 puts its sides 1 and 3 from the first corner.
  auto at = [&](float a, float b) { return o + across * a + up * b; };
  corners[0] = at(s.cropMin.x, s.cropMin.y);
  corners[1] = at(s.cropMax.x, s.cropMin.y);
  corners[2] = at(s.cropMax.x, s.cropMax.y);
  corners[3] = at(s.cropMin.x, s.cropMax.y);
}

bool SpriteQuad(const sprite_view& s, const world_view& view, draw_vertex out[4]) {
  rgba8 c = ToRgba8(s.color);
  if (c.a == 0) return false;
  vec2 w[4];
  if (!s.WorldCorners(w)) return false;
  if (s.sprite) CropCorners(*s.sprite, w);
  // Bottom-left, bottom-right, top-right, top-left of the picture's rectangle in its texture.
  const vec2 lo = s.sprite->uvMin, hi = s.sprite->uvMax;
  // The first two corners, the lower ones, take the greater v, as v grows downward in the texture.
  // The uv rectangle spans the cropped corners, not the full picture.
  const float u[4] = {lo.x, hi.x, hi.x, lo.x}, v[4] = {hi.y, hi.y, lo.y, lo.y};
  for (int i = 0; i < 4; ++i) {
    vec2 p = view.ToPixels(w[i]);
    if (!Finite(p)) return false;
    out[i] = {p.x, p.y, c.r, c.g, c.b, c.a, u[i], v[i]};
  }
  return !OffView(out, 4, view);
}

color MeshColor(const mesh_view& m) { return m.material ? m.material->tint : color::white(); }

// Appends to both lists only on success: a failure leaves vertices at its earlier length and
// indices untouched.
bool MeshGeometry(const mesh_view& m, const world_view& view, std::vector<draw_vertex>& vertices,
                  std::vector<int>& indices) {
  rgba8 c = ToRgba8(MeshColor(m));
  if (c.a == 0 || m.vertices.empty()) return false;
  const int n = static_cast<int>(m.vertices.size());
  for (int i : m.triangles)
    if (i < 0 || i >= n) return false;  // a broken mesh draws nothing rather than reading past its end
  world_affine a(m.transform());
  size_t first = vertices.size();
  for (int i = 0; i < n; ++i) {
    vec2 p = view.ToPixels(a(m.vertices[size_t(i)]));
    vec2 uv = size_t(i) < m.uv.size() ? m.uv[size_t(i)] : vec2{};
    if (!Finite(p)) {
      vertices.resize(first);
      return false;
    }
    vertices.push_back({p.x, p.y, c.r, c.g, c.b, c.a, uv.x, 1 - uv.y});
  }
  if (OffView(vertices.data() + first, size_t(n), view)) {
    vertices.resize(first);
    return false;
  }
  // The numbers count from the mesh's own first vertex and are not shifted by `first`. A trailing
  // incomplete triangle is dropped: of 8 indices, 6 are copied.
  indices.insert(indices.end(), m.triangles.begin(), m.triangles.end() - long(m.triangles.size() % 3));
  return true;
}

namespace {
draw_vertex Between(const draw_vertex& a, const draw_vertex& b, float t) {
  auto mix8 = [t](uint8_t p, uint8_t q) {
    return static_cast<uint8_t>(std::lround(float(p) + (float(q) - float(p)) * t));
  };
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, mix8(a.r, b.r),        mix8(a.g, b.g),
          mix8(a.b, b.b),        mix8(a.a, b.a),        a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// One Sutherland–Hodgman pass: keeps the side where `inside` holds.
template <class Inside, class Cross>
int ClipEdge(const draw_vertex* in, int n, draw_vertex* out, Inside inside, Cross cross) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const draw_vertex& a = in[i];
    const draw_vertex& b = in[(i + 1) % n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    // The two points lie on different sides, so their coordinates differ and the divisor in cross
    // is not zero: from x = -2 to 6, the cut at 0 is at t = 0.25.
    if (ia != ib) out[m++] = Between(a, b, cross(a, b));
  }
  return m;
}
}  // namespace

int ClipToOutput(const draw_vertex* in, int n, float w, float h, draw_vertex* out) {
  // A convex outline gains at most one vertex a pass, so 4 corners can grow to 8 over the four
  // passes. `in` must hold at most 4 points, and `out` needs room for 8.
  draw_vertex a[8], b[8];
  for (int i = 0; i < n; ++i) a[i] = in[i];
  n = ClipEdge(
      a, n, b, [](const draw_vertex& v) { return v.x >= 0; },
      [](const draw_vertex& p, const draw_vertex& q) { return (0 - p.x) / (q.x - p.x); });
  n = ClipEdge(
      b, n, a, [w](const draw_vertex& v) { return v.x <= w; },
      [w](const draw_vertex& p, const draw_vertex& q) { return (w - p.x) / (q.x - p.x); });
  n = ClipEdge(
      a, n, b, [](const draw_vertex& v) { return v.y >= 0; },
      [](const draw_vertex& p, const draw_vertex& q) { return (0 - p.y) / (q.y - p.y); });
  n = ClipEdge(
      b, n, a, [h](const draw_vertex& v) { return v.y <= h; },
      [h](const draw_vertex& p, const draw_vertex& q) { return (h - p.y) / (q.y - p.y); });
  // An even number of passes leaves the result in `a`. Fewer than three points enclose nothing,
  // and `out` is then not written.
  if (n < 3) return 0;
  for (int i = 0; i < n; ++i) out[i] = a[i];
  return n;
}
