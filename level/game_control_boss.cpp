// The warehouse's boss stage: the horde, its music and the red tint, started once the orphans are saved.
#include <algorithm>

#include "level/game_control.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/sound/voice.hpp"
#include "rules/blows.hpp"
#include "rules/fighter.hpp"
#include "rules/forklift_record.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/signals.hpp"

namespace {
// The boss level's full-screen tint.
sprite_view* RedTint() {
  scene_object* o = Find("red");
  return o ? o->FindBehaviour<sprite_view>() : nullptr;
}
}  // namespace

// The horde and its music are the boss stage's own; this starts them once the orphans are saved.
void game_control::StartBossStage() {
  // Raised first because StepGoals tests it each frame: the orphan branch closes behind it, and
  // the goal text switches from orphans to enemyCount / enemyGoal.
  startedBossStage = true;
  for (scene_object* crate : AllTagged("crate")) SendHit(*crate, blows::destroy);
  // The lambda captures nothing and takes the controller as a parameter. A coroutine keeps its
  // parameters in its own frame, while captures would die with the temporary lambda at the end of
  // this statement.
  StartResumable("PlayBossMusicA", [](game_control* self) -> routine {
    component_ref<sprite_view> red(RedTint());
    const float a = game_fix::music ? game_fix::music->volume : 0;
    // Lines the second track up with the first, so the crossfade stays at the same place in the
    // music.
    if (game_fix::music && game_fix::music_child) game_fix::music_child->SetTime(game_fix::music->time());
    for (float t = 0; t < 2;) {
      t += game_fix::myDeltaTime;
      if (game_fix::music) game_fix::music->volume = (2 - t) * 0.5f * a;
      if (game_fix::music_child) game_fix::music_child->volume = t * 0.5f * game_fix::musicVolume;
      if (red) red->color = {0.3f, 0.1f, 0, t * 0.5f * 0.2f};
      co_await next_frame();
    }
    // t is advanced before it is used, so the last pass can overshoot: t = 2.02 gives a factor of
    // -0.01. The exact 0 also matters to StepGoals, which waits for it before starting
    // PlayBossMusicB.
    if (game_fix::music) game_fix::music->volume = 0;
    if (game_fix::music_child) game_fix::music_child->volume = game_fix::musicVolume;
    (void)self;
  }(this));
  StartResumable("SpawnHorde", [](game_control* self) -> routine {
    lootChances = {80, 0, 20, 0, 0};
    enemyChance = 0;
    const float lane0 = forklift_record::lane0;
    const int laneCount = forklift_record::laneCount;
    template_ptr health = Resources().Template("prefabs/health");
    template_ptr thug = Resources().Template("prefabs/thug");
    const float heroX = self->player ? self->player->transform().position().x : self->levelCenter;
    CopyTemplate(health, {heroX + Random().FloatBetween(-5.5f, 5.5f), groundHeight + 25, 0});
    for (int i = 0; i < enemyGoal; ++i) {
      for (;;) {
        // Recounted every frame, so the next thug waits until fewer than enemyLimit fighters have
        // a name without "dead". The limit is read afresh too, which lets PlayBossMusicB raise it
        // while the horde is running.
        int alive = 0;
        for (scene_object* t : EveryFighter())
          if (t->name().find("dead") == std::string::npos) ++alive;
        co_await next_frame();
        if (alive < self->enemyLimit) break;
      }
      const float x = Random().FloatBetween(lane0 - 21, lane0 + static_cast<float>(laneCount) * 3);
      if (scene_object* t = CopyTemplate(thug, {x, groundHeight + 18, 1})) t->SetName("boss-thug");
      // The pause shortens with difficulty: 3 seconds at calcDifficulty 0, 1.5 at 1.
      co_await wait_seconds(3 - 1.5 * calcDifficulty);
    }
  }(this));
}

routine game_control::PlayBossMusicB() {
  // Both routines write the same two volumes and the tint, so the first must stop before this one
  // reads its starting values.
  StopResumable("PlayBossMusicA");
  const float lane0 = forklift_record::lane0;
  const float laneCount = static_cast<float>(forklift_record::laneCount);
  template_ptr bomb = Resources().Template("prefabs/bomb");
  // Bombs drop at the quarter points of the horde's spawn range. With lane0 31.5 and 12 lanes the
  // range is 10.5 to 67.5, and they land at 24.75, 39 and 53.25.
  for (int k = 1; k <= 3; ++k)
    CopyTemplate(bomb, {lane0 - 21 + (laneCount * 3 + 21) * 0.25f * static_cast<float>(k), groundHeight + 25, 0});
  component_ref<sprite_view> red(RedTint());
  const float a = game_fix::music ? game_fix::music->volume : 0;
  const float b = game_fix::music_child ? game_fix::music_child->volume : 0;
  const float h = game_fix::musicVolume * 0.8f;
  for (float t = 0; t < 2;) {
    t += game_fix::myDeltaTime;
    // The factor falls from 1 to 0 over the fade, so each track moves in a straight line from its
    // own starting volume to the shared level h.
    if (game_fix::music) game_fix::music->volume = h + (2 - t) * 0.5f * (a - h);
    if (game_fix::music_child) game_fix::music_child->volume = h + (2 - t) * 0.5f * (b - h);
    // Picks up where the first fade ended, at green 0.1 and alpha 0.2, and reaches green 0 and
    // alpha 0.3.
    if (red) red->color = {0.3f, 0.1f - 0.05f * t, 0, 0.2f + 0.05f * t};
    co_await next_frame();
  }
  if (game_fix::music) game_fix::music->volume = h;
  if (game_fix::music_child) game_fix::music_child->volume = h;
  enemyLimit = 5;
}
