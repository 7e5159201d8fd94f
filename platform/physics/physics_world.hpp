#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/physics_components.hpp"

class scene_object;
class component;

struct raycast_hit {
  scene_object* object = nullptr;
  component* shape = nullptr;  // the box_shape or polygon_shape that was hit
  vec2 point{};
  vec2 normal{};
  float distance = 0;
};

// The 2D physics world (Box2D underneath). Shapes and bodies register themselves as they attach;
// the world listens to the scene's changes (pose, parent, active flag) and to its shapes' and
// bodies' setters, keeps the objects concerned on a dirty list, and brings their Box2D
// counterparts up to date before the next step or query. So queries see the world as the game has
// just left it, a moved object costs once rather than once per query, and nothing is ever created
// inside a Box2D callback.
// A borrowed test of a hit, for first-hit queries: no copy of the callable, no allocation.
class hit_filter {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, hit_filter>>>
  hit_filter(F&& f)  // NOLINT: made implicitly from any callable
      : callable_(const_cast<void*>(static_cast<const void*>(&f))), call_([](void* c, const raycast_hit& h) {
          return static_cast<bool>((*static_cast<std::remove_reference_t<F>*>(c))(h));
        }) {}
  bool operator()(const raycast_hit& h) const { return call_(callable_, h); }

 private:
  void* callable_;
  bool (*call_)(void*, const raycast_hit&);
};

class physics_world {
 public:
  physics_world();
  ~physics_world();
  physics_world(const physics_world&) = delete;
  physics_world& operator=(const physics_world&) = delete;

  // Simulates one frame in fixed steps of kStep (the remainder carries over to the next frame),
  // then writes simulated poses and velocities back to their objects. A step in which something
  // would travel beyond Box2D's cap (2 units) is cut into shorter parts.
  void Step(double deltaTime);
  // Calls OnContact on both objects of every pair that began touching during the step, the older
  // object first. Behaviours may change the world from there: new shapes get bodies later.
  void DeliverContacts();
  // The object whose shape lies under the world point: the nearest the camera (smallest world z)
  // if several, then the newest.
  scene_object* Pick(vec2 worldPoint);
  // Every shape along the ray, nearest first, one hit per shape. Shapes that contain the origin
  // come first at distance 0 with the normal opposite to the ray; equal distances keep creation
  // order. A zero or non-finite direction hits nothing.
  std::vector<raycast_hit> RayCastAll(vec2 origin, vec2 direction,
                                      float length = std::numeric_limits<float>::infinity());
  // The same into the caller's list (emptied first), which keeps its storage from cast to cast:
  // for code that casts many probes a frame.
  void RayCastAll(vec2 origin, vec2 direction, float length, std::vector<raycast_hit>& hits);
  // The first hit of RayCastAll's list that `wanted` accepts, without making the list: the walk
  // is cut short at the nearest accepted hit, so a probe through a pile costs no sort. `wanted`
  // sees the hits in no particular order and must not change the world.
  std::optional<raycast_hit> RayCastFirst(vec2 origin, vec2 direction, float length, hit_filter wanted);

  // Compares every object with what the world holds for it, as a sync of everything would, and
  // returns how many the change tracking missed (zero when nothing was), bringing them up to date.
  // For tests: the game never needs it.
  int FullScanCheck();
  // Box2D bodies alive (tests of the lifecycle).
  int BodyCount() const;

  vec2 gravity{0, -9.81f};
  static constexpr double kStep = 1.0 / 60;
  // A longer frame than this many steps drops the rest rather than falling ever further behind.
  static constexpr int kMaxSubsteps = 8;

  // Registration, called by the components as they attach and detach.
  void Add(physics_shape& s);
  void Remove(physics_shape& s);
  void Add(physics_body& b);
  void Remove(physics_body& b);
  // A setting changed (size, offset, trigger, path, enabled; kinematic, enabled).
  void Changed(physics_shape& s);
  void Changed(physics_body& b);

  struct impl;

 private:
  std::unique_ptr<impl> impl_;
};
