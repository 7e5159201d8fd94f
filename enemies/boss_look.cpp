#include "enemies/boss_look.hpp"

#include "platform/core/scene_object.hpp"
#include "state/surfaces.hpp"

namespace {
// A head taller than the horde around it; the picture stands on its feet, so it
// grows upwards and stays clear of the health bar above it.
constexpr float kBossScale = 1.22f;
} // namespace

void ShowBossLook(scene_object &thug, scene_object *sprite) {
  if (!sprite || !NameHas(thug, "boss"))
    return;
  sprite->transform().SetLocalScale({kBossScale, kBossScale, 1});
}
