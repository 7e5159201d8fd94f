#include "enemies/boss_look.hpp"

#include "platform/api.hpp"
#include "state/surfaces.hpp"

namespace {
// A head taller than the horde around it; the picture stands on its feet, so it grows upwards.
constexpr float kBossScale = 1.22f;
// The figure is about 3.6 tall: the bar goes up by what the head does.
constexpr float kFigureHeight = 3.6f;
}  // namespace

void ShowBossLook(scene_object& thug, scene_object* sprite, scene_object* healthCanvas) {
  if (!sprite || !NameHas(thug, "boss")) return;
  sprite->transform().SetLocalScale({kBossScale, kBossScale, 1});
  if (healthCanvas) {
    transform& bar = healthCanvas->transform();
    bar.SetPositionInParent(bar.positionInParent() + vec3{0, (kBossScale - 1) * kFigureHeight, 0});
  }
}
