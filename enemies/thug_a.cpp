#include "enemies/thug_a.hpp"

#include "rules/round_record.hpp"
#include "rules/title_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

void thug_a::SetUp() {
  player = FirstTagged("Player");
  // Two figures, one named with "1", always show the two looks, in an order drawn per level start.
  thugVariation = NameHas(object(), "1") ? title_record::randomThugsA + 1 : 2 - title_record::randomThugsA;
  thugRenderer = object().FindBehaviour<sprite_view>();
  animation_idle =
      Resources().Frames("characters/thug/thug-" + game_fix::thugType + std::to_string(thugVariation) + "/idle");
  // The scene gives the figure no look: its first is this level's kind.
  if (sprite_view* v = thugRenderer.get(); v && !v->sprite && !animation_idle.empty()) v->sprite = animation_idle[0];
}

void thug_a::FrameStep() {
  sprite_view* v = thugRenderer.get();
  if (v) v->transform().SetLocalRotation(0);
  if (thugState == "idle" && !animation_idle.empty()) {
    const float n = static_cast<float>(animation_idle.size());
    animationFrame += game_fix::myDeltaTime * 10;
    while (animationFrame >= n) animationFrame -= n;
    if (v) v->sprite = animation_idle[static_cast<size_t>(animationFrame)];
  }
  if (scene_object* hero = player.get();
      !flipped && hero && hero->transform().position().x > transform().position().x) {
    if (v) v->mirrorX = false;
    transform().MoveBy({0.5f, 0, 0});
    flipped = true;
  }
  if (round_record::gameStarted) Remove(object());
}
