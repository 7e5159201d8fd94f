#include "platform/core/scene.hpp"

#include <algorithm>

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"

namespace {
bool Earlier(const scene_object* a, const scene_object* b) { return a->creationIndex() < b->creationIndex(); }
}  // namespace

scene::~scene() { RemoveAll(); }

void scene::RemoveAll() {
  // OnRemove may create objects even now: go round until the store is empty, and drop whatever is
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
  if (parent) {
    ref.transform().Reparent(&parent->transform(), false);
    if (parent->removing_) MarkRemoving(ref);
  }
  return ref;
}

void scene::NoteRefusedParent(const scene_object& child, const scene_object& marked) {
  if (!refusalsNoted_.emplace(child.creationIndex(), marked.creationIndex()).second) return;
  LogLine("'" + child.name() + "' is not put under '" + marked.name() + "', which is being removed");
}

void scene::Remove(scene_object& o) {
  if (o.removing_) return;
  MarkRemoving(o);
}

void scene::MarkRemoving(scene_object& o) {
  if (!o.removing_) marked_.push_back(&o);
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

void scene::IndexEraseAll(index& idx, const std::vector<scene_object*>& doomed, bool byTag) {
  // Doomed objects grouped by list, each group in creation order like the list itself.
  std::unordered_map<std::vector<scene_object*>*, std::vector<scene_object*>> groups;
  std::vector<index::iterator> lists;
  for (scene_object* o : doomed) {
    auto it = idx.find(byTag ? o->tag() : o->name());
    if (it == idx.end()) continue;
    auto& group = groups[&it->second];
    if (group.empty()) lists.push_back(it);
    group.push_back(o);
  }
  for (index::iterator it : lists) {
    auto& list = it->second;
    const auto& gone = groups[&list];
    // One pass from the first removed entry, comparing pointers only.
    auto first = std::lower_bound(list.begin(), list.end(), gone.front(), Earlier);
    size_t write = static_cast<size_t>(first - list.begin()), g = 0;
    for (size_t read = write; read < list.size(); ++read) {
      if (g < gone.size() && list[read] == gone[g]) {
        ++g;
        continue;
      }
      list[write++] = list[read];
    }
    list.resize(write);
    if (list.empty()) idx.erase(it);
  }
}

void scene::Reindex(scene_object& o, const std::string* oldName, const std::string* oldTag, const std::string& newName,
                    const std::string& newTag) {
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

scene_object* scene::FirstTagged(const std::string& tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (scene_object* o : it->second)
    if (o->activeInTree()) return o;
  return nullptr;
}

std::vector<scene_object*> scene::AllTagged(const std::string& tag) const {
  std::vector<scene_object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  out.reserve(it->second.size());
  for (scene_object* o : it->second)
    if (o->activeInTree()) out.push_back(o);
  return out;
}

std::vector<scene_object*> scene::FindAllWithTagNear(const std::string& tag, vec2 center, float radius) const {
  std::vector<scene_object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (scene_object* o : it->second)
    if (Distance(o->transform().position().xy(), center) < radius && o->activeInTree()) out.push_back(o);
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
  // Removed with its object in a batch: already off every list (UnlistBehaviours).
  if (b.object().dying_) return;
  auto it = std::find(behaviours_.begin(), behaviours_.end(), &b);
  if (it != behaviours_.end()) {
    *it = nullptr;  // compacted after the loop that may be walking the list
    behavioursDirty_ = true;
  }
  std::erase(pendingStart_, &b);
  std::erase(joining_, &b);
}

void scene::FlushStarts() {
  // A SetUp may create objects whose SetUp must also run before their first frame step, so go
  // round until a pass starts nothing new. Inactive objects wait until they are switched on.
  bool progressed = true;
  for (int pass = 0; progressed && !pendingStart_.empty() && pass < 1000; ++pass) {
    progressed = false;
    std::vector<behaviour*> batch;
    batch.swap(pendingStart_);
    for (behaviour* b : batch) {
      if (b->enabledInTree()) {
        b->started_ = true;
        b->SetUp();
        progressed = true;
      } else {
        pendingStart_.push_back(b);
      }
    }
  }
}

bool scene::Frozen(const scene_object& o) const {
  if (!frozen_) return false;
  for (const transform* t = &o.transform(); t; t = t->parent()) {
    const scene_object& a = t->object();
    if (a.runsWhenFrozen_ || (a.persistent_ && !t->parent())) return false;
  }
  return true;
}

void scene::UpdateBehaviours(int64_t frame) {
  Walk([&](behaviour& b) {
    if (!b.started_ || b.createdFrame_ >= frame || !b.enabledInTree() || Frozen(b.object())) return;
    b.FrameStep();
  });
}

void scene::StepRoutines(double deltaTime, int64_t frame) {
  Walk([&](behaviour& b) {
    if (!b.hasRoutines() || !b.object().activeInTree() || Frozen(b.object())) return;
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

void scene::UnlistBehaviours(const std::vector<scene_object*>& doomed) {
  Compact();  // no holes: the list can be searched by creation order
  auto key = [](const behaviour* x) { return x->object().creationIndex(); };
  // Both in creation order: each search starts after the last object's behaviours.
  auto from = behaviours_.begin();
  for (scene_object* o : doomed) {
    const uint64_t k = o->creationIndex();
    auto pos = std::lower_bound(from, behaviours_.end(), k, [&](const behaviour* x, uint64_t v) { return key(x) < v; });

    for (; pos != behaviours_.end() && key(*pos) == k; ++pos) {
      *pos = nullptr;
      behavioursDirty_ = true;
    }
    from = pos;
  }
  auto dying = [](const behaviour* b) { return b->object().dying_; };
  std::erase_if(pendingStart_, dying);
  std::erase_if(joining_, dying);
}

void scene::RemoveMarked() {
  // OnRemove may mark more objects; keep going until nothing is left marked. Every step is one
  // pass over what is removed (and the lists it was on), never one search per object.
  for (int guard = 0; guard < 16 && anyRemoving_; ++guard) {
    anyRemoving_ = false;
    std::vector<scene_object*> doomed;
    doomed.swap(marked_);
    // Children count as they are now: an object put under a marked one since goes with it.
    for (size_t i = 0; i < doomed.size(); ++i)
      for (transform* c : doomed[i]->transform().children())
        if (!c->object().removing_) MarkRemoving(c->object());
    for (scene_object* o : marked_) doomed.push_back(o);
    marked_.clear();
    anyRemoving_ = false;
    std::sort(doomed.begin(), doomed.end(), Earlier);
    for (scene_object* o : doomed) o->dying_ = true;
    // By index: OnRemove may add components to its own object.
    for (scene_object* o : doomed)
      for (size_t i = 0; i < o->components_.size(); ++i)
        if (auto* b = dynamic_cast<behaviour*>(o->components_[i].get()); b && b->started_) b->OnRemove();
    IndexEraseAll(byName_, doomed, false);
    IndexEraseAll(byTag_, doomed, true);
    // Cut the objects out of the hierarchy without touching the world pose of survivors.
    std::vector<transform*> parents;
    for (scene_object* o : doomed) {
      if (transform* p = o->transform().parent(); p && !p->object().dying_) parents.push_back(p);
      for (transform* c : o->transform().children_) {
        // Made or reparented under it by OnRemove: removed in the next pass, as a root.
        if (!c->object().dying_) MarkRemoving(c->object());
        c->parent_ = nullptr;
        c->Forget();
      }
      o->transform().children_.clear();
      o->transform().parent_ = nullptr;
      o->transform().Forget();
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (transform* p : parents) std::erase_if(p->children_, [](const transform* c) { return c->object().dying_; });
    UnlistBehaviours(doomed);
    // Only this pass's objects: ones marked by OnRemove get their own OnRemove next pass.
    // The store is in creation order like the doomed list: one pass from the first of them.
    std::vector<std::unique_ptr<scene_object>> dying;
    dying.reserve(doomed.size());
    if (!doomed.empty()) {
      auto first = std::lower_bound(objects_.begin(), objects_.end(), doomed.front(),
                                    [](const std::unique_ptr<scene_object>& a, const scene_object* b) {
                                      return Earlier(a.get(), b);
                                    });
      size_t write = static_cast<size_t>(first - objects_.begin()), g = 0;
      for (size_t read = write; read < objects_.size(); ++read) {
        if (g < doomed.size() && objects_[read].get() == doomed[g]) {
          dying.push_back(std::move(objects_[read]));
          ++g;
          continue;
        }
        if (write != read) objects_[write] = std::move(objects_[read]);
        ++write;
      }
      objects_.resize(write);
    }
    if (listener_ && !dying.empty()) listener_->RemovingObjects(dying.size());
    // Remove newest first so that components that look at older objects still find them.
    while (!dying.empty()) dying.pop_back();
    if (listener_) listener_->RemovedObjects();
    // Holes left by removed behaviours go before OnRemove of the next pass can add behaviours.
    Compact();
  }
}

void scene::Clear() {
  refusalsNoted_.clear();
  frozen_ = freezeWanted_ = false;
  for (auto& o : objects_)
    if (!o->transform().root().object().persistent_) MarkRemoving(*o);
  RemoveMarked();
}
