// The tutorial's stage changes: the platforms move to the next layout and the stage's crates fade in.
#include <algorithm>

#include "level/game_control.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"

namespace {
// Walks the subtree depth first and tests only descendants, not the object passed in; crates
// nested inside other crates are collected too.
void CollectCrates(scene_object& o, std::vector<object_ref>& out) {
  for (transform* c : o.transform().children()) {
    if (c->object().HasTag("crate")) out.emplace_back(&c->object());
    CollectCrates(c->object(), out);
  }
}

sprite_view* BorderSprite(int i) {
  scene_object* o = Find("border" + std::to_string(i));
  return o ? o->FindBehaviourInTree<sprite_view>() : nullptr;
}
}  // namespace

routine game_control::TutorialChangeStage(float duration) {
  tutorialStageIsready = false;
  // The stage is copied because this routine is suspended between frames; text, platforms and
  // crates then all follow one stage even if the member changes meanwhile.
  const int s = tutorialStage;
  HideTask();
  ShowTask(static_cast<size_t>(s) < tutorialTasks.size() ? tutorialTasks[static_cast<size_t>(s)] : "");
  PlayOneShot(game_fix::sound_goal, transform().position());
  // The position list is flat, five borders to a stage, with the stage held to 0 to 6: stage 2,
  // border 3 reads entry 13. A missing entry gives a zero vector.
  const auto at = [this](int stage, int border) -> vec3 {
    const size_t i = static_cast<size_t>(std::clamp(stage, 0, 6) * 5 + border);
    return i < borderPositions.size() ? borderPositions[i] : vec3{};
  };
  for (int i = 0; i < 5; ++i)
    if (sprite_view* v = BorderSprite(i)) {
      const size_t k = static_cast<size_t>(std::clamp(s, 0, 6) * 5 + i);
      v->sprite = Resources().Sprite("levels/tutorial-level/borders/floor-platform" +
                                     (k < borderNames.size() ? borderNames[k] : ""));
    }
  const int from = tutorialPreviousStage;
  for (float t = 0; t < duration;) {
    // Capping t makes the last pass run at exactly t / duration = 1, so the platforms end on the
    // new layout whatever the frame time. A zero duration skips the loop and moves nothing.
    t = std::min(duration, t + game_fix::myDeltaTime);
    for (int i = 0; i < 5; ++i)
      if (scene_object* b = Find("border" + std::to_string(i))) {
        const vec3 a = at(from, i), z = at(s, i);
        const vec3 p = a + (z - a) * (t / duration);
        b->transform().SetPosition({p.x, p.y, 0});
        // The z of a border entry holds its rotation, not a depth, so the turn is blended along
        // with the position.
        b->transform().SetRotation(p.z);
      }
    co_await next_frame();
  }
  if (scene_object* group = Find("crate-stage" + std::to_string(s))) {
    std::vector<object_ref> crates;
    CollectCrates(*group, crates);
    for (object_ref& c : crates) {
      // Box and behaviour are switched on before the fade, so the crates already take part in the
      // level while still transparent.
      if (box_shape* box = c->FindBehaviour<box_shape>()) box->SetEnabled(true);
      for (const auto& comp : c->components())
        if (comp->typeName() == "crate") comp->SetEnabled(true);
    }
    for (float t = 0; t < 1;) {
      t = std::min(1.0f, t + game_fix::myDeltaTime);
      for (object_ref& c : crates)
        if (c)
          if (sprite_view* v = c->FindBehaviourInTree<sprite_view>()) v->color = {1, 1, 1, t};
      co_await next_frame();
    }
  }
  tutorialStageIsready = true;
  tutorialPreviousStage = s;
}
