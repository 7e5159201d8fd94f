#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/physics_impl.hpp"

using namespace physics_detail;

namespace {
uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}
bool Finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 ToB2(vec2 v) { return {v.x, v.y}; }
}  // namespace

physics_world::impl::impl() {
  world.SetContactListener(this);
  world.SetAutoClearForces(false);  // forces last one whole step, however it is cut (Step)
}

physics_world::impl::~impl() {
  // Components still attached would call back into a dead world when they detach later.
  for (auto& r : records) {
    if (!r) continue;
    if (r->body) r->body->world_ = nullptr;
    for (auto& s : r->shapes) s->shape->world_ = nullptr;
  }
  // A scene that outlives the world (it goes first in the engine) must not call it.
  if (listening) listening->SetChangeListener(nullptr);
  world.SetContactListener(nullptr);
}

namespace physics_detail {
extern const bool kBox2DTimersIdle;
}  // namespace physics_detail

physics_world::physics_world() : impl_(std::make_unique<impl>()) {
  // Keeps the idle profile timers linked in (physics_timers.cpp).
  static volatile bool timersIdle = physics_detail::kBox2DTimersIdle;
  (void)timersIdle;
}
physics_world::~physics_world() = default;

object_record& physics_world::impl::RecordFor(scene_object& o) {
  if (object_record* known = Find(o)) return *known;
  // The world hears of pose changes from the scene of the objects it mirrors.
  if (listening != &o.owner()) {
    o.owner().SetChangeListener(this);
    listening = &o.owner();
  }
  auto r = std::make_unique<object_record>();
  r->object = &o;
  r->id = nextId++;
  r->creation = o.creationIndex();
  r->slot = records.size();
  object_record& ref = *r;
  records.push_back(std::move(r));
  if (bySlot.size() <= o.handleSlot()) bySlot.resize(o.handleSlot() + 1, nullptr);
  bySlot[o.handleSlot()] = &ref;
  ++mirrored;
  MarkDirty(ref);
  return ref;
}

void physics_world::impl::DropIfEmpty(object_record& r) {
  if (r.body || !r.shapes.empty()) return;
  DestroyBodies(r);
  bySlot[r.object->handleSlot()] = nullptr;
  --mirrored;
  dirty.Drop(r);
  moving.Drop(r);
  twinCheck.Drop(r);
  SetSimulated(r, false);
  if (writingBack == &r) writingBack = nullptr;
  if (mirrored == 0 && listening) {
    // Nothing left to mirror: the scene may go without telling us (nor that its batch is over).
    batchRemoval = false;
    if (treeStale) RebuildTree();
    listening->SetChangeListener(nullptr);
    listening = nullptr;
  }
  // A hole, closed up once there are many: removing many objects stays linear.
  const size_t slot = r.slot;
  records[slot].reset();
  if (++recordHoles > 32 && recordHoles * 2 > records.size()) {
    std::erase(records, nullptr);
    for (size_t i = 0; i < records.size(); ++i) records[i]->slot = i;
    recordHoles = 0;
  }
}

void physics_world::Add(physics_shape& s) {
  object_record& r = impl_->RecordFor(s.object());
  auto rec = std::make_unique<shape_record>();
  rec->shape = &s;
  rec->object = &s.object();
  rec->creation = r.creation;
  rec->owner = &r;
  rec->order = impl_->nextShapeOrder++;
  r.shapes.push_back(std::move(rec));
  impl_->MarkDirty(r);
}

void physics_world::Remove(physics_shape& s) {
  object_record* found = impl_->Find(s.object());
  if (!found) return;
  object_record& r = *found;
  auto pos = std::find_if(r.shapes.begin(), r.shapes.end(), [&](auto& p) { return p->shape == &s; });
  if (pos == r.shapes.end()) return;
  if (!r.body && r.shapes.size() == 1) {
    // The last shape of a code-moved object (most removals): its body goes with its fixtures
    // at once, while the shape's record still answers for the contacts that end.
    impl_->DestroyBodies(r);
    r.shapes.clear();
    impl_->DropIfEmpty(r);
    return;
  }
  impl_->DestroyFixtures(**pos);
  r.shapes.erase(pos);
  r.massDirty = r.simulated;
  impl_->MarkDirty(r);
  impl_->DropIfEmpty(r);
}

void physics_world::Add(physics_body& b) {
  object_record& r = impl_->RecordFor(b.object());
  if (r.body) return;  // a second body on one object is ignored, as the first one rules
  r.body = &b;
  r.rebuild = true;
  impl_->MarkDirty(r);
}

void physics_world::Remove(physics_body& b) {
  object_record* found = impl_->Find(b.object());
  if (!found || found->body != &b) return;
  object_record& r = *found;
  r.body = nullptr;
  r.rebuild = true;
  impl_->MarkDirty(r);
  impl_->DropIfEmpty(r);
}

void physics_world::Changed(physics_shape& s) {
  if (object_record* r = impl_->Find(s.object())) impl_->MarkDirty(*r);
}

void physics_world::Changed(physics_body& b) {
  if (object_record* r = impl_->Find(b.object()); r && r->body == &b) impl_->MarkDirty(*r);
}

int physics_world::BodyCount() const { return impl_->world.GetBodyCount(); }

// Contacts: counted per object pair (Box2D's and the twins' together), so an object made of
// several pieces begins once.

void physics_world::impl::Began(object_record* a, object_record* b) {
  if (a == b) return;
  if (++touching[PairKey(a->id, b->id)] != 1) return;
  if (b->creation < a->creation) std::swap(a, b);
  begun.emplace_back(a->object, b->object);
}

void physics_world::impl::Ended(object_record* a, object_record* b) {
  if (a == b) return;
  auto it = touching.find(PairKey(a->id, b->id));
  if (it != touching.end() && --it->second <= 0) touching.erase(it);
}

void physics_world::impl::BeginContact(b2Contact* c) {
  Began(ShapeOf(c->GetFixtureA())->owner, ShapeOf(c->GetFixtureB())->owner);
}

void physics_world::impl::EndContact(b2Contact* c) {
  Ended(ShapeOf(c->GetFixtureA())->owner, ShapeOf(c->GetFixtureB())->owner);
}

void physics_world::DeliverContacts() {
  std::vector<std::pair<object_ref, object_ref>> pairs;
  pairs.swap(impl_->begun);
  auto deliver = [](const object_ref& self, const object_ref& other) {
    scene_object* s = self.get();
    if (!s || !other || !s->activeInTree()) return;
    for (behaviour* b : s->FindBehaviours<behaviour>()) {
      if (!self || !other) return;
      if (b->enabledInTree()) b->OnContact(*other);
    }
  };
  for (auto& [a, b] : pairs) {
    deliver(a, b);
    deliver(b, a);
  }
}

// Stepping.

void physics_world::Step(double deltaTime) {
  if (!(deltaTime > 0)) return;
  impl& m = *impl_;
  m.accumulator += deltaTime;
  m.sinceStep += deltaTime;
  int substeps = 0;
  // The tolerance keeps a frame of exactly one step from coming up a rounding error short.
  while (m.accumulator >= kStep - 1e-9 && substeps < kMaxSubsteps) {
    m.accumulator -= kStep;
    ++substeps;
  }
  if (m.accumulator >= kStep || m.accumulator < 0) m.accumulator = 0;
  if (substeps == 0) return;
  const double elapsed = m.sinceStep;
  m.sinceStep = 0;

  m.SyncAll();
  m.CheckTwins();
  m.world.SetGravity(Finite(gravity) ? ToB2(gravity) : b2Vec2(0, 0));
  const bool forces = m.PushBodies();
  const int parts = m.Split(m.MoveKinematics(substeps, elapsed));
  for (int i = 0; i < substeps; ++i) {
    for (int j = 0; j < parts; ++j) m.world.Step(static_cast<float>(kStep / parts), 8, 3);
    // Forces last one step however it is cut; with none applied there is nothing to clear.
    if (i == 0 && forces) m.world.ClearForces();
  }
  m.SettleKinematics();
  m.PullBodies();
}

bool physics_world::impl::PushBodies() {
  bool forces = false;
  for (object_record* rp : simulated) {
    object_record& r = *rp;
    if (!r.simulated || !r.main || !r.body || !r.bodiesActive) continue;
    physics_body& pb = *r.body;
    b2Body* b = r.main;
    // Only what the game changed goes in: setting a velocity wakes a sleeping body. What was
    // applied is kept in the record, so that a body at rest costs a few comparisons.
    if (pb.velocity != r.lastVelocity && Finite(pb.velocity)) b->SetLinearVelocity(ToB2(pb.velocity));
    if (pb.angularVelocity != r.lastAngular && std::isfinite(pb.angularVelocity))
      b->SetAngularVelocity(pb.angularVelocity * kDegToRad);
    body_settings& a = r.applied;
    if (pb.gravityScale != a.gravityScale || pb.linearDamping != a.linearDamping ||
        pb.angularDamping != a.angularDamping || pb.fixedRotation != a.fixedRotation) {
      if (std::isfinite(pb.gravityScale) && pb.gravityScale != b->GetGravityScale()) {
        b->SetGravityScale(pb.gravityScale);
        b->SetAwake(true);
      }
      if (std::isfinite(pb.linearDamping)) b->SetLinearDamping(std::max(0.0f, pb.linearDamping));
      if (std::isfinite(pb.angularDamping)) b->SetAngularDamping(std::max(0.0f, pb.angularDamping));
      if (pb.fixedRotation != b->IsFixedRotation()) {
        b->SetFixedRotation(pb.fixedRotation);  // resets the mass
        r.massDirty = true;
      }
      a = {pb.gravityScale, pb.linearDamping, pb.angularDamping, pb.fixedRotation};
    }
    if (pb.mass != r.appliedMass) r.massDirty = true;
    if (r.massDirty) ApplyMass(r);
    if (pb.pendingForce_ != vec2{} || pb.pendingTorque_ != 0) {
      if (Finite(pb.pendingForce_) && pb.pendingForce_ != vec2{}) b->ApplyForceToCenter(ToB2(pb.pendingForce_), true);
      if (std::isfinite(pb.pendingTorque_) && pb.pendingTorque_ != 0) b->ApplyTorque(pb.pendingTorque_, true);
      pb.pendingForce_ = {};
      pb.pendingTorque_ = 0;
      forces = true;
    }
  }
  return forces;
}

// Box2D caps travel at b2_maxTranslation a step (120 units/s at 60 steps/s) and cuts the velocity
// of whatever goes faster. The freight train's road runs just below that, and a display faster than
// 60 frames a second steps the world unevenly (two or three frames to a step), so a step may have
// to carry more: such steps are cut into parts, up to this many.
constexpr int kMaxParts = 8;
constexpr float kPartTravel = 0.9f * b2_maxTranslation;
constexpr float kPartTurn = 0.9f * b2_maxRotation;
// A code-moved object that went more than this many times Box2D's cap in the time it had was
// placed, not moved (a road wrapping round, the hero snapped onto a ledge): it jumps, pushing nothing.
constexpr float kTeleport = 1.5f;

int physics_world::impl::Split(float kinematicTravel) const {
  float travel = kinematicTravel / kPartTravel;
  for (const object_record* rp : simulated) {
    const object_record& r = *rp;
    if (!r.simulated || !r.main || !r.bodiesActive || !r.main->IsAwake()) continue;
    travel = std::max(travel, r.main->GetLinearVelocity().Length() * static_cast<float>(kStep) / kPartTravel);
    travel = std::max(travel, std::fabs(r.main->GetAngularVelocity()) * static_cast<float>(kStep) / kPartTurn);
  }
  if (!(travel > 1)) return 1;
  return travel >= kMaxParts ? kMaxParts : static_cast<int>(std::ceil(travel));
}

float physics_world::impl::MoveKinematics(int substeps, double elapsed) {
  // The motion was made over the game time since the last step, which differs from the steps
  // about to be taken when frames and steps do not line up (two or three frames of a 144 Hz display
  // to a step). Its velocity is the one that motion had, so that what rests on it is carried at the
  // object's true speed, not at one that jumps from step to step; SettleKinematics lands it.
  const float over = static_cast<float>((elapsed > 0 ? elapsed : substeps * kStep) / kStep);  // in steps
  const float span = over * static_cast<float>(kStep);
  float longest = 0;
  // Only what moved since the last step: a kinematic main at rest stays where it is.
  for (object_record* rp : moving.items) {
    if (!rp) continue;
    object_record& r = *rp;
    if (r.simulated || !r.main || !r.bodiesActive) continue;
    b2Body* k = r.main;
    b2Vec2 d = r.position - k->GetPosition();
    float turn = std::remainder(r.angle - k->GetAngle(), 2 * b2_pi);
    r.kinematicAngle = k->GetAngle() + turn;
    if (d.x == 0 && d.y == 0 && turn == 0) continue;
    if (d.Length() > kTeleport * b2_maxTranslation * over || std::fabs(turn) > kTeleport * b2_maxRotation * over) {
      k->SetTransform(r.position, r.kinematicAngle);
      k->SetLinearVelocity(b2Vec2(0, 0));
      k->SetAngularVelocity(0);
      k->SetAwake(true);
      WakeNeighbours(k);
      continue;
    }
    k->SetLinearVelocity((1.0f / span) * d);
    k->SetAngularVelocity(turn / span);
    r.kinematicMoving = true;
    const float perStep = 1.0f / over;
    longest = std::max({longest, d.Length() * perStep, std::fabs(turn) * perStep * kPartTravel / kPartTurn});
  }
  return longest;
}

void physics_world::impl::SettleKinematics() {
  for (object_record* rp : moving.items) {
    if (!rp || !rp->kinematicMoving) continue;
    object_record& r = *rp;
    r.kinematicMoving = false;
    // Land exactly where the transform says (the integration is only nearly there).
    r.main->SetTransform(r.position, r.kinematicAngle);
    r.main->SetLinearVelocity(b2Vec2(0, 0));
    r.main->SetAngularVelocity(0);
  }
  moving.Clear();
}

void physics_world::impl::PullBodies() {
  for (object_record* rp : simulated) {
    object_record& r = *rp;
    if (!r.simulated || !r.main || !r.body || !r.bodiesActive) continue;
    b2Body* b = r.main;
    // A sleeping body has not moved; the step it fell asleep in still writes its zero velocity.
    const bool awake = b->IsAwake();
    if (!awake && !r.awake) continue;
    r.awake = awake;
    physics_body& pb = *r.body;
    b2Vec2 v = b->GetLinearVelocity();
    pb.velocity = r.lastVelocity = {v.x, v.y};
    pb.angularVelocity = r.lastAngular = b->GetAngularVelocity() * kRadToDeg;
    ::transform& t = r.object->transform();
    b2Vec2 p = b->GetPosition();
    writingBack = &r;  // what we write is not a move by the game (its children do move)
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetRotation(b->GetAngle() * kRadToDeg);
    writingBack = nullptr;
    r.position = p;
    r.angle = b->GetAngle();
    Reindex(r);
  }
}
