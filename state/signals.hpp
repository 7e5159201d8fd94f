#pragma once
// The two ways behaviours send each other word without calling each other: signal objects and hit
// signals. Both are empty scene objects parented under the receiver, which finds them among its
// own children in its frame step, serves them and removes them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.hpp"

// A signal object named `name` under `receiver` (for example "successScene" under the persistent
// object, "retryLevel" under "Main Camera").
scene_object& SendSignal(scene_object& receiver, const std::string& name);
// The same under the persistent object (the one carrying game_fix::music); null if there is none.
scene_object* SendGameSignal(const std::string& name);

// A blow: an object tagged "hit", named by the kind of blow ("slash", "slash-heavy", "projectile",
// "fireball", "destroy", ...), under the struck object, with the knock-back in its local position.
scene_object& SendHit(scene_object& target, std::string_view kind, vec3 knockBack = {});
// The hit signals under `o` that are not yet being removed, oldest first. The struck behaviour
// consumes at most one a frame (and removes it), so two blows of one frame take two frames.
std::vector<scene_object*> HitsUnder(const scene_object& o);
// The oldest of them, or null.
scene_object* FirstHit(const scene_object& o);
// The one way a receiver reads its blows: the oldest hit signal under `o` whose name `takes`
// accepts (each receiver tests names as its rules say, exactly or by a word), or null. The rest
// stay for later frames.
template <class Takes>
scene_object* NextHit(const scene_object& o, Takes&& takes) {
  for (scene_object* s : HitsUnder(o))
    if (takes(s->name())) return s;
  return nullptr;
}
