#include "platform/core/transform.hpp"

#include <algorithm>
#include <cmath>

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

vec3 transform::TransformPoint(vec3 local) const {
  vec2 scaled{local.x * localScale.x, local.y * localScale.y};
  vec2 xy = Rotate(scaled, localEulerAngles.z) + localPosition.xy();
  vec3 p{xy, localPosition.z + local.z * localScale.z};
  return parent_ ? parent_->TransformPoint(p) : p;
}

vec3 transform::InverseTransformPoint(vec3 world) const {
  vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  vec2 d = Rotate(p.xy() - localPosition.xy(), -localEulerAngles.z);
  return {SafeDivide(d.x, localScale.x), SafeDivide(d.y, localScale.y),
          SafeDivide(p.z - localPosition.z, localScale.z)};
}

vec2 transform::TransformDirection(vec2 local) const {
  return Rotate(local, rotation());
}

vec3 transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void transform::SetPosition(vec3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float transform::rotation() const {
  return localEulerAngles.z + (parent_ ? parent_->rotation() : 0.0f);
}

void transform::SetRotation(float worldDegrees) {
  localEulerAngles.z = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

vec3 transform::lossyScale() const {
  vec3 s = localScale;
  if (parent_) {
    vec3 p = parent_->lossyScale();
    s = {s.x * p.x, s.y * p.y, s.z * p.z};
  }
  return s;
}

void transform::SetParent(transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Refuse cycles: an object cannot become its own descendant.
  for (transform* p = newParent; p; p = p->parent_)
    if (p == this) return;
  vec3 worldPos = position();
  float worldRot = rotation();
  vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    vec3 ps = parent_ ? parent_->lossyScale() : vec3{1, 1, 1};
    auto keep = [](float world, float parentScale, float old) {
      return std::fabs(parentScale) > 1e-12f ? world / parentScale : old;
    };
    localScale = {keep(worldScale.x, ps.x, localScale.x), keep(worldScale.y, ps.y, localScale.y),
                  keep(worldScale.z, ps.z, localScale.z)};
  }
  owner_->OnParentChanged();
}

transform* transform::Find(const std::string& name) const {
  for (transform* c : children_)
    if (c->owner_->name() == name) return c;
  return nullptr;
}

bool transform::IsChildOf(const transform& ancestor) const {
  for (const transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

transform& transform::root() {
  transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}
