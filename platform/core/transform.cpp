/*
 * Does the arithmetic of the parent chain and keeps the world values it yields. Reads go through
 * world(), which works out a forgotten pose from the parent's; the local setters and Reparent
 * forget the kept values of the subtree, then notify the owner. World setters convert to local
 * values and take the same path, so a world set that changes nothing notifies no one.
 */
#include "platform/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"

namespace {
vec2 Rotate(vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// Dividing by a zero scale has no answer; the point collapses to the origin instead of NaN.
float SafeDivide(float v, float s) { return std::fabs(s) > 1e-12f ? v / s : 0.0f; }
}  // namespace

vec3 transform::ToWorld(vec3 local) const {
  // Scale, then rotate, then translate: with scale 2, rotation 90 and offset (5, 0), local (1, 0)
  // goes to (2, 0), (0, 2) and then (5, 2).
  vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  vec2 xy = Rotate(scaled, localRotation_) + positionInParent_.xy();
  vec3 p{xy, positionInParent_.z + local.z * localScale_.z};
  return parent_ ? parent_->ToWorld(p) : p;
}

vec3 transform::ToLocal(vec3 world) const {
  // Undoes ToWorld from the root down: the ancestors' steps first, then this level's offset,
  // rotation and scale in that order.
  vec3 p = parent_ ? parent_->ToLocal(world) : world;
  vec2 d = Rotate(p.xy() - positionInParent_.xy(), -localRotation_);
  return {SafeDivide(d.x, localScale_.x), SafeDivide(d.y, localScale_.y),
          SafeDivide(p.z - positionInParent_.z, localScale_.z)};
}

vec2 transform::DirectionToWorld(vec2 local) const { return Rotate(local, rotation()); }

void transform::Refresh() const {
  // The same sums the chain has always made: the parent's kept values are its fresh ones.
  if (parent_) {
    const world_pose& up = parent_->world();
    world_.position = parent_->ToWorld(positionInParent_);
    world_.rotation = localRotation_ + up.rotation;
    world_.scale = {localScale_.x * up.scale.x, localScale_.y * up.scale.y, localScale_.z * up.scale.z};
  } else {
    // Adding 0.0f turns a rotation of -0 into +0 and changes no other number.
    world_ = {positionInParent_, localRotation_ + 0.0f, localScale_};
  }
  worldKnown_ = true;
}

void transform::Forget() {
  if (!worldKnown_) return;
  worldKnown_ = false;
  for (transform* c : children_) c->Forget();
}

void transform::SetPosition(vec3 world) { SetPositionInParent(parent_ ? parent_->ToLocal(world) : world); }

void transform::SetRotation(float worldDegrees) {
  SetLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.0f));
}

bool transform::SetParent(transform* newParent, bool keepWorld, refusal note) {
  if (newParent == parent_) return true;
  // Refuse cycles: an object cannot become its own descendant.
  for (transform* p = newParent; p; p = p->parent_)
    if (p == this) return false;
  if (newParent && !newParent->object().takesChildren()) {
    if (note == refusal::logged) owner_->owner().NoteRefusedParent(*owner_, newParent->object());
    return false;
  }
  Reparent(newParent, keepWorld);
  return true;
}

void transform::Reparent(transform* newParent, bool keepWorld) {
  // Read before parent_ changes, as these getters work through the current chain.
  vec3 worldPos = position();
  float worldRot = rotation();
  vec3 oldScale = worldScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even though the setters below forget too: they return early when the local value stays
  // the same, and with keepWorld false they do not run.
  Forget();
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    vec3 ps = parent_ ? parent_->worldScale() : vec3{1, 1, 1};
    // An axis with world scale 6 under a parent scale of 2 gets 3; under a parent scale near 0 no
    // value would do, so the local one stays.
    auto keep = [](float world, float parentScale, float old) {
      return std::fabs(parentScale) > 1e-12f ? world / parentScale : old;
    };
    SetLocalScale({keep(oldScale.x, ps.x, localScale_.x), keep(oldScale.y, ps.y, localScale_.y),
                   keep(oldScale.z, ps.z, localScale_.z)});
  }
  owner_->OnParentChanged();
}

void transform::SetPositionInParent(vec3 p) {
  if (p.x == positionInParent_.x && p.y == positionInParent_.y && p.z == positionInParent_.z) return;
  positionInParent_ = p;
  Changed();
}

void transform::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  Changed();
}

void transform::SetLocalScale(vec3 s) {
  if (s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z) return;
  localScale_ = s;
  Changed();
}

void transform::Changed() {
  // Forgotten first, so a listener reading the world pose in the callback gets the new one.
  Forget();
  owner_->OnTransformChanged();
}

transform* transform::Find(const std::string& name) const {
  for (transform* c : children_)
    if (c->owner_->name() == name) return c;
  return nullptr;
}

bool transform::descendsFrom(const transform& ancestor) const {
  for (const transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

transform& transform::root() {
  transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}
