#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"

class scene_object;

// Position, rotation (Euler degrees; only z turns in 2D) and scale relative to the parent.
// World values go through the parent chain: each level is translate * rotate * scale.
class transform {
 public:
  explicit transform(scene_object& owner) : owner_(&owner) {}
  transform(const transform&) = delete;
  transform& operator=(const transform&) = delete;

  vec3 localPosition{};
  vec3 localEulerAngles{};
  vec3 localScale{1, 1, 1};

  vec3 position() const;
  void SetPosition(vec3 world);
  // World rotation about z, in degrees.
  float rotation() const;
  vec3 eulerAngles() const { return {0, 0, rotation()}; }
  void SetRotation(float worldDegrees);
  void SetEulerAngles(vec3 world) { SetRotation(world.z); }
  vec3 lossyScale() const;
  void Translate(vec3 delta) { SetPosition(position() + delta); }

  vec3 TransformPoint(vec3 local) const;
  vec3 InverseTransformPoint(vec3 world) const;
  vec2 TransformDirection(vec2 local) const;

  transform* parent() const { return parent_; }
  // Keeps the world position, rotation and (where it can) scale unless told otherwise.
  void SetParent(transform* newParent, bool keepWorld = true);
  const std::vector<transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  // The first direct child of that name.
  transform* Find(const std::string& name) const;
  bool IsChildOf(const transform& ancestor) const;
  transform& root();

  scene_object& object() const { return *owner_; }

 private:
  friend class scene_object;
  friend class scene;
  scene_object* owner_;
  transform* parent_ = nullptr;
  std::vector<transform*> children_;
};
