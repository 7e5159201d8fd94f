#pragma once
// Box2D lives behind this header; only platform/physics includes it.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object_ref.hpp"
#include "platform/physics/physics_world.hpp"

class transform;

// How objects meet in Box2D, which only forms contacts when one of the two bodies is dynamic:
//
// - An object with a simulated physics_body has one dynamic body ("main"), its fixtures solid
//   unless the shape is a trigger.
// - Every other object with shapes (crates, borders, the hero, thugs, stars, fireballs: moved by
//   code) has two bodies. A kinematic "main" carries solid fixtures that meet only simulated
//   bodies; before each step it gets the velocity its transform moved at since the last step (and
//   lands where the transform now is after it), so a body resting on it is carried. A dynamic "twin" with gravity 0 carries sensor copies that
//   meet only other twins; it is placed at the transform before each step and query, so two
//   code-moved objects (a star and a crate) report their contact without pushing each other.
//
// Queries look at the twins and the simulated bodies, never at the kinematic copies.
namespace physics_detail {

enum category : uint16 {
  kSimulated = 0x0001,
  kSolid = 0x0002,  // kinematic copies: never queried
  kTwin = 0x0004,
};

struct object_record;

// Where the object's own x and y axes go, in its body's frame (the body turns by the world
// rotation). The scale on the diagonal, unless a mirrored or stretched parent above a turned child
// mirrors or shears the shape the way the picture is drawn.
struct basis {
  vec2 x{1, 0}, y{0, 1};
  bool operator==(const basis&) const = default;
  vec2 operator()(vec2 p) const { return x * p.x + y * p.y; }
};

struct shape_record {
  physics_shape* shape = nullptr;
  object_record* owner = nullptr;
  uint64_t order = 0;  // registration order, for ties
  std::vector<b2Fixture*> fixtures;
  // What the fixtures were built from.
  bool built = false;
  bool on = false;
  bool trigger = false;
  basis scale{};
  vec2 offset{};
  vec2 size{};
  std::vector<float> points;
  rect spriteOutline{};
  // Mass properties of the built pieces at density 1 (Box2D's own sums assert on thin or far
  // pieces, so the body's mass is worked out here): area, centroid, inertia about the centroid.
  double area = 0;
  double cx = 0, cy = 0;
  double inertia = 0;
};

// One level of the transform chain as last seen.
struct chain_link {
  const transform* t = nullptr;
  float x = 0, y = 0, rotation = 0, sx = 0, sy = 0;
  bool active = false;
  bool operator==(const chain_link&) const = default;
};

struct object_record {
  scene_object* object = nullptr;
  uint32_t id = 0;
  physics_body* body = nullptr;
  std::vector<std::unique_ptr<shape_record>> shapes;
  b2Body* main = nullptr;
  b2Body* twin = nullptr;
  bool simulated = false;
  bool rebuild = true;
  bool massDirty = false;
  bool active = false;         // as last seen
  bool bodiesActive = false;   // as applied to the bodies
  std::vector<chain_link> chain;
  // World pose and scale as last seen (radians).
  b2Vec2 position{0, 0};
  float angle = 0;
  basis scale{};
  // Kinematic main: where the current step takes it.
  bool kinematicMoving = false;
  float kinematicAngle = 0;
  // Simulated: what was last exchanged with the physics_body.
  vec2 lastVelocity{};
  float lastAngular = 0;
  float appliedMass = 0;
  size_t watchIndex = 0;
};

// A compact copy of what a record's sync depends on, kept in one contiguous array so that the
// check made before every query touches little memory: the object's own transform, its parent's,
// its body's switches and, when it has a single box, that box. Anything else (deeper chains,
// polygons, several shapes) falls back to the record's full comparison.
struct watch {
  object_record* record = nullptr;
  const physics_shape* box = nullptr;  // the only shape, when it is a box
  const physics_body* body = nullptr;
  chain_link self, parent;  // parent.t is null for a root
  const transform* beyond = nullptr;  // the grandparent as last seen
  vec2 offset{}, size{};
  bool on = false, trigger = false, simulated = false;
};

inline shape_record* ShapeOf(b2Fixture* f) {
  return reinterpret_cast<shape_record*>(f->GetUserData().pointer);
}
inline bool Queried(const b2Fixture* f) { return (f->GetFilterData().categoryBits & kSolid) == 0; }

}  // namespace physics_detail

struct physics_world::impl : b2ContactListener {
  impl();
  ~impl() override;

  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<physics_detail::object_record>> records;  // registration order
  std::unordered_map<const scene_object*, physics_detail::object_record*> byObject;
  std::vector<physics_detail::watch> watches;  // one per record, same order
  bool watchesDirty = true;                     // records came or went
  uint32_t nextId = 1;
  uint64_t nextShapeOrder = 1;
  double accumulator = 0;
  double sinceStep = 0;  // game time since Box2D last stepped (frames shorter than a step add up)
  // Touching fixture pairs per object pair, and the pairs that began since the last delivery.
  std::unordered_map<uint64_t, int> touching;
  std::vector<std::pair<object_ref, object_ref>> begun;

  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;

  physics_detail::object_record& RecordFor(scene_object& o);
  void DropIfEmpty(physics_detail::object_record& r);

  // Brings every Box2D body up to date with its object (physics_sync.cpp).
  void SyncAll();
  void Sync(physics_detail::object_record& r);
  static bool Unchanged(const physics_detail::watch& w);
  static void Refresh(physics_detail::watch& w);
  void DestroyBodies(physics_detail::object_record& r);
  void DestroyFixtures(physics_detail::shape_record& s);
  void BuildFixtures(physics_detail::object_record& r, physics_detail::shape_record& s);
  void ApplyMass(physics_detail::object_record& r);

  // Step phases (physics_world.cpp).
  void PushBodies();
  // Returns the longest travel a kinematic main makes in one step.
  float MoveKinematics(int substeps, double elapsed);
  // How many parts each step is cut into so that nothing travels beyond Box2D's cap in one.
  int Split(float kinematicTravel) const;
  void SettleKinematics();
  void PullBodies();

  // Queries (physics_queries.cpp).
  struct raw_hit {
    physics_detail::shape_record* shape;
    float distance;
    b2Vec2 point, normal;
    bool inside;
  };
  void CollectContaining(b2Vec2 p, std::vector<raw_hit>& out, b2Vec2 rayDirection);
  float Reach(b2Vec2 from);
};

namespace physics_detail {
void CaptureChain(object_record& r);
bool ChainMatches(const object_record& r);
void WakeNeighbours(b2Body* b);
}  // namespace physics_detail
