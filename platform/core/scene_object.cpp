/*
 * Gives scene objects their identity and reports their changes to the scene. An object takes a
 * slot when built and releases it when destroyed; an object_ref remembers the slot and its
 * generation, so get() turns null once the object is gone, even if the slot has a new holder.
 * Renaming and retagging go through the scene's index, while pose, parent and active changes go to
 * its listener. The slot table is shared by the objects of every scene.
 */
#include "platform/core/scene_object.hpp"

#include <cassert>

#include "platform/core/behaviour.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/scene.hpp"

namespace {
// The slot table behind object_ref: a slot is reused with a new generation after removal.
struct slot_table {
  // Entry 0 is a placeholder that no object gets, since slot 0 marks an empty object_ref.
  std::vector<scene_object*> objects{nullptr};
  std::vector<uint32_t> generations{0};
  std::vector<uint32_t> free;
};
slot_table& Slots() {
  static slot_table t;
  return t;
}
uint32_t AcquireSlot(scene_object* o) {
  auto& t = Slots();
  if (!t.free.empty()) {
    uint32_t s = t.free.back();
    t.free.pop_back();
    t.objects[s] = o;
    return s;
  }
  t.objects.push_back(o);
  t.generations.push_back(1);
  return static_cast<uint32_t>(t.objects.size() - 1);
}
void ReleaseSlot(uint32_t s) {
  auto& t = Slots();
  t.objects[s] = nullptr;
  // A ref taken in slot 1 at generation 1 stops matching here, when the count becomes 2, so the
  // slot can be handed out again.
  ++t.generations[s];
  t.free.push_back(s);
}
}  // namespace

object_ref::object_ref(scene_object* o) {
  if (!o) return;
  slot_ = o->slot_;
  generation_ = Slots().generations[slot_];
}

scene_object* object_ref::get() const {
  if (slot_ == 0) return nullptr;
  auto& t = Slots();
  return t.generations[slot_] == generation_ ? t.objects[slot_] : nullptr;
}

scene_object::scene_object(scene& s, std::string name, uint64_t creationIndex)
    : scene_(&s), name_(std::move(name)), creationIndex_(creationIndex) {
  slot_ = AcquireSlot(this);
}

scene_object::~scene_object() {
  // Components go first, newest first, while the object is still whole.
  while (!components_.empty()) {
    components_.back()->OnDetached();
    components_.pop_back();
  }
  ReleaseSlot(slot_);
}

void scene_object::SetName(std::string name) {
  if (name == name_) return;
  // Must run before the assignment below: the scene gets the old name by pointer to name_ itself.
  scene_->Reindex(*this, &name_, nullptr, name, tag_);
  name_ = std::move(name);
}

void scene_object::SetTag(std::string tag) {
  if (tag == tag_) return;
  scene_->Reindex(*this, nullptr, &tag_, name_, tag);
  tag_ = std::move(tag);
}

bool scene_object::activeInTree() const {
  for (const ::transform* t = &transform_; t; t = t->parent())
    if (!t->object().active_) return false;
  return true;
}

void scene_object::SetEnabled(bool on) {
  if (on == active_) return;
  active_ = on;
  scene_->ObjectChanged(*this);
}

scene_object* scene_object::parent() const { return transform_.parent() ? &transform_.parent()->object() : nullptr; }

component& scene_object::Attach(std::unique_ptr<component> c) {
  c->owner_ = this;
  // Compares addresses, not text: a component still pointing at the shared default takes its name
  // from the registry, and keeps the default if the registry has none.
  if (c->typeName_ == &component::kUnnamed)
    if (const std::string* n = component_registry::instance().NameOf(*c)) c->typeName_ = n;
  component& ref = *c;
  components_.push_back(std::move(c));
  ref.OnAttached();
  return ref;
}

void scene_object::OnParentChanged() {
  // Only roots may be persistent; a child follows its root.
  if (transform_.parent()) persistent_ = false;
  scene_->ObjectChanged(*this);
}

void scene_object::OnTransformChanged() { scene_->ObjectChanged(*this); }

::transform& component::transform() const { return owner_->transform(); }

void component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  OnEnabledChanged();
}

bool component::enabledInTree() const { return enabled_ && owner_->activeInTree(); }
