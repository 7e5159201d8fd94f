#pragma once
// Box2D lives behind this header; only platform/physics includes it.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/block_pool.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"

class transform;

// How objects meet, given that Box2D only forms contacts when one of the two bodies is dynamic:
//
// - An object with a simulated physics_body has one dynamic body ("main"), its fixtures solid
//   unless the shape is a trigger.
// - Every other object with shapes (crates, borders, the hero, thugs, stars, fireballs: moved by
//   code) has a kinematic "main" whose solid fixtures meet only simulated bodies; before each
//   step it gets the velocity its transform moved at since the last step (and lands where the
//   transform now is after it), so a body resting on it is carried. Its "twin" pieces, copies
//   of the shape placed at the transform as soon as a change is synced, are kept by the world
//   itself, not by Box2D: before each step the twins of what moved are tested for overlap with
//   other twins, so two code-moved objects (a star and a crate) report their contact without
//   pushing each other, and an object at rest costs Box2D nothing.
//   Two twins that moved only along with one
//   object above them (a load on a swaying trailer) still overlap as they did: they are not tested.
//
// Queries look at the twins and the simulated bodies' fixtures, never at the kinematic copies:
// those pieces (and only those) are kept in a tree of their own, so a ray walks as many shapes
// as there are, not twice as many.
//
// Keeping up with the game: the world listens to the scene (pose, parent and active changes of an
// object mark its record and those of its descendants) and to the shapes' and bodies' setters.
// Marked records wait on a dirty list that the next step or query drains; nothing is compared
// while nothing changed.
namespace physics_detail {

enum category : uint16 {
  kSimulated = 0x0001,
  kSolid = 0x0002,  // kinematic copies: never queried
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

struct shape_record;

// A convex piece that queries see: a simulated body's fixture, or a twin (a copy of a code-moved
// shape at its object's pose). Its leaf in the query tree is -1 while it is switched off.
struct query_piece {
  ZANTELO_POOLED
  shape_record* shape = nullptr;
  const b2Shape* geometry = nullptr;
  const b2Transform* pose = nullptr;
  b2PolygonShape own;  // a twin's geometry
  bool twin = false;
  int proxy = -1;
  std::vector<query_piece*> touching;  // twins it overlaps, sorted by address
  // No other twin's leaf overlapped its leaf at the last check, and the leaf has not changed
  // since (whoever changes a leaf checks it against its neighbours): nothing to test.
  bool lonely = false;
  bool leafMoved = true;
  // Put in the tree since the last check: its overlaps are not known yet.
  bool fresh = true;
};

struct shape_record {
  ZANTELO_POOLED
  // What a query reports, together at the front: one cache line per hit.
  physics_shape* shape = nullptr;
  scene_object* object = nullptr;
  uint64_t creation = 0;  // the object's creation index, then
  uint64_t order = 0;     // registration order, for ties
  uint64_t seenBy = 0;    // the last query that reported it (one hit per shape)
  bool pieces = false;    // built of several fixtures: a ray may meet it more than once
  object_record* owner = nullptr;
  std::vector<b2Fixture*> fixtures;
  std::vector<std::unique_ptr<query_piece>> queried;
  // What the fixtures were built from.
  bool built = false;
  bool on = false;
  bool trigger = false;
  basis scale{};
  vec2 offset{};
  vec2 size{};
  std::vector<float> points;
  // Mass properties of the built pieces at density 1 (Box2D's own sums assert on thin or far
  // pieces, so the body's mass is worked out here): area, centroid, inertia about the centroid.
  double area = 0;
  double cx = 0, cy = 0;
  double inertia = 0;
};

constexpr size_t kNoSlot = static_cast<size_t>(-1);

// A simulated body's settings as last handed to Box2D.
struct body_settings {
  float gravityScale = 1, linearDamping = 0, angularDamping = 0;
  bool fixedRotation = false;
};

struct object_record {
  ZANTELO_POOLED
  scene_object* object = nullptr;
  uint32_t id = 0;
  uint64_t creation = 0;  // the object's creation index (ties in queries)
  physics_body* body = nullptr;
  std::vector<std::unique_ptr<shape_record>> shapes;
  b2Body* main = nullptr;
  b2Transform pose;  // where the twins are
  bool simulated = false;
  bool rebuild = true;
  bool massDirty = false;
  bool poseDirty = true;      // the pose or active flag may have changed since it was read
  bool active = false;        // as last read
  bool bodiesActive = false;  // as applied to the bodies
  bool awake = true;          // simulated: awake at the last write-back
  // Slots in the world's lists (kNoSlot when not on it).
  size_t slot = kNoSlot;        // records
  size_t dirtySlot = kNoSlot;   // dirty
  size_t movingSlot = kNoSlot;  // moving
  size_t simSlot = kNoSlot;     // simulated
  size_t twinSlot = kNoSlot;    // twinCheck
  // Since the last twin check, every move of this object came from this object (creation index
  // + 1, 0 for none) or from an ancestor above it, so its pose relative to that object has not
  // changed: two twins riding the same object still overlap as they did (a load on a swaying
  // trailer). Valid while anchorCheck is the world's current check.
  uint64_t anchor = 0;
  uint64_t anchorCheck = 0;
  // World pose and scale as last read (radians).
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
  body_settings applied;
};

inline shape_record* ShapeOf(b2Fixture* f) { return reinterpret_cast<shape_record*>(f->GetUserData().pointer); }

// A list of records with a slot each, so that taking one off costs nothing; holes are skipped
// and closed up when the list is emptied.
struct record_list {
  std::vector<object_record*> items;
  size_t object_record::*slot;
  explicit record_list(size_t object_record::*s) : slot(s) {}
  bool Has(const object_record& r) const { return r.*slot != kNoSlot; }
  void Add(object_record& r) {
    if (Has(r)) return;
    r.*slot = items.size();
    items.push_back(&r);
  }
  void Drop(object_record& r) {
    if (!Has(r)) return;
    items[r.*slot] = nullptr;
    r.*slot = kNoSlot;
  }
  // Takes every record off (the holes go with them).
  void Clear() {
    for (object_record* r : items)
      if (r) r->*slot = kNoSlot;
    items.clear();
  }
};

}  // namespace physics_detail

struct physics_world::impl : b2ContactListener, scene::change_listener {
  impl();
  ~impl() override;

  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<physics_detail::object_record>> records;  // registration order, holes null
  size_t recordHoles = 0;
  // Records by their object's handle slot: no hashing and no node per object.
  std::vector<physics_detail::object_record*> bySlot;
  size_t mirrored = 0;
  physics_detail::object_record* Find(const scene_object& o) const {
    const uint32_t s = o.handleSlot();
    return s < bySlot.size() ? bySlot[s] : nullptr;
  }
  physics_detail::record_list dirty{&physics_detail::object_record::dirtySlot};
  physics_detail::record_list moving{&physics_detail::object_record::movingSlot};   // kinematic mains to move
  physics_detail::record_list twinCheck{&physics_detail::object_record::twinSlot};  // twins to test for overlap
  // Simulated records: the only ones a step pushes to and pulls from. Order does not matter.
  std::vector<physics_detail::object_record*> simulated;
  ::scene* listening = nullptr;
  physics_detail::object_record* writingBack = nullptr;  // its own pose changes are ours
  uint32_t nextId = 1;
  uint64_t nextShapeOrder = 1;
  double accumulator = 0;
  double sinceStep = 0;  // game time since Box2D last stepped (frames shorter than a step add up)
  // Touching fixture pairs per object pair, and the pairs that began since the last delivery.
  std::unordered_map<uint64_t, int> touching;
  std::vector<std::pair<object_ref, object_ref>> begun;

  // The queried fixtures, and a box around everything they ever covered (long rays are cut to it).
  b2DynamicTree queryTree;
  int queryLeaves = 0;
  b2AABB bound{};
  bool boundEmpty = true;

  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;
  void ObjectChanged(scene_object& o) override;
  void RemovingObjects(size_t count) override;
  void RemovedObjects() override;
  // While a batch as large as the query tree goes, leaves are not taken out one by one: the tree
  // is made anew from what is left once the batch is over, or before anything reads it.
  bool batchRemoval = false;
  bool treeStale = false;
  void RebuildTree();

  physics_detail::object_record& RecordFor(scene_object& o);
  void DropIfEmpty(physics_detail::object_record& r);
  void MarkDirty(physics_detail::object_record& r) { dirty.Add(r); }
  void MarkTree(const ::transform& t, const ::transform& mover);
  void Anchor(physics_detail::object_record& r, const ::transform& mover);
  uint64_t twinCheckCount = 1;  // the checks so far: anchors older than the current one are void

  // Brings the marked Box2D bodies up to date with their objects (physics_sync.cpp).
  void SyncAll() {
    if (treeStale) RebuildTree();
    if (!dirty.items.empty()) Drain();
  }
  void Drain();
  void Sync(physics_detail::object_record& r);
  // Whether a sync of the record from scratch would change anything.
  bool Stale(physics_detail::object_record& r) const;
  void SetSimulated(physics_detail::object_record& r, bool on);
  void DestroyBodies(physics_detail::object_record& r);
  void DestroyFixtures(physics_detail::shape_record& s);
  void BuildFixtures(physics_detail::object_record& r, physics_detail::shape_record& s);
  void ApplyMass(physics_detail::object_record& r);

  // The query tree (physics_sync.cpp).
  void Index(physics_detail::shape_record& s);
  void Unindex(physics_detail::shape_record& s);
  void Reindex(physics_detail::object_record& r);
  void Grow(const b2AABB& box);

  // Twin contacts (physics_twins.cpp): begins and ends of overlaps between twins, counted with
  // Box2D's own contacts per object pair.
  void CheckTwins();
  void Touch(physics_detail::query_piece& a, physics_detail::query_piece& b);
  void Untouch(physics_detail::query_piece& a, physics_detail::query_piece& b);
  void UntouchAll(physics_detail::query_piece& p);
  bool warnedCrowdedTwins = false;  // said once that a pile of twins went past the contact limit
  void Began(physics_detail::object_record* a, physics_detail::object_record* b);
  void Ended(physics_detail::object_record* a, physics_detail::object_record* b);

  // Step phases (physics_world.cpp).
  // Returns whether any force or torque went in.
  bool PushBodies();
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
  std::vector<raw_hit> scratch;  // reused by every query
  std::vector<uint64_t> sortKeys;
  uint64_t queryCount = 0;
  // Appends the queried fixtures that contain p.
  void CollectContaining(b2Vec2 p, b2Vec2 rayDirection);
};

namespace physics_detail {
void WakeNeighbours(b2Body* b);
}  // namespace physics_detail
