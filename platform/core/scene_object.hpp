#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/core/block_pool.hpp"
#include "platform/core/transform.hpp"

class scene;

// An object of the current scene. Created and removed through the scene, so that its indices
// (name, tag, creation order) stay right.
class scene_object {
 public:
  ZANTELO_POOLED
  ~scene_object();
  scene_object(const scene_object&) = delete;
  scene_object& operator=(const scene_object&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool HasTag(const std::string& t) const { return tag_ == t; }

  bool active() const { return active_; }
  bool activeInTree() const;
  void SetEnabled(bool on);

  ::transform& transform() { return transform_; }
  const ::transform& transform() const { return transform_; }
  scene_object* parent() const;

  uint64_t creationIndex() const { return creationIndex_; }
  // Its handle's slot: unique among live objects, small, reused after removal (systems index
  // their own records by it).
  uint32_t handleSlot() const { return slot_; }
  bool persistent() const { return persistent_; }
  // Runs on while the scene is frozen (the pause panel), with everything under it.
  bool runsWhenFrozen() const { return runsWhenFrozen_; }
  void SetRunsWhenFrozen(bool on) { runsWhenFrozen_ = on; }
  bool removing() const { return removing_; }
  // Whether an existing object may be put under this one: not while it is marked for removal,
  // which would take the newcomer with it (transform::SetParent refuses it then).
  bool takesChildren() const { return !removing_; }
  scene& owner() const { return *scene_; }

  template <class T>
  T* FindBehaviour() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindBehaviours() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object and then its descendants, depth first.
  template <class T>
  T* FindBehaviourInTree() const {
    if (T* t = FindBehaviour<T>()) return t;
    for (::transform* c : transform_.children())
      if (T* t = c->object().FindBehaviourInTree<T>()) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    static_assert(std::is_base_of_v<component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  component& Attach(std::unique_ptr<component> c);
  const std::vector<std::unique_ptr<component>>& components() const { return components_; }

  // Called by the transform when the parent or the local pose changes.
  void OnParentChanged();
  void OnTransformChanged();

 private:
  friend class scene;
  friend class object_ref;
  scene_object(scene& s, std::string name, uint64_t creationIndex);

  scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool persistent_ = false;
  bool runsWhenFrozen_ = false;
  bool removing_ = false;
  bool dying_ = false;  // being removed in the current removal pass
  uint64_t creationIndex_;
  // The constructor replaces this 0, which stands for no object.
  uint32_t slot_ = 0;
  ::transform transform_{*this};
  // The destructor empties this list itself, from the back, before the other members go.
  std::vector<std::unique_ptr<component>> components_;
};
