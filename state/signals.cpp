/*
 * Blows and other signals are made as children of the object that must react, and blows are found
 * again by scanning those children, so the scene tree itself is the queue.
 */
#include "state/signals.hpp"

#include "state/game_fix.hpp"
#include "state/save_keys.hpp"

scene_object& SendSignal(scene_object& receiver, const std::string& name) { return CreateObject(name, &receiver); }

scene_object* SendGameSignal(const std::string& name) {
  scene_object* persistent = game_fix::PersistentObject();
  return persistent ? &SendSignal(*persistent, name) : nullptr;
}

scene_object& SendHit(scene_object& target, std::string_view kind, vec3 knockBack) {
  scene_object& hit = CreateObject(std::string(kind), &target);
  hit.SetTag(signal_names::hitTag);
  hit.transform().SetPositionInParent(knockBack);
  return hit;
}

std::vector<scene_object*> HitsUnder(const scene_object& o) {
  std::vector<scene_object*> out;
  for (transform* c : o.transform().children())
    if (c->object().HasTag(signal_names::hitTag) && !c->object().removing()) out.push_back(&c->object());
  return out;
}

// Stops at the first match in child order, giving the front of the HitsUnder list without building
// it; both tests must stay alike.
scene_object* FirstHit(const scene_object& o) {
  for (transform* c : o.transform().children())
    if (c->object().HasTag(signal_names::hitTag) && !c->object().removing()) return &c->object();
  return nullptr;
}
