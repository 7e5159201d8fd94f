#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/physics/physics_impl.hpp"
#include "platform/physics/shape_outline.hpp"

using namespace physics_detail;

namespace {
constexpr float kFriction = 0.4f;

bool Finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(vec2 v) { return {v.x, v.y}; }

// The outline in the object's own space, before scaling.
std::vector<vec2> Outline(const shape_record& s) {
  // A box of size 2 x 4 at offset (1, 0) gives the corners (0, -2), (2, -2), (2, 2), (0, 2).
  vec2 o = s.offset;
  if (s.shape->shapeKind() == physics_shape::kind::box) {
    vec2 h = s.size * 0.5f;
    return {o + vec2{-h.x, -h.y}, o + vec2{h.x, -h.y}, o + vec2{h.x, h.y}, o + vec2{-h.x, h.y}};
  }
  std::vector<vec2> path;
  // Points are a flat list of x, y pairs; an odd number left at the end is ignored.
  for (size_t i = 0; i + 1 < s.points.size(); i += 2) path.push_back(o + vec2{s.points[i], s.points[i + 1]});
  return path;
}

// Compares the live shape with the snapshot BuildFixtures took, so a sync that changes nothing
// keeps the fixtures. Whatever feeds the geometry has to be in both places, or a change to it goes
// unnoticed.
bool InputsMatch(const shape_record& s, const basis& scale) {
  const physics_shape& sh = *s.shape;
  if (!s.built || sh.enabled() != s.on || sh.trigger() != s.trigger || scale != s.scale || sh.offset() != s.offset)
    return false;
  if (sh.shapeKind() == physics_shape::kind::box) return static_cast<const box_shape&>(sh).size() == s.size;
  return static_cast<const polygon_shape&>(sh).points() == s.points;
}

vec2 Turn(vec2 v, float degrees) {
  const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The object's axes through the whole chain (each level scales, then turns), as the picture is
// drawn, then brought into the frame of a body turned by the world rotation.
basis AxesInBody(const transform& t, float worldRotation) {
  // Under a parent stretched (2, 1), an unscaled object turned by 90 degrees gets ax = (0, 1) and
  // ay = (-2, 0). Taken back by a world rotation of 90 they are (1, 0) and (0, 2): the parent's x
  // stretch lies along the body's y.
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
    // A mirror on one axis, such as (-1, 1), counts as uneven here too.
    if (q->localRotation() != 0 && ps.x != ps.y) return false;
  }
  return true;
}

// One reading of a transform in Box2D's terms: the angle is in radians, and the scale holds the
// object's two axes as seen from the unturned body.
struct pose {
  b2Vec2 position{0, 0};
  float angle = 0;
  basis scale{};
  bool active = false;
};

pose ReadPose(const scene_object& o) {
  pose out;
  const transform& t = o.transform();
  vec3 p = t.position();
  float rot = t.rotation();
  out.position = {p.x, p.y};
  out.angle = rot * kDegToRad;
  if (PlainScale(t)) {
    vec3 s = t.worldScale();
    out.scale = {{s.x, 0}, {0, s.y}};
  } else {
    out.scale = AxesInBody(t, rot);
  }
  // A pose Box2D cannot hold (a NaN from a broken transform) keeps the object out of the world.
  const bool finitePose = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rot);
  out.active = o.activeInTree() && finitePose && Finite(out.scale.x) && Finite(out.scale.y);
  if (!finitePose) {
    // An inactive body is still created at this pose, and Box2D asserts that it is finite. A NaN
    // would also differ from itself and so look like a move at each reading.
    out.position = {0, 0};
    out.angle = 0;
  }
  if (!Finite(out.scale.x) || !Finite(out.scale.y)) out.scale = {{0, 0}, {0, 0}};
  return out;
}

bool WantsSimulation(const object_record& r) { return r.body && r.body->enabled() && !r.body->kinematic(); }

// Area, centroid and central inertia of a convex piece at density 1, in double precision.
void AddPieceMass(const std::vector<vec2>& piece, shape_record& s) {
  // Fans the piece into triangles from its first point, and works relative to that point. For a
  // unit square both triangles have d = 1, so the area is 1, the centroid (0.5, 0.5) and i0 = 2/3.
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
  // A degenerate or clockwise piece adds no mass, and the divisions below never see a zero.
  if (area <= 0) return;
  cx /= area;
  cy /= area;
  // Moves the inertia from the first point to the centroid: 2/3 - 1 * (0.25 + 0.25) = 1/6 for the
  // unit square.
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

// SetTransform wakes nobody, so MoveKinematics calls this when an object jumps away from under
// others. The contact list also holds pairs whose boxes merely overlap, so a few more bodies may
// wake than were touching.
void WakeNeighbours(b2Body* b) {
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace physics_detail

void physics_world::impl::ObjectChanged(scene_object& o) {
  if (mirrored == 0) return;
  if (writingBack && writingBack->object == &o) {
    // A pose written back from a step: only what hangs below it moved.
    for (const ::transform* c : o.transform().children()) MarkTree(*c, o.transform());
    return;
  }
  MarkTree(o.transform(), o.transform());
}

void physics_world::impl::MarkTree(const ::transform& t, const ::transform& mover) {
  if (object_record* r = Find(t.object()); r && r != writingBack) {
    r->poseDirty = true;
    MarkDirty(*r);
    Anchor(*r, mover);
  }
  for (const ::transform* c : t.children()) MarkTree(*c, mover);
}

void physics_world::impl::Anchor(object_record& r, const ::transform& mover) {
  const uint64_t id = mover.object().creationIndex() + 1;
  if (r.anchorCheck != twinCheckCount) {
    r.anchorCheck = twinCheckCount;
    r.anchor = id;
    return;
  }
  if (r.anchor == id || r.anchor == 0) return;
  // Both moves left the pose relative to the deeper of the two objects as it was: the first of
  // them on the way up. Neither on the way up (a parent changed in between): nothing is kept.
  for (const ::transform* p = &r.object->transform(); p; p = p->parent()) {
    const uint64_t at = p->object().creationIndex() + 1;
    if (at == r.anchor) return;
    if (at == id) {
      r.anchor = id;
      return;
    }
  }
  r.anchor = 0;
}

void physics_world::impl::Drain() {
  // Sync touches no transform, so nothing joins the list while it is drained.
  for (size_t i = 0; i < dirty.items.size(); ++i)
    if (object_record* r = dirty.items[i]) Sync(*r);
  dirty.Clear();
}

// Removal moves the last record into the freed slot, so it takes constant time but changes the
// order: taking A out of [A, B, C] leaves [C, B]. r.simSlot is reset last because r may itself be
// the last record.
void physics_world::impl::SetSimulated(object_record& r, bool on) {
  r.simulated = on;
  if (on && r.simSlot == kNoSlot) {
    r.simSlot = simulated.size();
    simulated.push_back(&r);
  } else if (!on && r.simSlot != kNoSlot) {
    object_record* last = simulated.back();
    simulated[r.simSlot] = last;
    last->simSlot = r.simSlot;
    simulated.pop_back();
    r.simSlot = kNoSlot;
  }
}

void physics_world::impl::Sync(object_record& r) {
  const bool wantSim = WantsSimulation(r);
  bool moved = false;
  if (r.poseDirty || r.rebuild) {
    r.poseDirty = false;
    const pose p = ReadPose(*r.object);
    moved = p.position != r.position || p.angle != r.angle;
    r.position = p.position;
    r.angle = p.angle;
    r.scale = p.scale;
    r.active = p.active;
  }
  // Besides an explicit rebuild, a missing body or a switch between simulated and code-moved needs
  // a new one. DestroyBodies marks the shapes unbuilt, so the loop further down gives the new body
  // its fixtures.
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
      // Values that are not finite are left out, so Box2D's defaults stand in for them.
      if (Finite(pb.velocity)) def.linearVelocity = ToB2(pb.velocity);
      if (std::isfinite(pb.angularVelocity)) def.angularVelocity = pb.angularVelocity * kDegToRad;
      if (std::isfinite(pb.gravityScale)) def.gravityScale = pb.gravityScale;
      if (std::isfinite(pb.linearDamping)) def.linearDamping = std::max(0.0f, pb.linearDamping);
      if (std::isfinite(pb.angularDamping)) def.angularDamping = std::max(0.0f, pb.angularDamping);
      def.fixedRotation = pb.fixedRotation;
      r.main = world.CreateBody(&def);
      // PushBodies compares against these, so settings the new body already has are not pushed
      // again.
      r.applied = {pb.gravityScale, pb.linearDamping, pb.angularDamping, pb.fixedRotation};
      r.lastVelocity = pb.velocity;
      r.lastAngular = pb.angularVelocity;
      r.massDirty = true;
      r.awake = true;
    } else {
      def.type = b2_kinematicBody;
      r.main = world.CreateBody(&def);
      r.pose.Set(r.position, r.angle);
    }
    SetSimulated(r, wantSim);
    r.rebuild = false;
    // The body was created with this state, so the switching branch below is skipped and
    // BuildFixtures does the indexing.
    r.bodiesActive = r.active;
  } else if (moved) {
    if (r.simulated) {
      // Equal when the body already stands there; otherwise the game placed it, and it jumps and
      // wakes. Its pieces read the body's transform, so Reindex has to follow SetTransform.
      if (r.main->GetPosition() != r.position || r.main->GetAngle() != r.angle) {
        r.main->SetTransform(r.position, r.angle);
        r.main->SetAwake(true);
        if (r.bodiesActive) Reindex(r);
      }
    } else {
      // The twins are placed now; the kinematic main follows during the step.
      r.pose.Set(r.position, r.angle);
      if (r.bodiesActive) {
        Reindex(r);
        twinCheck.Add(r);
      }
      // MoveKinematics turns the distance still to go into a velocity, so that the main pushes
      // what it meets.
      moving.Add(r);
    }
  }
  if (r.active != r.bodiesActive) {
    // Switched back on, a kinematic main appears where the object now is rather than sweeping
    // there from where it was switched off, pushing whatever lies in between.
    if (r.active && !r.simulated) r.main->SetTransform(r.position, r.angle);
    r.main->SetEnabled(r.active);
    if (!r.simulated) r.pose.Set(r.position, r.angle);
    r.bodiesActive = r.active;
    if (r.active && !r.simulated) twinCheck.Add(r);
    // Index passes over pieces already in the tree, and Unindex also ends the twins' contacts.
    for (auto& s : r.shapes) {
      if (r.active) Index(*s);
      else Unindex(*s);
    }
  }
  for (auto& s : r.shapes)
    if (!InputsMatch(*s, r.scale)) BuildFixtures(r, *s);
  // Has to come last: rebuilding a shape changes the area sums and sets this flag.
  if (r.massDirty) ApplyMass(r);
}

// Compares the record with a fresh reading without changing anything. The tolerance grows with the
// value: about 0.0002 at 1 and 0.01 at 100.
bool physics_world::impl::Stale(object_record& r) const {
  if (r.rebuild || !r.main || WantsSimulation(r) != r.simulated) return true;
  const pose p = ReadPose(*r.object);
  // What a simulated body wrote back may read back a rounding error apart under a parent.
  auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-4f * (1 + std::fabs(a)); };
  if (!near(p.position.x, r.position.x) || !near(p.position.y, r.position.y) || !near(p.angle, r.angle) ||
      p.active != r.active || r.active != r.bodiesActive)
    return true;
  if (r.main->IsEnabled() != r.active) return true;
  // A kinematic main may lag until the step, so the twins' pose is checked instead. b2Rot brings
  // angles back wrapped (3/2 pi reads as -pi/2), so both sides go through it.
  if (r.simulated ? (r.main->GetPosition() != r.position || r.main->GetAngle() != r.angle)
                  : (r.pose.p != r.position || r.pose.q.GetAngle() != b2Rot(r.angle).GetAngle()))
    return true;
  for (auto& s : r.shapes) {
    if (!InputsMatch(*s, r.scale)) return true;
    // The scale only differs by what a write-back rounded.
    for (int i = 0; i < 2; ++i) {
      const vec2 a = i ? p.scale.y : p.scale.x, b = i ? s->scale.y : s->scale.x;
      if (!near(a.x, b.x) || !near(a.y, b.y)) return true;
    }
  }
  return false;
}

// Syncs the pending changes first, so what still differs afterwards was never marked. Such records
// are counted and repaired; poseDirty is set because Sync would not read the transform without it.
int physics_world::FullScanCheck() {
  impl& m = *impl_;
  m.SyncAll();
  int missed = 0;
  for (auto& rp : m.records) {
    if (!rp || !m.Stale(*rp)) continue;
    ++missed;
    rp->poseDirty = true;
    m.Sync(*rp);
  }
  return missed;
}

// The bound only grows while leaves exist and starts afresh once Unindex has removed the last one,
// so it can be larger than what the tree holds.
void physics_world::impl::Grow(const b2AABB& box) {
  if (boundEmpty) {
    bound = box;
    boundEmpty = false;
  } else {
    bound.Combine(box);
  }
}

namespace {
b2AABB PieceBox(const query_piece& q) {
  b2AABB box;
  q.geometry->ComputeAABB(&box, *q.pose, 0);
  return box;
}
}  // namespace

void physics_world::impl::Index(shape_record& s) {
  for (auto& q : s.queried) {
    if (q->proxy >= 0) continue;
    q->proxy = queryTree.CreateProxy(PieceBox(*q), q.get());
    q->leafMoved = true;
    q->fresh = true;
    ++queryLeaves;
    Grow(queryTree.GetFatAABB(q->proxy));
  }
}

void physics_world::impl::Unindex(shape_record& s) {
  for (auto& q : s.queried) {
    UntouchAll(*q);
    if (q->proxy < 0) continue;
    if (batchRemoval) treeStale = true;  // the leaf stays until the tree is made anew
    else queryTree.DestroyProxy(q->proxy);
    q->proxy = -1;
    if (--queryLeaves == 0) boundEmpty = true;
  }
}

void physics_world::impl::RemovingObjects(size_t count) {
  batchRemoval = queryLeaves > 0 && count * 2 >= static_cast<size_t>(queryLeaves);
}

void physics_world::impl::RemovedObjects() {
  batchRemoval = false;
  if (treeStale) RebuildTree();
}

void physics_world::impl::RebuildTree() {
  treeStale = false;
  queryTree.~b2DynamicTree();
  new (&queryTree) b2DynamicTree();
  for (auto& r : records) {
    if (!r) continue;
    for (auto& s : r->shapes)
      for (auto& q : s->queried) {
        if (q->proxy < 0) continue;
        q->proxy = queryTree.CreateProxy(PieceBox(*q), q.get());
        q->leafMoved = true;  // its neighbours' leaves changed too
      }
  }
}

void physics_world::impl::Reindex(object_record& r) {
  for (auto& s : r.shapes)
    for (auto& q : s->queried) {
      if (q->proxy < 0) continue;
      // MoveProxy returns false while the piece stays inside its fattened box; leaf and bound then
      // still cover it.
      if (queryTree.MoveProxy(q->proxy, PieceBox(*q), b2Vec2_zero)) {
        Grow(queryTree.GetFatAABB(q->proxy));
        q->leafMoved = true;
      }
    }
}

void physics_world::impl::DestroyBodies(object_record& r) {
  for (auto& s : r.shapes) Unindex(*s);
  // Box2D wakes whatever rested on a body whose touching contacts it destroys.
  if (r.main) world.DestroyBody(r.main);  // ends its contacts through EndContact while the records exist
  r.main = nullptr;
  twinCheck.Drop(r);
  // The fixtures went with the body, so their pointers are only forgotten, not destroyed again.
  for (auto& s : r.shapes) {
    s->fixtures.clear();
    s->queried.clear();
    s->built = false;
  }
}

void physics_world::impl::DestroyFixtures(shape_record& s) {
  Unindex(s);
  // Goes before the fixtures, since a simulated piece's geometry points into its fixture's own
  // shape.
  s.queried.clear();
  for (b2Fixture* f : s.fixtures) f->GetBody()->DestroyFixture(f);
  // Box2D recomputes the mass from the densities when a fixture goes, and those are 0 here, so it
  // has to be set again.
  if (!s.fixtures.empty() && s.owner->simulated) s.owner->massDirty = true;
  s.fixtures.clear();
  s.built = false;
}

void physics_world::impl::BuildFixtures(object_record& r, shape_record& s) {
  DestroyFixtures(s);
  const physics_shape& sh = *s.shape;
  // The snapshot is taken even for a disabled shape, which then counts as built with no fixtures
  // and no area instead of being rebuilt at each sync.
  s.built = true;
  s.on = sh.enabled();
  s.trigger = sh.trigger();
  s.scale = r.scale;
  s.offset = sh.offset();
  s.area = s.cx = s.cy = s.inertia = 0;
  if (sh.shapeKind() == physics_shape::kind::box) {
    s.size = static_cast<const box_shape&>(sh).size();
  } else {
    s.points = static_cast<const polygon_shape&>(sh).points();
  }
  if (r.simulated) r.massDirty = true;
  if (!s.on || !r.main) return;

  std::vector<vec2> outline = Outline(s);
  // The offset is already in the outline and scales with it: a box 2 wide at offset 1 spans 0 to
  // 2, and at scale 2 it spans 0 to 4.
  for (vec2& p : outline) p = s.scale(p);
  for (const auto& piece : shape_outline::ConvexPieces(outline)) {
    // Relies on ConvexPieces giving no piece more than b2_maxPolygonVertices points.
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
    auto q = std::make_unique<query_piece>();
    q->shape = &s;
    if (r.simulated) {
      // Box2D lets two fixtures meet only if each one's mask holds the other's category. Simulated
      // ones meet both kinds, while solid ones meet only simulated ones; CheckTwins finds overlaps
      // between two solid ones.
      fd.filter.categoryBits = kSimulated;
      fd.filter.maskBits = kSimulated | kSolid;
      s.fixtures.push_back(r.main->CreateFixture(&fd));
      q->geometry = s.fixtures.back()->GetShape();
      q->pose = &r.main->GetTransform();
    } else {
      fd.filter.categoryBits = kSolid;
      fd.filter.maskBits = kSimulated;
      s.fixtures.push_back(r.main->CreateFixture(&fd));
      q->own = poly;
      // Points into the piece itself, so a piece must keep its address; the unique_ptr sees to
      // that when the vector grows.
      q->geometry = &q->own;
      q->pose = &r.pose;
      q->twin = true;
    }
    s.queried.push_back(std::move(q));
  }
  s.pieces = s.queried.size() > 1;
  if (r.bodiesActive) {
    Index(s);
    if (!r.simulated) twinCheck.Add(r);
  }
  r.main->SetAwake(true);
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
    for (auto& s : r.shapes) ic += s->inertia + s->area * ((s->cx - cx) * (s->cx - cx) + (s->cy - cy) * (s->cy - cy));
    ic *= m / area;
    md.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    md.I = static_cast<float>(ic + m * (cx * cx + cy * cy));
    // Box2D takes the central inertia back out in single precision and asserts it stays positive;
    // a piece far from its origin can lose it, and then the body simply does not turn.
    if (!(md.I - md.mass * b2Dot(md.center, md.center) > 1e-6f * md.I)) md.I = 0;
  }
  r.main->SetMassData(&md);
}
