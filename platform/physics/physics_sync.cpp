#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_impl.hpp"
#include "platform/physics/shape_outline.hpp"

using namespace physics_detail;

namespace {
constexpr float kFriction = 0.4f;

bool Finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(vec2 v) { return {v.x, v.y}; }
bool SameRect(const rect& a, const rect& b) {
  return a.xMin == b.xMin && a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax;
}

chain_link Link(const transform& t) {
  return {&t, t.localPosition().x, t.localPosition().y, t.localRotation(), t.localScale().x, t.localScale().y,
          t.object().active()};
}

// The picture's rectangle around the object's origin, mirrored as it is drawn.
rect SpriteOutline(const scene_object& o) {
  auto* view = o.GetComponent<sprite_view>();
  if (!view || !view->sprite) return {};
  const sprite& s = *view->sprite;
  rect r{-s.pivot.x * s.size.x, -s.pivot.y * s.size.y, (1 - s.pivot.x) * s.size.x, (1 - s.pivot.y) * s.size.y};
  if (view->mirrorX) r = {-r.xMax, r.yMin, -r.xMin, r.yMax};
  if (view->mirrorY) r = {r.xMin, -r.yMax, r.xMax, -r.yMin};
  return r;
}

// The outline in the object's own space, before scaling.
std::vector<vec2> Outline(const shape_record& s) {
  vec2 o = s.offset;
  auto box = [&](float x0, float y0, float x1, float y1) {
    return std::vector<vec2>{o + vec2{x0, y0}, o + vec2{x1, y0}, o + vec2{x1, y1}, o + vec2{x0, y1}};
  };
  if (s.shape->shapeKind() == physics_shape::kind::box) {
    vec2 h = s.size * 0.5f;
    return box(-h.x, -h.y, h.x, h.y);
  }
  if (s.points.empty()) {
    const rect& r = s.spriteOutline;
    return box(r.xMin, r.yMin, r.xMax, r.yMax);
  }
  std::vector<vec2> path;
  for (size_t i = 0; i + 1 < s.points.size(); i += 2) path.push_back(o + vec2{s.points[i], s.points[i + 1]});
  return path;
}

bool InputsMatch(const object_record& r, const shape_record& s) {
  const physics_shape& sh = *s.shape;
  if (!s.built || sh.enabled() != s.on || sh.trigger != s.trigger || r.scale != s.scale || sh.offset != s.offset)
    return false;
  if (sh.shapeKind() == physics_shape::kind::box) return static_cast<const box_shape&>(sh).size == s.size;
  const auto& poly = static_cast<const polygon_shape&>(sh);
  if (poly.points != s.points) return false;
  return !poly.points.empty() || SameRect(SpriteOutline(*r.object), s.spriteOutline);
}

vec2 Turn(vec2 v, float degrees) {
  const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The object's axes through the whole chain (each level scales, then turns), as the picture is
// drawn, then brought into the frame of a body turned by the world rotation.
basis AxesInBody(const transform& t, float worldRotation) {
  vec2 ax{1, 0}, ay{0, 1};
  for (const transform* p = &t; p; p = p->parent()) {
    const vec3 sc = p->localScale();
    const float turn = p->localRotation();
    ax = Turn({ax.x * sc.x, ax.y * sc.y}, turn);
    ay = Turn({ay.x * sc.x, ay.y * sc.y}, turn);
  }
  return {Turn(ax, -worldRotation), Turn(ay, -worldRotation)};
}

// Without a turned object under a mirrored or stretched one the axes are the plain scale, kept
// exact rather than turned there and back.
bool PlainScale(const transform& t) {
  const transform* p = t.parent();
  if (!p) return true;
  for (const transform* q = &t; q->parent(); q = q->parent()) {
    const vec3 ps = q->parent()->worldScale();
    if (q->localRotation() != 0 && ps.x != ps.y) return false;
  }
  return true;
}

void ReadPose(object_record& r) {
  const transform& t = r.object->transform();
  vec3 p = t.position();
  float rot = t.rotation();
  r.position = {p.x, p.y};
  r.angle = rot * kDegToRad;
  if (PlainScale(t)) {
    vec3 s = t.worldScale();
    r.scale = {{s.x, 0}, {0, s.y}};
  } else {
    r.scale = AxesInBody(t, rot);
  }
  bool active = true;
  for (const chain_link& l : r.chain) active = active && l.active;
  // A pose Box2D cannot hold (a NaN from a broken transform) keeps the object out of the world.
  r.active = active && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rot) && Finite(r.scale.x) &&
             Finite(r.scale.y);
  if (!r.active && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rot))) {
    r.position = {0, 0};
    r.angle = 0;
  }
  if (!Finite(r.scale.x) || !Finite(r.scale.y)) r.scale = {{0, 0}, {0, 0}};
}

// Area, centroid and central inertia of a convex piece at density 1, in double precision.
void AddPieceMass(const std::vector<vec2>& piece, shape_record& s) {
  double area = 0, cx = 0, cy = 0, i0 = 0;
  const double px = piece[0].x, py = piece[0].y;
  for (size_t i = 1; i + 1 < piece.size(); ++i) {
    double e1x = piece[i].x - px, e1y = piece[i].y - py;
    double e2x = piece[i + 1].x - px, e2y = piece[i + 1].y - py;
    double d = e1x * e2y - e1y * e2x;
    double a = 0.5 * d;
    area += a;
    cx += a * (e1x + e2x) / 3;
    cy += a * (e1y + e2y) / 3;
    i0 += d / 12 * (e1x * e1x + e2x * e1x + e2x * e2x + e1y * e1y + e2y * e1y + e2y * e2y);
  }
  if (area <= 0) return;
  cx /= area;
  cy /= area;
  double ic = i0 - area * (cx * cx + cy * cy);
  cx += px;
  cy += py;
  // Merge into the shape's running sums (parallel axis theorem about the joint centroid).
  double total = s.area + area;
  double mx = (s.cx * s.area + cx * area) / total, my = (s.cy * s.area + cy * area) / total;
  s.inertia = s.inertia + s.area * ((s.cx - mx) * (s.cx - mx) + (s.cy - my) * (s.cy - my)) + ic +
              area * ((cx - mx) * (cx - mx) + (cy - my) * (cy - my));
  s.area = total;
  s.cx = mx;
  s.cy = my;
}
}  // namespace

namespace physics_detail {

void CaptureChain(object_record& r) {
  r.chain.clear();
  for (const transform* t = &r.object->transform(); t; t = t->parent()) r.chain.push_back(Link(*t));
}

bool ChainMatches(const object_record& r) {
  size_t i = 0;
  for (const transform* t = &r.object->transform(); t; t = t->parent(), ++i)
    if (i >= r.chain.size() || !(r.chain[i] == Link(*t))) return false;
  return i == r.chain.size();
}

void WakeNeighbours(b2Body* b) {
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace physics_detail

void physics_world::impl::SyncAll() {
  if (watchesDirty) {
    watches.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      Sync(*records[i]);
      records[i]->watchIndex = i;
      watches[i].record = records[i].get();
      Refresh(watches[i]);
    }
    watchesDirty = false;
    return;
  }
  const size_t n = watches.size();
  for (size_t i = 0; i < n; ++i) {
    // The check is bound by fetching objects from all over the heap: ask for the next ones early.
    if (i + 8 < n) {
      __builtin_prefetch(watches[i + 8].self.t);
      __builtin_prefetch(watches[i + 8].box);
    }
    watch& w = watches[i];
    if (Unchanged(w)) continue;
    Sync(*w.record);
    Refresh(w);
  }
}

void physics_world::impl::Refresh(watch& w) {
  const object_record& r = *w.record;
  w.self = r.chain.size() > 0 ? r.chain[0] : chain_link{};
  w.parent = r.chain.size() > 1 ? r.chain[1] : chain_link{};
  w.beyond = r.chain.size() > 2 ? r.chain[2].t : nullptr;
  w.body = r.body;
  w.simulated = r.simulated;
  w.box = nullptr;
  if (r.shapes.size() == 1 && r.shapes[0]->shape->shapeKind() == physics_shape::kind::box) {
    const shape_record& s = *r.shapes[0];
    w.box = s.shape;
    w.offset = s.offset;
    w.size = s.size;
    w.on = s.on;
    w.trigger = s.trigger;
  }
}

// Non-short-circuit (&) on purpose: every load issues at once instead of one after another.
inline bool SameLink(const transform& t, const chain_link& l) {
  return (t.localPosition().x == l.x) & (t.localPosition().y == l.y) & (t.localRotation() == l.rotation) &
         (t.localScale().x == l.sx) & (t.localScale().y == l.sy) & (t.object().active() == l.active);
}

bool physics_world::impl::Unchanged(const watch& w) {
  const transform* t = w.self.t;
  // Pointers are compared before they are followed: a former parent may be gone.
  if (!t || t->parent() != w.parent.t || !SameLink(*t, w.self)) return false;
  if (w.parent.t && (w.parent.t->parent() != w.beyond || !SameLink(*w.parent.t, w.parent))) return false;
  if (w.beyond && !ChainMatches(*w.record)) return false;
  const bool wantSim = w.body && w.body->enabled() && !w.body->kinematic;
  if (wantSim != w.simulated) return false;
  if (w.box) {
    const physics_shape& b = *w.box;
    const vec2 size = static_cast<const box_shape&>(b).size;
    return (b.enabled() == w.on) & (b.trigger == w.trigger) & (b.offset.x == w.offset.x) &
           (b.offset.y == w.offset.y) & (size.x == w.size.x) & (size.y == w.size.y);
  }
  for (auto& s : w.record->shapes)
    if (!InputsMatch(*w.record, *s)) return false;
  return true;
}

void physics_world::impl::Sync(object_record& r) {
  const bool wantSim = r.body && r.body->enabled() && !r.body->kinematic;
  const bool moved = !ChainMatches(r);
  if (moved) {
    CaptureChain(r);
    ReadPose(r);
  }
  if (r.rebuild || !r.main || wantSim != r.simulated) {
    DestroyBodies(r);
    b2BodyDef def;
    def.position = r.position;
    def.angle = r.angle;
    def.enabled = r.active;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    if (wantSim) {
      const physics_body& pb = *r.body;
      def.type = b2_dynamicBody;
      if (Finite(pb.velocity)) def.linearVelocity = ToB2(pb.velocity);
      if (std::isfinite(pb.angularVelocity)) def.angularVelocity = pb.angularVelocity * kDegToRad;
      if (std::isfinite(pb.gravityScale)) def.gravityScale = pb.gravityScale;
      if (std::isfinite(pb.linearDamping)) def.linearDamping = std::max(0.0f, pb.linearDamping);
      if (std::isfinite(pb.angularDamping)) def.angularDamping = std::max(0.0f, pb.angularDamping);
      def.fixedRotation = pb.fixedRotation;
      r.main = world.CreateBody(&def);
      r.lastVelocity = pb.velocity;
      r.lastAngular = pb.angularVelocity;
      r.massDirty = true;
    } else {
      def.type = b2_kinematicBody;
      r.main = world.CreateBody(&def);
      def.type = b2_dynamicBody;
      def.gravityScale = 0;
      def.fixedRotation = true;
      r.twin = world.CreateBody(&def);
    }
    r.simulated = wantSim;
    r.rebuild = false;
    r.bodiesActive = r.active;
  } else if (moved) {
    b2Body* placed = r.simulated ? r.main : r.twin;  // the kinematic main follows during the step
    if (placed->GetPosition() != r.position || placed->GetAngle() != r.angle) {
      placed->SetTransform(r.position, r.angle);
      placed->SetAwake(true);
    }
  }
  if (r.active != r.bodiesActive) {
    // Switched back on, a kinematic main appears where the object now is rather than sweeping
    // there from where it was switched off, pushing whatever lies in between.
    if (r.active && !r.simulated) r.main->SetTransform(r.position, r.angle);
    r.main->SetEnabled(r.active);
    if (r.twin) r.twin->SetEnabled(r.active);
    r.bodiesActive = r.active;
  }
  for (auto& s : r.shapes)
    if (!InputsMatch(r, *s)) BuildFixtures(r, *s);
  if (r.massDirty) ApplyMass(r);
}

void physics_world::impl::DestroyBodies(object_record& r) {
  // Box2D wakes whatever rested on a body whose touching contacts it destroys.
  for (b2Body* b : {r.main, r.twin})
    if (b) world.DestroyBody(b);  // ends its contacts through EndContact while the records exist
  r.main = r.twin = nullptr;
  for (auto& s : r.shapes) {
    s->fixtures.clear();
    s->built = false;
  }
}

void physics_world::impl::DestroyFixtures(shape_record& s) {
  for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
  if (!s.fixtures.empty() && s.owner->simulated) s.owner->massDirty = true;
  s.fixtures.clear();
  s.built = false;
}

void physics_world::impl::BuildFixtures(object_record& r, shape_record& s) {
  DestroyFixtures(s);
  const physics_shape& sh = *s.shape;
  s.built = true;
  s.on = sh.enabled();
  s.trigger = sh.trigger;
  s.scale = r.scale;
  s.offset = sh.offset;
  s.area = s.cx = s.cy = s.inertia = 0;
  if (sh.shapeKind() == physics_shape::kind::box) {
    s.size = static_cast<const box_shape&>(sh).size;
  } else {
    s.points = static_cast<const polygon_shape&>(sh).points;
    s.spriteOutline = s.points.empty() ? SpriteOutline(*r.object) : rect{};
  }
  if (r.simulated) r.massDirty = true;
  if (!s.on || !r.main) return;

  std::vector<vec2> outline = Outline(s);
  for (vec2& p : outline) p = s.scale(p);
  for (const auto& piece : shape_outline::ConvexPieces(outline)) {
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) pts[i] = ToB2(piece[i]);
    b2PolygonShape poly;
    poly.Set(pts, static_cast<int32>(piece.size()));
    AddPieceMass(piece, s);
    b2FixtureDef fd;
    fd.shape = &poly;
    fd.friction = kFriction;
    fd.density = 0;  // the body's mass is set as a whole (ApplyMass)
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    fd.isSensor = s.trigger;
    if (r.simulated) {
      fd.filter.categoryBits = kSimulated;
      fd.filter.maskBits = kSimulated | kSolid;
      s.fixtures.push_back(r.main->CreateFixture(&fd));
    } else {
      fd.filter.categoryBits = kSolid;
      fd.filter.maskBits = kSimulated;
      s.fixtures.push_back(r.main->CreateFixture(&fd));
      fd.isSensor = true;
      fd.filter.categoryBits = kTwin;
      fd.filter.maskBits = kTwin;
      s.fixtures.push_back(r.twin->CreateFixture(&fd));
    }
  }
  r.main->SetAwake(true);
  if (r.twin) r.twin->SetAwake(true);
}

void physics_world::impl::ApplyMass(object_record& r) {
  r.massDirty = false;
  if (!r.simulated || !r.main || !r.body) return;
  const float wanted = r.body->mass;
  r.appliedMass = wanted;
  const double m = (std::isfinite(wanted) && wanted > 0) ? wanted : 1.0;
  double area = 0, cx = 0, cy = 0;
  for (auto& s : r.shapes) {
    area += s->area;
    cx += s->cx * s->area;
    cy += s->cy * s->area;
  }
  b2MassData md;
  md.mass = static_cast<float>(m);
  md.center.SetZero();
  md.I = 0;
  if (area > 0) {
    cx /= area;
    cy /= area;
    double ic = 0;
    for (auto& s : r.shapes)
      ic += s->inertia + s->area * ((s->cx - cx) * (s->cx - cx) + (s->cy - cy) * (s->cy - cy));
    ic *= m / area;
    md.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    md.I = static_cast<float>(ic + m * (cx * cx + cy * cy));
    // Box2D takes the central inertia back out in single precision and asserts it stays positive;
    // a piece far from its origin can lose it, and then the body simply does not turn.
    if (!(md.I - md.mass * b2Dot(md.center, md.center) > 1e-6f * md.I)) md.I = 0;
  }
  r.main->SetMassData(&md);
}
