#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"

class scene_object;

// Position, rotation (degrees about z) and scale relative to the parent. World values go through
// the parent chain: each level is translate * rotate * scale. The world position, rotation and
// scale are kept once worked out, and forgotten when the object or an ancestor moves, is turned,
// scaled or re-parented; they are worked out exactly as the chain would give them, so a kept
// value never differs from a fresh one.
//
// The local values are set only through the setters, so that whoever mirrors the pose (the
// physics world) hears of a change once, when it happens, instead of comparing every object
// before every query.
class transform {
 public:
  explicit transform(scene_object& owner) : owner_(&owner) {}
  transform(const transform&) = delete;
  transform& operator=(const transform&) = delete;

  vec3 positionInParent() const { return positionInParent_; }
  void SetPositionInParent(vec3 p);
  void SetLocalX(float x) { SetPositionInParent({x, positionInParent_.y, positionInParent_.z}); }
  void SetLocalY(float y) { SetPositionInParent({positionInParent_.x, y, positionInParent_.z}); }
  void SetLocalZ(float z) { SetPositionInParent({positionInParent_.x, positionInParent_.y, z}); }
  void MoveLocal(vec3 delta) { SetPositionInParent(positionInParent_ + delta); }
  // Degrees about z.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  vec3 localScale() const { return localScale_; }
  void SetLocalScale(vec3 s);

  vec3 position() const { return world().position; }
  void SetPosition(vec3 world);
  void MoveBy(vec3 worldDelta) { SetPosition(position() + worldDelta); }
  // World rotation about z, in degrees.
  float rotation() const { return world().rotation; }
  void SetRotation(float worldDegrees);
  vec3 worldScale() const { return world().scale; }

  vec3 ToWorld(vec3 local) const;
  vec3 ToLocal(vec3 world) const;
  vec2 DirectionToWorld(vec2 local) const;

  transform* parent() const { return parent_; }
  // Keeps the world position, rotation and (where it can) scale unless told otherwise. Refused
  // (false, the parent kept) under an object marked for removal, which would take this one with
  // it at the end of the frame, and under its own descendant. A refusal is logged once per pair
  // unless the caller expects it and asks for quiet.
  enum class refusal { logged, quiet };
  bool SetParent(transform* newParent, bool keepWorld = true, refusal note = refusal::logged);
  const std::vector<transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null when i is out of range.
  transform* GetChild(int i) const { return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr; }
  // The first direct child of that name.
  transform* Find(const std::string& name) const;
  bool descendsFrom(const transform& ancestor) const;
  transform& root();

  scene_object& object() const { return *owner_; }

 private:
  friend class scene_object;
  friend class scene;
  void Changed();
  // The move itself, with no refusal: the scene uses it to create an object under any parent.
  void Reparent(transform* newParent, bool keepWorld);
  // Forgets the kept world values of this transform and its descendants. A transform whose values
  // are not kept has none kept below it (values are worked out from the root down), so the walk
  // stops there.
  void Forget();

  struct world_pose {
    vec3 position{};
    float rotation = 0;
    vec3 scale{1, 1, 1};
  };
  const world_pose& world() const {
    if (!worldKnown_) Refresh();
    return world_;
  }
  void Refresh() const;

  scene_object* owner_;
  transform* parent_ = nullptr;
  std::vector<transform*> children_;
  vec3 positionInParent_{};
  float localRotation_ = 0;
  vec3 localScale_{1, 1, 1};
  mutable world_pose world_;
  mutable bool worldKnown_ = false;
};
