#pragma once
#include <vector>

#include "platform/core/component.hpp"

class physics_world;

// What box_shape and polygon_shape share. A shape follows its object's world position, rotation
// and scale (a negative scale mirrors it). On an object with a simulated physics_body it belongs
// to that body; otherwise it is a collider moved by its transform. Disabled shapes and shapes of
// inactive objects are never hit, touched or tapped.
//
// Settings are changed through setters so that the physics world hears of a change when it
// happens instead of comparing every shape before every query.
class physics_shape : public component {
 public:
  enum class kind { box, polygon };
  explicit physics_shape(kind k) : kind_(k) {}

  // Reports contacts but pushes nothing (and is never pushed).
  bool trigger() const { return trigger_; }
  void SetTrigger(bool on);
  // Shifts the shape in the object's own (unscaled) space.
  vec2 offset() const { return offset_; }
  void SetOffset(vec2 o);

  kind shapeKind() const { return kind_; }
  void OnAttached() override;
  void OnDetached() override;
  void OnEnabledChanged() override;
  void OnFieldsLoaded() override;

 protected:
  // Tells the world that the shape must be built again.
  void Changed();
  bool trigger_ = false;
  vec2 offset_{};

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
  // A zero size has no area and touches nothing.
  vec2 size() const { return size_; }
  void SetSize(vec2 s);

  void VisitFields(field_visitor& visit) override {
    visit("size", size_);
    visit("offset", offset_);
    visit("trigger", trigger_);
  }

 private:
  vec2 size_{1, 1};
};

// One closed path. Concave paths are fine. A shape without a path (fewer than three points)
// touches nothing: code that wants a picture's rectangle says so with FitPicture.
class polygon_shape : public physics_shape {
 public:
  polygon_shape() : physics_shape(kind::polygon) {}
  // The path as x, y pairs, in the object's own space (the form scene files write).
  const std::vector<float>& points() const { return points_; }
  void SetPoints(std::vector<float> xy);
  void SetPath(const std::vector<vec2>& path);
  std::vector<vec2> GetPath() const;
  int pathCount() const { return 1; }
  // The rectangle a picture of this size (world units) covers around its pivot (normalised from
  // the bottom left), as a sprite is drawn; mirrored like a mirrored sprite.
  void FitPicture(vec2 size, vec2 pivot, bool mirrorX = false, bool mirrorY = false);

  void VisitFields(field_visitor& visit) override {
    visit("points", points_);
    visit("offset", offset_);
    visit("trigger", trigger_);
  }

 private:
  std::vector<float> points_;
};

// Makes its object simulated: gravity, velocity and contacts move it, and its pose is written
// back to the transform after each step. Velocities are world units per second, angular ones
// degrees per second; a change the game makes to a field is applied before the next step.
class physics_body : public component {
 public:
  vec2 velocity{};
  float angularVelocity = 0;
  float gravityScale = 1;
  float mass = 1;  // whatever the size of its shapes
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  // Moved by its transform alone, like an object without a body; `velocity` is only kept for the
  // game to read. Thrown stars use this: they move themselves and still report contacts.
  bool kinematic() const { return kinematic_; }
  void SetKinematic(bool on);

  // Applied during the next physics step (1/60 s): units of mass × distance / s² and, for the
  // torque, Box2D's own (kg·m², radians).
  void AddForce(vec2 force) { pendingForce_ += force; }
  void AddTorque(float torque) { pendingTorque_ += torque; }

  void OnAttached() override;
  void OnDetached() override;
  void OnEnabledChanged() override;
  void OnFieldsLoaded() override;

  void VisitFields(field_visitor& visit) override {
    visit("velocity", velocity);
    visit("angularVelocity", angularVelocity);
    visit("gravityScale", gravityScale);
    visit("mass", mass);
    visit("linearDamping", linearDamping);
    visit("angularDamping", angularDamping);
    visit("fixedRotation", fixedRotation);
    visit("kinematic", kinematic_);
  }

 private:
  friend class physics_world;
  void Changed();
  physics_world* world_ = nullptr;
  bool kinematic_ = false;
  vec2 pendingForce_{};
  float pendingTorque_ = 0;

 public:
  ZANTELO_NOT_FIELDS(world_, pendingForce_, pendingTorque_)
};
