#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene_object.hpp"
#include "platform/physics/physics_impl.hpp"

using namespace physics_detail;

namespace {
// Longer rays are cut to the world's extent: Box2D works in single precision along the segment.
constexpr float kLongRay = 1000;
constexpr float kPointMargin = 1e-4f;

bool Finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(vec2 v) { return {v.x, v.y}; }

// What a ray makes of one leaf of the query tree: a hit at distance 0 when the leaf is around the
// origin, or where the ray meets it, handed to `hit` with the fraction along the ray (0 for the
// former). Nothing when the ray misses it.
template <class Hit>
[[gnu::always_inline]] inline void LeafHit(const b2DynamicTree& tree, int32 proxy, const b2RayCastInput& input,
                                           b2Vec2 from, b2Vec2 dir, float length, Hit&& hit) {
  auto* q = static_cast<const query_piece*>(tree.GetUserData(proxy));
  const b2AABB& box = tree.GetFatAABB(proxy);
  if (box.lowerBound.x <= from.x && from.x <= box.upperBound.x && box.lowerBound.y <= from.y &&
      from.y <= box.upperBound.y && q->geometry->TestPoint(*q->pose, from)) {
    hit(physics_world::impl::raw_hit{q->shape, 0, from, -dir, true}, 0.0f);
    return;
  }
  b2RayCastOutput out;
  if (q->geometry->RayCast(&out, input, *q->pose, 0))
    hit(physics_world::impl::raw_hit{q->shape, out.fraction * length, input.p1 + out.fraction * (input.p2 - input.p1),
                                     out.normal, false},
        out.fraction);
}

// Walks the query tree once: every leaf the ray's box meets is either around the origin (a hit
// at distance 0) or shape-tested against the ray. Nothing is clipped: every hit is wanted.
struct ray_walk {
  const b2DynamicTree* tree;
  std::vector<physics_world::impl::raw_hit>* out;
  b2Vec2 from, dir;
  float length;
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    LeafHit(*tree, proxy, input, from, dir, length,
            [&](const physics_world::impl::raw_hit& h, float) { out->push_back(h); });
    return input.maxFraction;
  }
};

struct point_walk {
  const b2DynamicTree* tree;
  std::vector<physics_world::impl::raw_hit>* out;
  b2Vec2 point, dir;
  bool QueryCallback(int32 proxy) {
    auto* q = static_cast<const query_piece*>(tree->GetUserData(proxy));
    if (q->geometry->TestPoint(*q->pose, point)) out->push_back({q->shape, 0, point, -dir, true});
    return true;
  }
};

// The unit direction, or zero when there is none. Scaled first so that very long or very short
// vectors (whose squared length over- or underflows) still have one.
b2Vec2 UnitDirection(vec2 d) {
  const float squared = d.x * d.x + d.y * d.y;
  if (squared > 1e-30f && squared < 1e30f) {
    const float inv = 1 / std::sqrt(squared);
    return {d.x * inv, d.y * inv};
  }
  const float big = std::max(std::fabs(d.x), std::fabs(d.y));
  if (!(big > 0) || !std::isfinite(big)) return {0, 0};
  b2Vec2 u(d.x / big, d.y / big);
  u.Normalize();
  return u;
}

bool EarlierShape(const shape_record* a, const shape_record* b) {
  return a->creation != b->creation ? a->creation < b->creation : a->order < b->order;
}

// The order of RayCastAll's list: nearest first, ties in creation order, a shape around the
// origin before its own entry at distance 0.
bool Before(const physics_world::impl::raw_hit& a, const physics_world::impl::raw_hit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.shape != b.shape) return EarlierShape(a.shape, b.shape);
  return a.inside > b.inside;
}

raycast_hit Reported(const physics_world::impl::raw_hit& h) {
  return {h.shape->object, h.shape->shape, {h.point.x, h.point.y}, {h.normal.x, h.normal.y}, h.distance};
}

// The walk of a first-hit query. A single-piece shape's hit is tested as it is met, and the ray is
// cut just beyond the best accepted one (never at it: a later leaf at the same distance may come
// first by creation order). A shape of several pieces reports only its nearest, which the walk
// cannot know until it ends: those go to the side list and are settled afterwards.
struct first_walk {
  const b2DynamicTree* tree;
  std::vector<physics_world::impl::raw_hit>* pieces;
  b2Vec2 from, dir;
  float length;
  const hit_filter* wanted;
  bool found = false;
  physics_world::impl::raw_hit best{};
  float clip = 1;

  bool Beats(const physics_world::impl::raw_hit& h) const { return !found || Before(h, best); }
  float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
    LeafHit(*tree, proxy, input, from, dir, length, [&](const physics_world::impl::raw_hit& h, float fraction) {
      if (h.shape->pieces) {
        pieces->push_back(h);
      } else if (Beats(h) && (*wanted)(Reported(h))) {
        best = h;
        found = true;
        // A relative margin far above rounding: every hit at the same distance is still met.
        clip = std::min(clip, fraction + std::max(fraction * 1e-5f, 1e-6f));
      }
    });
    return std::min(input.maxFraction, clip);
  }
};

// The farthest a point of the box lies from p.
float FarthestCorner(const b2AABB& box, b2Vec2 p) {
  float dx = std::max(std::fabs(box.lowerBound.x - p.x), std::fabs(box.upperBound.x - p.x));
  float dy = std::max(std::fabs(box.lowerBound.y - p.y), std::fabs(box.upperBound.y - p.y));
  return std::sqrt(dx * dx + dy * dy);
}
// Walks the query tree along the ray with the walk `make(reach)` gives, or, when the ray has no
// length to walk, collects the shapes around the origin into the scratch list instead.
template <class Make>
void WalkRay(physics_world::impl& m, b2Vec2 from, b2Vec2 dir, float length, Make&& make) {
  float reach = std::max(length, 0.0f);
  if (reach > kLongRay) reach = std::min(reach, FarthestCorner(m.bound, from) + 1);
  const b2Vec2 to = from + reach * dir;
  if (reach > 1e-6f && std::isfinite(to.x) && std::isfinite(to.y) && (to - from).LengthSquared() > 0) {
    auto&& walk = make(reach);
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1;
    m.queryTree.RayCast(&walk, input);
  } else {
    m.CollectContaining(from, dir);
  }
}
}  // namespace

void physics_world::impl::CollectContaining(b2Vec2 p, b2Vec2 rayDirection) {
  point_walk q{&queryTree, &scratch, p, rayDirection};
  b2AABB box;
  box.lowerBound = p - b2Vec2(kPointMargin, kPointMargin);
  box.upperBound = p + b2Vec2(kPointMargin, kPointMargin);
  queryTree.Query(&q, box);
}

std::vector<raycast_hit> physics_world::RayCastAll(vec2 origin, vec2 direction, float length) {
  std::vector<raycast_hit> result;
  RayCastAll(origin, direction, length, result);
  return result;
}

void physics_world::RayCastAll(vec2 origin, vec2 direction, float length, std::vector<raycast_hit>& result) {
  result.clear();
  const b2Vec2 dir = UnitDirection(direction);
  if (!Finite(origin) || !Finite(direction) || (dir.x == 0 && dir.y == 0) || std::isnan(length)) return;
  impl& m = *impl_;
  m.SyncAll();
  if (m.queryLeaves == 0) return;
  const b2Vec2 from = ToB2(origin);
  std::vector<impl::raw_hit>& raw = m.scratch;
  raw.clear();

  WalkRay(m, from, dir, length, [&](float reach) { return ray_walk{&m.queryTree, &raw, from, dir, reach}; });

  auto report = [&](const impl::raw_hit& h) { result.push_back(Reported(h)); };
  if (raw.size() <= 1) {  // most probes: nothing to order
    if (!raw.empty()) {
      report(raw[0]);
    }
    return;
  }
  // Nearest first, ties in creation order; a shape around the origin before its own entry at
  // distance 0. Sorted as small keys (a distance is never negative, so its bits sort as it
  // does); the rare runs of equal distances are put in order afterwards.
  std::vector<uint64_t>& keys = m.sortKeys;
  keys.resize(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    uint32_t bits;
    std::memcpy(&bits, &raw[i].distance, sizeof bits);
    keys[i] = (uint64_t{bits} << 32) | i;
  }
  std::sort(keys.begin(), keys.end());
  auto at = [&](uint64_t k) -> impl::raw_hit& { return raw[static_cast<uint32_t>(k)]; };
  for (size_t i = 0; i + 1 < keys.size();) {
    size_t j = i + 1;
    while (j < keys.size() && (keys[j] >> 32) == (keys[i] >> 32)) ++j;
    if (j - i > 1)
      std::sort(keys.begin() + static_cast<long>(i), keys.begin() + static_cast<long>(j),
                [&](uint64_t ka, uint64_t kb) {
                  const impl::raw_hit &a = at(ka), &b = at(kb);
                  if (a.shape != b.shape) return EarlierShape(a.shape, b.shape);
                  return a.inside > b.inside;
                });
    i = j;
  }
  // One hit per shape (a concave shape is several fixtures): its first.
  const uint64_t stamp = ++m.queryCount;
  result.reserve(raw.size());
  for (uint64_t k : keys) {
    const impl::raw_hit& h = at(k);
    shape_record& s = *h.shape;
    if (s.pieces) {
      if (s.seenBy == stamp) continue;
      s.seenBy = stamp;
    }
    report(h);
  }
  return;
}

std::optional<raycast_hit> physics_world::RayCastFirst(vec2 origin, vec2 direction, float length, hit_filter wanted) {
  const b2Vec2 dir = UnitDirection(direction);
  if (!Finite(origin) || !Finite(direction) || (dir.x == 0 && dir.y == 0) || std::isnan(length)) return std::nullopt;
  impl& m = *impl_;
  m.SyncAll();
  if (m.queryLeaves == 0) return std::nullopt;
  const b2Vec2 from = ToB2(origin);
  std::vector<impl::raw_hit>& side = m.scratch;
  side.clear();
  first_walk walk{&m.queryTree, &side, from, dir, 0, &wanted};
  // Without a segment, every shape around the origin goes to the side list, settled below.
  WalkRay(m, from, dir, length, [&](float reach) -> first_walk& {
    walk.length = reach;
    return walk;
  });

  // What the walk could not settle, in list order: the first accepted one that beats the walk's.
  if (!side.empty()) {
    std::sort(side.begin(), side.end(), Before);
    const uint64_t stamp = ++m.queryCount;
    for (const impl::raw_hit& h : side) {
      if (h.shape->pieces) {
        if (h.shape->seenBy == stamp) continue;
        h.shape->seenBy = stamp;
      }
      if (!walk.Beats(h)) break;
      if (wanted(Reported(h))) {
        walk.best = h;
        walk.found = true;
        break;
      }
    }
  }
  if (!walk.found) return std::nullopt;
  return Reported(walk.best);
}

scene_object* physics_world::Pick(vec2 worldPoint) {
  if (!Finite(worldPoint)) return nullptr;
  impl& m = *impl_;
  m.SyncAll();
  m.scratch.clear();
  m.CollectContaining(ToB2(worldPoint), b2Vec2(0, 0));
  const std::vector<impl::raw_hit>& raw = m.scratch;
  shape_record* best = nullptr;
  float bestZ = 0;
  for (const auto& h : raw) {
    float z = h.shape->owner->object->transform().position().z;
    if (!best || z < bestZ || (z == bestZ && EarlierShape(best, h.shape))) {
      best = h.shape;
      bestZ = z;
    }
  }
  return best ? best->owner->object : nullptr;
}
