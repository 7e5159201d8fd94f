#include "platform/core/scene.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"

namespace {
bool Earlier(const scene_object* a, const scene_object* b) {
  return a->creationIndex() < b->creationIndex();
}
}  // namespace

scene::~scene() { RemoveAll(); }

void scene::RemoveAll() {
  // OnDestroy may create objects even now: go round until the store is empty, and drop whatever is
  // still left while the lists that components unregister from still exist.
  for (int round = 0; round < 16 && !objects_.empty(); ++round) {
    for (auto& o : objects_) MarkRemoving(*o);
    RemoveMarked();
  }
  while (!objects_.empty()) objects_.pop_back();
}

scene_object& scene::Create(std::string name, scene_object* parent) {
  auto obj = std::unique_ptr<scene_object>(new scene_object(*this, std::move(name), nextCreationIndex_++));
  scene_object& ref = *obj;
  objects_.push_back(std::move(obj));
  IndexInsert(byName_, ref.name(), &ref);
  IndexInsert(byTag_, ref.tag(), &ref);
  if (parent) ref.transform().SetParent(&parent->transform(), false);
  return ref;
}

void scene::Destroy(scene_object& o) {
  if (o.removing_) return;
  MarkRemoving(o);
}

void scene::MarkRemoving(scene_object& o) {
  o.removing_ = true;
  anyRemoving_ = true;
  for (transform* c : o.transform().children()) MarkRemoving(c->object());
}

void scene::MarkPersistent(scene_object& o) {
  if (!o.transform().parent()) o.persistent_ = true;
}

void scene::IndexInsert(index& idx, const std::string& key, scene_object* o) {
  auto& list = idx[key];
  // Objects are mostly indexed as they are created, so the end is the usual place.
  if (list.empty() || Earlier(list.back(), o)) {
    list.push_back(o);
  } else {
    list.insert(std::lower_bound(list.begin(), list.end(), o, Earlier), o);
  }
}

void scene::IndexErase(index& idx, const std::string& key, scene_object* o) {
  auto it = idx.find(key);
  if (it == idx.end()) return;
  auto& list = it->second;
  auto pos = std::lower_bound(list.begin(), list.end(), o, Earlier);
  if (pos != list.end() && *pos == o) list.erase(pos);
  if (list.empty()) idx.erase(it);
}

void scene::Reindex(scene_object& o, const std::string* oldName, const std::string* oldTag,
                    const std::string& newName, const std::string& newTag) {
  if (oldName) {
    IndexErase(byName_, *oldName, &o);
    IndexInsert(byName_, newName, &o);
  }
  if (oldTag) {
    IndexErase(byTag_, *oldTag, &o);
    IndexInsert(byTag_, newTag, &o);
  }
}

scene_object* scene::Find(const std::string& name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (scene_object* o : it->second)
    if (o->activeInTree()) return o;
  return nullptr;
}

scene_object* scene::FindWithTag(const std::string& tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (scene_object* o : it->second)
    if (o->activeInTree()) return o;
  return nullptr;
}

std::vector<scene_object*> scene::FindAllWithTag(const std::string& tag) const {
  std::vector<scene_object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  out.reserve(it->second.size());
  for (scene_object* o : it->second)
    if (o->activeInTree()) out.push_back(o);
  return out;
}

void scene::AddBehaviour(behaviour& b) {
  b.createdFrame_ = currentFrame;
  pendingStart_.push_back(&b);
  if (walking_ > 0) joining_.push_back(&b);
  else InsertInOrder(b);
}

void scene::InsertInOrder(behaviour& b) {
  Compact();
  auto key = [](const behaviour* x) { return x->object().creationIndex(); };
  // Components added later to an older object still run in object creation order.
  if (behaviours_.empty() || key(behaviours_.back()) <= key(&b)) {
    behaviours_.push_back(&b);
  } else {
    auto pos = std::upper_bound(behaviours_.begin(), behaviours_.end(), &b,
                                [&](const behaviour* x, const behaviour* y) { return key(x) < key(y); });
    behaviours_.insert(pos, &b);
  }
}

void scene::Compact() {
  if (behavioursDirty_) {
    std::erase(behaviours_, nullptr);
    behavioursDirty_ = false;
  }
}

template <class Fn>
void scene::Walk(Fn&& fn) {
  ++walking_;
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (behaviour* b = behaviours_[i]) fn(*b);
  if (--walking_ > 0) return;
  std::vector<behaviour*> joined;
  joined.swap(joining_);
  for (behaviour* b : joined) InsertInOrder(*b);
  Compact();
}

void scene::RemoveBehaviour(behaviour& b) {
  auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
  if (it != behaviours_.end()) {
    *it = nullptr;  // compacted after the loop that may be walking the list
    behavioursDirty_ = true;
  }
  std::erase(pendingStart_, &b);
  std::erase(joining_, &b);
}

void scene::FlushStarts() {
  // A Start may create objects whose Start must also run before their first frame step, so go
  // round until a pass starts nothing new. Inactive objects wait until they are switched on.
  bool progressed = true;
  for (int pass = 0; progressed && !pendingStart_.empty() && pass < 1000; ++pass) {
    progressed = false;
    std::vector<behaviour*> batch;
    batch.swap(pendingStart_);
    for (behaviour* b : batch) {
      if (b->enabledInTree()) {
        b->started_ = true;
        b->Start();
        progressed = true;
      } else {
        pendingStart_.push_back(b);
      }
    }
  }
}

void scene::UpdateBehaviours(int64_t frame) {
  Walk([&](behaviour& b) {
    if (!b.started_ || b.createdFrame_ >= frame || !b.enabledInTree()) return;
    b.Update();
  });
}

void scene::StepRoutines(double deltaTime, int64_t frame) {
  Walk([&](behaviour& b) {
    if (!b.hasRoutines() || !b.object().activeInTree()) return;
    b.StepRoutines(deltaTime, frame);
  });
}

void scene::ForEachBehaviour(const std::function<void(behaviour&)>& fn) const {
  // A copy: fn may add behaviours, which would move the list under the loop.
  const std::vector<behaviour*> all = behaviours_;
  for (behaviour* b : all)
    if (b && b->enabledInTree()) fn(*b);
}

void scene::RemovePending() {
  if (anyRemoving_) RemoveMarked();
}

void scene::RemoveMarked() {
  // OnDestroy may mark more objects; keep going until nothing is left marked.
  for (int guard = 0; guard < 16 && anyRemoving_; ++guard) {
    anyRemoving_ = false;
    // Children count as they are now: an object put under a marked one since goes with it.
    for (auto& o : objects_)
      if (o->removing_) MarkRemoving(*o);
    anyRemoving_ = false;
    std::vector<scene_object*> doomed;
    for (auto& o : objects_)
      if (o->removing_) {
        o->dying_ = true;
        doomed.push_back(o.get());
      }
    // By index: OnDestroy may add components to its own object.
    for (scene_object* o : doomed)
      for (size_t i = 0; i < o->components_.size(); ++i)
        if (auto* b = dynamic_cast<behaviour*>(o->components_[i].get()); b && b->started_) b->OnDestroy();
    for (scene_object* o : doomed) {
      IndexErase(byName_, o->name(), o);
      IndexErase(byTag_, o->tag(), o);
      // Cut the object out of the hierarchy without touching the world pose of survivors.
      if (transform* p = o->transform().parent(); p && !p->object().dying_)
        std::erase(p->children_, &o->transform());
      for (transform* c : o->transform().children_) {
        // Made or reparented under it by OnDestroy: removed in the next pass, as a root.
        if (!c->object().dying_) MarkRemoving(c->object());
        c->parent_ = nullptr;
      }
      o->transform().children_.clear();
      o->transform().parent_ = nullptr;
    }
    // Only this pass's objects: ones marked by OnDestroy get their own OnDestroy next pass.
    // Destroy newest first so that components that look at older objects still find them.
    std::vector<std::unique_ptr<scene_object>> dying;
    std::erase_if(objects_, [&](std::unique_ptr<scene_object>& o) {
      if (!o->dying_) return false;
      dying.push_back(std::move(o));
      return true;
    });
    while (!dying.empty()) dying.pop_back();
    // Holes left by removed behaviours go before OnDestroy of the next pass can add behaviours.
    Compact();
  }
}

void scene::Clear() {
  for (auto& o : objects_)
    if (!o->transform().root().object().persistent_) MarkRemoving(*o);
  RemoveMarked();
}
