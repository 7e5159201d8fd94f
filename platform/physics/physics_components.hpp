#pragma once
#include <vector>

#include "platform/core/component.hpp"

class physics_world;

// What box_shape and polygon_shape share. A shape follows its object's world position, rotation
// and scale (a negative scale mirrors it). On an object with a simulated physics_body it belongs
// to that body; otherwise it is a collider moved by its transform. Disabled shapes and shapes of
// inactive objects are never hit, touched or tapped.
class physics_shape : public component {
 public:
  enum class kind { box, polygon };
  explicit physics_shape(kind k) : kind_(k) {}

  // Reports contacts but pushes nothing (and is never pushed).
  bool trigger = false;
  // Shifts the shape in the object's own (unscaled) space.
  vec2 offset{};

  kind shapeKind() const { return kind_; }
  void OnAttached() override;
  void OnDetached() override;

 private:
  friend class physics_world;
  kind kind_;
  physics_world* world_ = nullptr;

 public:
  ZANTELO_NOT_FIELDS(kind_, world_)
};

class box_shape : public physics_shape {
 public:
  box_shape() : physics_shape(kind::box) {}
  vec2 size{1, 1};  // a zero size has no area and touches nothing
  ZANTELO_FIELDS(size, offset, trigger)
};

// One closed path. Concave paths are fine. An empty path takes the outline of the object's
// sprite, so a shape added at run time collides by the picture it shows.
class polygon_shape : public physics_shape {
 public:
  polygon_shape() : physics_shape(kind::polygon) {}
  // The path as x, y pairs, in the object's own space (the form scene files write).
  std::vector<float> points;

  void SetPath(const std::vector<vec2>& path);
  std::vector<vec2> GetPath() const;
  int pathCount() const { return 1; }

  ZANTELO_FIELDS(points, offset, trigger)
};

// Makes its object simulated: gravity, velocity and contacts move it, and its pose is written
// back to the transform after each step. Velocities are world units per second, angular ones
// degrees per second; a change the game makes to a field is applied before the next step.
class physics_body : public component {
 public:
  vec2 velocity{};
  float angularVelocity = 0;
  float gravityScale = 1;
  float mass = 1;            // whatever the size of its shapes
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  // Moved by its transform alone, like an object without a body; `velocity` is only kept for the
  // game to read. Thrown stars use this: they move themselves and still report contacts.
  bool kinematic = false;

  // Applied during the next physics step (1/60 s): units of mass × distance / s² and, for the
  // torque, Box2D's own (kg·m², radians).
  void AddForce(vec2 force) { pendingForce_ += force; }
  void AddTorque(float torque) { pendingTorque_ += torque; }

  void OnAttached() override;
  void OnDetached() override;

  ZANTELO_FIELDS(velocity, angularVelocity, gravityScale, mass, linearDamping, angularDamping, fixedRotation, kinematic)

 private:
  friend class physics_world;
  physics_world* world_ = nullptr;
  vec2 pendingForce_{};
  float pendingTorque_ = 0;

 public:
  ZANTELO_NOT_FIELDS(world_, pendingForce_, pendingTorque_)
};
