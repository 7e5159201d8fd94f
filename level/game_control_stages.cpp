// The tutorial's stage changes and the warehouse's boss stage, started from the frame step.
#include <algorithm>

#include "level/class_fields.hpp"
#include "level/game_control.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/sound/voice.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/signals.hpp"

namespace {
// Searches to any depth, including below a crate, and adds to out without clearing it.
void CollectCrates(scene_object& o, std::vector<object_ref>& out) {
  for (transform* c : o.transform().children()) {
    if (c->object().HasTag("crate")) out.emplace_back(&c->object());
    CollectCrates(c->object(), out);
  }
}
// The boss level's full-screen tint.
sprite_view* RedTint() {
  scene_object* o = Find("red");
  return o ? o->GetComponent<sprite_view>() : nullptr;
}

sprite_view* BorderSprite(int i) {
  scene_object* o = Find("border" + std::to_string(i));
  return o ? o->GetComponentInTree<sprite_view>() : nullptr;
}
}  // namespace

routine game_control::TutorialChangeStage(float duration) {
  tutorialStageIsready = false;
  // A copy, because tutorialStage may change while the routine waits between frames; text, layout
  // and crates must all belong to one stage.
  const int s = tutorialStage;
  HideTask();
  ShowTask(static_cast<size_t>(s) < tutorialTasks.size() ? tutorialTasks[static_cast<size_t>(s)] : "");
  PlayOneShot(game_fix::sound_goal, transform().position());
  const auto at = [this](int stage, int border) -> vec3 {
    const size_t i = static_cast<size_t>(std::clamp(stage, 0, 6) * 5 + border);
    return i < borderPositions.size() ? borderPositions[i] : vec3{};
  };
  for (int i = 0; i < 5; ++i)
    if (sprite_view* v = BorderSprite(i)) {
      const size_t k = static_cast<size_t>(std::clamp(s, 0, 6) * 5 + i);
      v->sprite = Resources().Sprite("levels/tutorial-level/borders/floor-platform" + (k < borderNames.size() ? borderNames[k] : ""));
    }
  const int from = tutorialPreviousStage;
  for (float t = 0; t < duration;) {
    // Capping t makes the last step land exactly on the new layout. A duration of zero skips the
    // loop and leaves the borders where they are.
    t = std::min(duration, t + game_fix::myDeltaTime);
    for (int i = 0; i < 5; ++i)
      if (scene_object* b = Find("border" + std::to_string(i))) {
        const vec3 a = at(from, i), z = at(s, i);
        // Position and angle are blended together: for border 0 going from stage 2 to 3, halfway
        // is {7, 13.5}.
        const vec3 p = a + (z - a) * (t / duration);
        b->transform().SetPosition({p.x, p.y, 0});
        b->transform().SetRotation(p.z);
      }
    co_await next_frame();
  }
  if (scene_object* group = Find("crate-stage" + std::to_string(s))) {
    std::vector<object_ref> crates;
    CollectCrates(*group, crates);
    for (object_ref& c : crates) {
      if (box_shape* box = c->GetComponent<box_shape>()) box->SetEnabled(true);
      for (const auto& comp : c->components())
        if (comp->typeName() == "crate") comp->SetEnabled(true);
    }
    for (float t = 0; t < 1;) {
      t = std::min(1.0f, t + game_fix::myDeltaTime);
      // A crate can be destroyed during the fade, so its reference is tested each frame.
      for (object_ref& c : crates)
        if (c)
          if (sprite_view* v = c->GetComponentInTree<sprite_view>()) v->color = {1, 1, 1, t};
      co_await next_frame();
    }
  }
  // Set only once the slide and fade are over, so the flag stays false for the whole change.
  tutorialStageIsready = true;
  tutorialPreviousStage = s;
}

// The horde and its music are the boss stage's own; this starts them once the orphans are saved.
void game_control::StartBossStage() {
  startedBossStage = true;
  for (scene_object* crate : FindAllWithTag("crate")) SendHit(*crate, "destroy");
  // The controller is passed as an argument and not captured: a coroutine keeps copies of its
  // parameters, while captures would die with the temporary lambda at the end of this statement.
  StartRoutine("PlayBossMusicA", [](game_control* self) -> routine {
    component_ref<sprite_view> red(RedTint());
    const float a = game_fix::music ? game_fix::music->volume : 0;
    // Lines the second track up with the first, so the crossfade does not jump to another place in
    // the music.
    if (game_fix::music && game_fix::music_child) game_fix::music_child->SetTime(game_fix::music->time());
    for (float t = 0; t < 2;) {
      t += game_fix::myDeltaTime;
      if (game_fix::music) game_fix::music->volume = (2 - t) * 0.5f * a;
      if (game_fix::music_child) game_fix::music_child->volume = t * 0.5f * game_fix::musicVolume;
      if (red) red->color = {0.3f, 0.1f, 0, t * 0.5f * 0.2f};
      co_await next_frame();
    }
    // The last step can carry t past 2, so the final volumes are set exactly here.
    if (game_fix::music) game_fix::music->volume = 0;
    if (game_fix::music_child) game_fix::music_child->volume = game_fix::musicVolume;
    (void)self;
  }(this));
  StartRoutine("SpawnHorde", [](game_control* self) -> routine {
    lootChances = {80, 0, 20, 0, 0};
    enemyChance = 0;
    const float lane0 = ClassFloat("forklift_control", "lane0", kDefaultLane0);
    const int laneCount = ClassInt("forklift_control", "laneCount", kDefaultLaneCount);
    template_ptr health = Resources().Template("prefabs/health");
    template_ptr thug = Resources().Template("prefabs/thug");
    // Without a player the health drop falls around the level's centre.
    const float heroX = self->player ? self->player->transform().position().x : self->levelCenter;
    Instantiate(health, {heroX + Random().Range(-5.5f, 5.5f), groundHeight + 25, 0});
    for (int i = 0; i < enemyGoal; ++i) {
      for (;;) {
        int alive = 0;
        for (scene_object* t : FindAllWithTag("thug"))
          if (t->name().find("dead") == std::string::npos) ++alive;
        // The wait comes between the count and the test, so at least one frame passes per thug
        // even when there is room. enemyLimit is read afresh each time, so a raised limit takes
        // effect in mid-horde.
        co_await next_frame();
        if (alive < self->enemyLimit) break;
      }
      // With laneCount 8 this spans lane0 - 21 to lane0 + 24, the extra left-hand lanes included.
      const float x = Random().Range(lane0 - 21, lane0 + static_cast<float>(laneCount) * 3);
      if (scene_object* t = Instantiate(thug, {x, groundHeight + 18, 1})) t->SetName("boss-thug");
      // The gap shrinks from 3 seconds at calcDifficulty 0 towards 0.75 as it nears 1.5.
      co_await wait_seconds(3 - 1.5 * calcDifficulty);
    }
  }(this));
}

routine game_control::PlayBossMusicB() {
  // Both routines write the same volumes and tint, so the first must stop or they would fight over
  // them each frame.
  StopRoutine("PlayBossMusicA");
  const float lane0 = ClassFloat("forklift_control", "lane0", kDefaultLane0);
  const float laneCount = static_cast<float>(ClassInt("forklift_control", "laneCount", kDefaultLaneCount));
  template_ptr bomb = Resources().Template("prefabs/bomb");
  // Drops the bombs at the quarter points of the lanes: with laneCount 8, at lane0 - 9.75, + 1.5
  // and + 12.75.
  for (int k = 1; k <= 3; ++k)
    Instantiate(bomb, {lane0 - 21 + (laneCount * 3 + 21) * 0.25f * static_cast<float>(k), groundHeight + 25, 0});
  component_ref<sprite_view> red(RedTint());
  // Fades start from the current volumes, since the first fade may have been cut short.
  const float a = game_fix::music ? game_fix::music->volume : 0;
  const float b = game_fix::music_child ? game_fix::music_child->volume : 0;
  const float h = game_fix::musicVolume * 0.8f;
  for (float t = 0; t < 2;) {
    t += game_fix::myDeltaTime;
    // Equals a when t is 0 and h when t is 2, so both tracks settle at 80% of the music volume.
    if (game_fix::music) game_fix::music->volume = h + (2 - t) * 0.5f * (a - h);
    if (game_fix::music_child) game_fix::music_child->volume = h + (2 - t) * 0.5f * (b - h);
    // Begins at the tint where PlayBossMusicA ends, alpha 0.2, and deepens to 0.3.
    if (red) red->color = {0.3f, 0.1f - 0.05f * t, 0, 0.2f + 0.05f * t};
    co_await next_frame();
  }
  if (game_fix::music) game_fix::music->volume = h;
  if (game_fix::music_child) game_fix::music_child->volume = h;
  // Raised only after the two-second fade, letting SpawnHorde keep up to five thugs alive.
  enemyLimit = 5;
}
