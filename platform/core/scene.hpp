#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_object.hpp"

class behaviour;

// All live objects, their indices and their lifecycle. Creation is immediate, but a new
// behaviour's SetUp runs only once the creating code has returned (at the next flush point) and
// its first FrameStep comes in the next frame. Removal waits for the end of the frame.
class scene {
 public:
  scene() = default;
  ~scene();
  scene(const scene&) = delete;
  scene& operator=(const scene&) = delete;

  // Under a parent marked for removal, the new object is marked with it.
  scene_object& Create(std::string name, scene_object* parent = nullptr);
  // Marks the object and its children for removal at the end of the frame.
  void Remove(scene_object& o);
  // Keeps a root object (and its children) through scene loads.
  void MarkPersistent(scene_object& o);

  scene_object* Find(const std::string& name) const;
  scene_object* FirstTagged(const std::string& tag) const;
  // Every active object with the tag, in creation order.
  std::vector<scene_object*> AllTagged(const std::string& tag) const;
  // Every active object with the tag whose world position lies less than `radius` from `center`
  // in the plane, in creation order: what a blast or an aura asks each frame. Far ones cost a
  // distance each, nothing is allocated for them, and their ancestors are not looked at.
  std::vector<scene_object*> FindAllWithTagNear(const std::string& tag, vec2 center, float radius) const;
  // Every object (active or not) in creation order.
  const std::vector<std::unique_ptr<scene_object>>& objects() const { return objects_; }
  size_t count() const { return objects_.size(); }

  // Frame phases, driven by the engine.
  void FlushStarts();
  void UpdateBehaviours(int64_t frame);
  void StepRoutines(double deltaTime, int64_t frame);
  void RemovePending();
  // Removes every object that is not persistent (for a scene load).
  void Clear();
  // Removes every object, persistent or not (engine shut-down).
  void RemoveAll();
  // Calls fn on each live behaviour that is active and enabled, in creation order.
  void ForEachBehaviour(const std::function<void(behaviour&)>& fn) const;

  // Registration used by behaviours and objects.
  void AddBehaviour(behaviour& b);
  void RemoveBehaviour(behaviour& b);
  void Reindex(scene_object& o, const std::string* oldName, const std::string* oldTag, const std::string& newName,
               const std::string& newTag);

  int64_t currentFrame = 0;  // stamped on behaviours created now

  // The freeze (a paused level). Asked for at any time, it takes hold or lets go when the next
  // frame begins, so no frame is ever half stepped. While it holds, every object that is neither
  // persistent nor under one that runs when frozen gets no frame step, routine, contact or tap;
  // the engine does not step the physics and holds those objects' sounds. A scene load ends it.
  void RequestFreeze(bool on) { freezeWanted_ = on; }
  bool freezeRequested() const { return freezeWanted_; }
  bool frozen() const { return frozen_; }
  // Whether `o` is held by the freeze now.
  bool Frozen(const scene_object& o) const;
  void ApplyFreeze() { frozen_ = freezeWanted_; }  // the engine, as a frame begins

  // One debug line the first time `child` is refused the parent `marked` (being removed).
  void NoteRefusedParent(const scene_object& child, const scene_object& marked);

  // Hears of every change of an object's pose, parent or active flag, once, when it happens (the
  // physics world keeps its copy of the scene up to date this way). The object's descendants
  // moved with it; the listener decides whether that matters.
  class change_listener {
   public:
    virtual ~change_listener() = default;
    virtual void ObjectChanged(scene_object& o) = 0;
    // So many objects are about to be destroyed together that what mirrors them may let go of
    // them in one go once they are (their components still detach one by one in between).
    virtual void RemovingObjects(size_t count) { (void)count; }
    virtual void RemovedObjects() {}
  };
  void SetChangeListener(change_listener* l) { listener_ = l; }
  void ObjectChanged(scene_object& o) {
    if (listener_) listener_->ObjectChanged(o);
  }

 private:
  using index = std::unordered_map<std::string, std::vector<scene_object*>>;
  static void IndexInsert(index& idx, const std::string& key, scene_object* o);
  static void IndexErase(index& idx, const std::string& key, scene_object* o);
  // Takes the doomed objects (in creation order) out of the name or tag lists, each list once.
  static void IndexEraseAll(index& idx, const std::vector<scene_object*>& doomed, bool byTag);
  void MarkRemoving(scene_object& o);
  void RemoveMarked();
  // Takes the behaviours of the doomed objects off every list, before they are destroyed.
  void UnlistBehaviours(const std::vector<scene_object*>& doomed);
  void Compact();
  void InsertInOrder(behaviour& b);

  // Walks the behaviour list in order; behaviours added meanwhile join when the walk ends, so
  // an insertion never shifts the one being walked.
  template <class Fn>
  void Walk(Fn&& fn);

  std::vector<std::unique_ptr<scene_object>> objects_;
  std::vector<scene_object*> marked_;   // marked for removal since the last removal pass
  std::vector<behaviour*> behaviours_;  // creation order (object, then component order)
  std::vector<behaviour*> pendingStart_;
  std::vector<behaviour*> joining_;  // added while the list was being walked
  int walking_ = 0;
  index byName_;
  index byTag_;
  uint64_t nextCreationIndex_ = 1;
  bool anyRemoving_ = false;
  bool frozen_ = false, freezeWanted_ = false;
  bool behavioursDirty_ = false;  // a removed behaviour left a hole to compact
  change_listener* listener_ = nullptr;
  std::set<std::pair<uint64_t, uint64_t>> refusalsNoted_;  // (child, parent) creation indices
};
