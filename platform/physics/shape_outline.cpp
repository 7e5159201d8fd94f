#include "platform/physics/shape_outline.hpp"

#include <algorithm>
#include <cmath>

namespace shape_outline {
namespace {
constexpr size_t kMaxVertices = 8;  // b2_maxPolygonVertices

float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }
float Cross(vec2 o, vec2 a, vec2 b) { return Cross(a - o, b - o); }

// Whether b bends the path a-b-c too little to count as a corner.
bool Collinear(vec2 a, vec2 b, vec2 c) {
  vec2 u = b - a, v = c - b;
  return std::fabs(Cross(u, v)) <= 1e-6f * u.magnitude() * v.magnitude();
}

bool Convex(const std::vector<vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

bool InTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; false if the path crosses itself.
bool EarClip(std::vector<vec2> p, std::vector<std::vector<vec2>>& out) {
  std::vector<std::vector<vec2>> tris;
  while (p.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < p.size() && !clipped; ++i) {
      size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
      vec2 a = p[ia], b = p[i], c = p[ic];
      if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (size_t j = 0; j < p.size() && empty; ++j)
        if (j != ia && j != i && j != ic && p[j] != a && p[j] != b && p[j] != c && InTriangle(p[j], a, b, c))
          empty = false;
      if (!empty) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  tris.push_back(p);
  for (auto& t : tris)
    if (SignedArea(t) > kMinArea) out.push_back(std::move(t));
  return true;
}

void AddConvex(const std::vector<vec2>& hull, std::vector<std::vector<vec2>>& out) {
  if (hull.size() <= kMaxVertices) {
    out.push_back(hull);
    return;
  }
  // A fan from the first vertex; neighbouring pieces share an edge.
  for (size_t start = 1; start + 1 < hull.size(); start += kMaxVertices - 2) {
    std::vector<vec2> piece{hull[0]};
    for (size_t i = start; i < hull.size() && piece.size() < kMaxVertices; ++i) piece.push_back(hull[i]);
    if (piece.size() >= 3 && SignedArea(piece) > kMinArea) out.push_back(std::move(piece));
  }
}
}  // namespace

float SignedArea(const std::vector<vec2>& path) {
  float twice = 0;
  for (size_t i = 0; i < path.size(); ++i) twice += Cross(path[i], path[(i + 1) % path.size()]);
  return 0.5f * twice;
}

std::vector<vec2> Clean(const std::vector<vec2>& path) {
  std::vector<vec2> p;
  for (vec2 v : path) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    if (p.empty() || Distance(p.back(), v) >= kWeldDistance) p.push_back(v);
  }
  while (p.size() > 1 && Distance(p.front(), p.back()) < kWeldDistance) p.pop_back();
  // Removing one collinear point can make its neighbour collinear, so go round until none is left.
  for (bool changed = true; changed && p.size() >= 3;) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t a = (i + p.size() - 1) % p.size(), c = (i + 1) % p.size();
      if (Collinear(p[a], p[i], p[c])) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
  if (p.size() < 3) return {};
  float area = SignedArea(p);
  if (std::fabs(area) <= kMinArea) return {};
  if (area < 0) std::reverse(p.begin(), p.end());
  return p;
}

std::vector<vec2> ConvexHull(std::vector<vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](vec2 a, vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return {};
  std::vector<vec2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  h.resize(k - 1);
  return Clean(h);
}

namespace {
// Convex pieces covering the path, as Clean sees its points.
std::vector<std::vector<vec2>> Covering(const std::vector<vec2>& path) {
  std::vector<std::vector<vec2>> out;
  for (vec2 v : path)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return out;
  std::vector<vec2> p = Clean(path);
  if (p.empty()) {
    // A path that crosses itself can enclose no signed area at all (a bow tie): take its hull.
    std::vector<vec2> hull = ConvexHull(path);
    if (!hull.empty()) AddConvex(hull, out);
    return out;
  }
  if (Convex(p)) {
    AddConvex(p, out);
  } else if (!EarClip(p, out)) {
    out.clear();
    std::vector<vec2> hull = ConvexHull(p);
    if (!hull.empty()) AddConvex(hull, out);
  }
  return out;
}

// Box2D welds the points of each piece it is given that lie closer than a quarter of a centimetre,
// adjacent or not, and aborts when fewer than three remain. Cleaning the path only welds its
// neighbours, so a diagonal of an ear or the two sides of a squashed spike can still meet: weld
// them here, and drop what no longer encloses an area.
std::vector<std::vector<vec2>> Weldless(std::vector<std::vector<vec2>> pieces) {
  std::vector<std::vector<vec2>> out;
  for (auto& piece : pieces) {
    std::vector<vec2> kept;
    for (vec2 v : piece) {
      bool apart = true;
      for (vec2 k : kept) apart = apart && Distance(k, v) >= kWeldDistance;
      if (apart) kept.push_back(v);
    }
    if (kept.size() == piece.size()) {
      out.push_back(std::move(piece));
      continue;
    }
    std::vector<vec2> hull = ConvexHull(kept);  // a subset of a convex piece stays convex
    if (hull.size() >= 3) out.push_back(std::move(hull));
  }
  return out;
}

}  // namespace

std::vector<std::vector<vec2>> ConvexPieces(const std::vector<vec2>& path) { return Weldless(Covering(path)); }

}  // namespace shape_outline
