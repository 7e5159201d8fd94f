/*
 * Gathers triangles into one vertex list and one index list, and draws them with a single
 * SDL_RenderGeometry call for as long as the texture stays the same. Quad and Triangles append
 * small pieces that lie wholly inside the output as they are. Anything else goes through Polygon,
 * which cuts it to the output and fans it, and then Triangle, which halves long edges. Only a
 * change of texture sends pieces unasked, so the caller must Flush after the last one.
 */
#include "platform/render/quad_batch.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

// Flush reinterprets the draw_vertex array as SDL_Vertex, so a field moved or added on either side
// has to stop the build here.
static_assert(sizeof(draw_vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(draw_vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(draw_vertex, u) == offsetof(SDL_Vertex, tex_coord));

// The flush comes before the assignment because Flush draws with texture_, which must still be the
// one the waiting pieces were made for. Null counts as a texture like any other, so untextured
// pieces share a batch too.
void quad_batch::Use(SDL_Texture* t) {
  if (t != texture_ && !vertices_.empty()) Flush();
  texture_ = t;
}

namespace {
// Longest triangle edge, in pixels, that SDL's software rasteriser maps correctly.
constexpr float kMaxEdge = 192;

float Span(const draw_vertex* v, int n) {
  float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  return std::max(x1 - x0, y1 - y0);
}

draw_vertex Mid(const draw_vertex& a, const draw_vertex& b) {
  // Summed as int so that bright channels don't wrap, and halves round up: 10 and 13 give 12.
  auto m8 = [](uint8_t p, uint8_t q) { return static_cast<uint8_t>((int(p) + int(q) + 1) / 2); };
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, m8(a.r, b.r),    m8(a.g, b.g),
          m8(a.b, b.b),    m8(a.a, b.a),    (a.u + b.u) / 2, (a.v + b.v) / 2};
}
float Length2(const draw_vertex& a, const draw_vertex& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
}  // namespace

// Lengths are compared squared, which spares the roots. A 600 pixel edge becomes 300, then 150,
// and stops there; at depth 12 a triangle is taken whatever its size, which bounds the recursion.
void quad_batch::Triangle(const draw_vertex& a, const draw_vertex& b, const draw_vertex& c, int depth) {
  float ab = Length2(a, b), bc = Length2(b, c), ca = Length2(c, a);
  float longest = std::max({ab, bc, ca});
  if (longest > kMaxEdge * kMaxEdge && depth < 12) {
    // Halve the longest edge; the two halves share the new middle vertex.
    if (longest == ab) {
      draw_vertex m = Mid(a, b);
      Triangle(a, m, c, depth + 1);
      Triangle(m, b, c, depth + 1);
    } else if (longest == bc) {
      draw_vertex m = Mid(b, c);
      Triangle(a, b, m, depth + 1);
      Triangle(a, m, c, depth + 1);
    } else {
      draw_vertex m = Mid(c, a);
      Triangle(a, b, m, depth + 1);
      Triangle(m, b, c, depth + 1);
    }
    return;
  }
  int base = static_cast<int>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void quad_batch::Polygon(const draw_vertex* v, int n) {
  // Cut a pixel past the surface: a piece cut exactly at its right or bottom edge lost that edge's
  // last column or row of pixels in SDL's software rasteriser.
  draw_vertex clipped[8];
  // A convex quad cut by four sides gains at most one corner at each, 4 + 4 = 8, which is what
  // clipped holds.
  int m = InsideOutput(v, n, width_, height_) ? (std::copy(v, v + n, clipped), n)
                                              : ClipToOutput(v, n, width_ + 1, height_ + 1, clipped);
  for (int i = 1; i + 1 < m; ++i) Triangle(clipped[0], clipped[i], clipped[i + 1], 0);
}

void quad_batch::Quad(SDL_Texture* t, const draw_vertex v[4]) {
  Use(t);
  if (!InsideOutput(v, 4, width_, height_) || Span(v, 4) > kMaxEdge) return Polygon(v, 4);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + 4);
  const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), idx, idx + 6);
}

void quad_batch::Triangles(SDL_Texture* t, const draw_vertex* v, int count, const int* indices, int indexCount) {
  Use(t);
  if (!InsideOutput(v, count, width_, height_) || Span(v, count) > kMaxEdge) {
    for (int i = 0; i + 2 < indexCount; i += 3) {
      // Polygon fans from its first corner and so needs a convex outline: an arbitrary mesh has to
      // go through it one triangle at a time.
      const draw_vertex tri[3] = {v[indices[i]], v[indices[i + 1]], v[indices[i + 2]]};
      Polygon(tri, 3);
    }
    return;
  }
  // The incoming indices count from the caller's first vertex: with 10 vertices already waiting,
  // index 2 becomes 12.
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + count);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void quad_batch::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, texture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                       static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
  }
  vertices_.clear();
  indices_.clear();
}
