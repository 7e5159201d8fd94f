#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/physics/physics_impl.hpp"

using namespace physics_detail;

namespace {
// Longer rays are cut to the world's extent: Box2D works in single precision along the segment.
constexpr float kLongRay = 1000;
constexpr float kPointMargin = 1e-4f;

bool Finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(vec2 v) { return {v.x, v.y}; }

struct point_query : b2QueryCallback {
  b2Vec2 point;
  std::vector<shape_record*> found;
  bool ReportFixture(b2Fixture* f) override {
    if (Queried(f) && f->TestPoint(point)) found.push_back(ShapeOf(f));
    return true;
  }
};

struct ray_query : b2RayCastCallback {
  std::vector<physics_world::impl::raw_hit>* out = nullptr;
  float length = 0;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Queried(f)) return -1;  // skip it, keep going
    out->push_back({ShapeOf(f), fraction * length, point, normal, false});
    return 1;  // keep going without clipping: every hit is wanted
  }
};

struct counting_query : b2RayCastCallback {
  int hits = 0;
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
    ++hits;
    return 1;
  }
};

// The unit direction, or zero when there is none. Scaled first so that very long or very short
// vectors (whose squared length over- or underflows) still have one.
b2Vec2 UnitDirection(vec2 d) {
  const float big = std::max(std::fabs(d.x), std::fabs(d.y));
  if (!(big > 0) || !std::isfinite(big)) return {0, 0};
  b2Vec2 u(d.x / big, d.y / big);
  u.Normalize();
  return u;
}

bool EarlierShape(const shape_record* a, const shape_record* b) {
  uint64_t ca = a->owner->object->creationIndex(), cb = b->owner->object->creationIndex();
  return ca != cb ? ca < cb : a->order < b->order;
}
}  // namespace

void physics_world::impl::CollectContaining(b2Vec2 p, std::vector<raw_hit>& out, b2Vec2 rayDirection) {
  point_query q;
  q.point = p;
  b2AABB box;
  box.lowerBound = p - b2Vec2(kPointMargin, kPointMargin);
  box.upperBound = p + b2Vec2(kPointMargin, kPointMargin);
  world.QueryAABB(&q, box);
  for (shape_record* s : q.found) out.push_back({s, 0, p, -rayDirection, true});
}

float physics_world::impl::Reach(b2Vec2 from) {
  float reach = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      const b2AABB& box = f->GetAABB(0);
      float dx = std::max(std::fabs(box.lowerBound.x - from.x), std::fabs(box.upperBound.x - from.x));
      float dy = std::max(std::fabs(box.lowerBound.y - from.y), std::fabs(box.upperBound.y - from.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    }
  }
  return reach;
}

std::vector<raycast_hit> physics_world::RayCastAll(vec2 origin, vec2 direction, float length) {
  std::vector<raycast_hit> result;
  const b2Vec2 dir = UnitDirection(direction);
  if (!Finite(origin) || !Finite(direction) || (dir.x == 0 && dir.y == 0) || std::isnan(length)) return result;
  impl& m = *impl_;
  m.SyncAll();
  const b2Vec2 from = ToB2(origin);

  std::vector<impl::raw_hit> raw;
  m.CollectContaining(from, raw, dir);
  float reach = std::max(length, 0.0f);
  if (reach > kLongRay) reach = std::min(reach, m.Reach(from) + 1);
  const b2Vec2 to = from + reach * dir;
  if (reach > 1e-6f && std::isfinite(to.x) && std::isfinite(to.y) && (to - from).LengthSquared() > 0) {
    ray_query q;
    q.out = &raw;
    q.length = reach;
    m.world.RayCast(&q, from, to);
  }

  // One hit per shape (a concave shape is several fixtures): containing the origin wins, then the
  // nearest entry.
  std::sort(raw.begin(), raw.end(), [](const impl::raw_hit& a, const impl::raw_hit& b) {
    if (a.shape != b.shape) return a.shape->order < b.shape->order;
    if (a.inside != b.inside) return a.inside;
    return a.distance < b.distance;
  });
  raw.erase(std::unique(raw.begin(), raw.end(),
                        [](const impl::raw_hit& a, const impl::raw_hit& b) { return a.shape == b.shape; }),
            raw.end());
  std::sort(raw.begin(), raw.end(), [](const impl::raw_hit& a, const impl::raw_hit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return EarlierShape(a.shape, b.shape);
  });
  result.reserve(raw.size());
  for (const auto& h : raw)
    result.push_back({h.shape->owner->object, h.shape->shape, {h.point.x, h.point.y}, {h.normal.x, h.normal.y},
                      h.distance});
  return result;
}

scene_object* physics_world::Pick(vec2 worldPoint) {
  if (!Finite(worldPoint)) return nullptr;
  impl& m = *impl_;
  m.SyncAll();
  std::vector<impl::raw_hit> raw;
  m.CollectContaining(ToB2(worldPoint), raw, b2Vec2(0, 0));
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

int physics_world::RayCastBare(vec2 origin, vec2 direction, float length) {
  const b2Vec2 dir = UnitDirection(direction);
  if (!Finite(origin) || !Finite(direction) || (dir.x == 0 && dir.y == 0) || !(length > 0) || !std::isfinite(length))
    return 0;
  counting_query q;
  const b2Vec2 from = ToB2(origin), to = from + length * dir;
  if (!((to - from).LengthSquared() > 0)) return 0;  // Box2D asserts on a ray of no length
  impl_->world.RayCast(&q, from, to);
  return q.hits;
}
