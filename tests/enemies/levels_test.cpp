// Thugs and the boss stage in the real level scenes, entered the way `--scene` enters them, the
// intro played through the real input path, at a fixed frame time and seed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/bomb.hpp"
#include "enemies/thug.hpp"
#include "hero/player.hpp"
#include "machinery/claw_control.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/sound/voice.hpp"
#include "level/level_rules.hpp"
#include "state/save_keys.hpp"
#include "state/signals.hpp"
#include "tests/level/level_fixture.hpp"

namespace {
using namespace level_test;

class enemy_levels : public level_world {
 protected:
  player& Hero() const { return *Find("player")->FindBehaviour<player>(); }

  // The first touch after the intro sends the hero on its entry; steps until play has started
  // and the hero stands on something.
  void PlayIntro() {
    ASSERT_GE(UntilCanStart(), 0);
    e->input().BeginFrame();
    e->input().Press({640, 200});
    e->Step(1.0 / 60);
    e->input().BeginFrame();
    e->input().Release({640, 200});
    e->Step(1.0 / 60);
    player& h = Hero();
    for (int f = 0; f < 60 * 20 && !(game_control::gameStarted && h.playerState == "idle" && h.landedFromStartA); ++f)
      Frame();
    ASSERT_TRUE(game_control::gameStarted);
    ASSERT_EQ(h.playerState, "idle");
  }

  static std::vector<thug*> Horde() {
    std::vector<thug*> out;
    for (scene_object* o : AllTagged("thug"))
      if (o->name() == "boss-thug" && !o->removing())
        if (thug* t = o->FindBehaviour<thug>()) out.push_back(t);
    return out;
  }
  // A scripted blow: a critical slash, unless one is still waiting under the thug.
  static void Strike(thug& t) {
    if (HitsUnder(t.object()).empty()) SendHit(t.object(), "slash-critical", {3, 3, 0});
  }
};

// A thug leaping out of a crate near a hero who stands still on the factory floor: it lands, runs
// to the hero and slashes, and the hero loses the 20 of a slash.
TEST_F(enemy_levels, FactoryThugFromACrateLandsRunsToTheStillHeroAndSlashes) {
  Enter("factory");
  // Two idle figures stand by on the ledge until play starts.
  ASSERT_GE(UntilCanStart(), 0);
  EXPECT_NE(Find("thug-a1"), nullptr);
  EXPECT_NE(Find("thug-a"), nullptr);
  PlayIntro();
  EXPECT_EQ(Find("thug-a1"), nullptr);
  EXPECT_EQ(Find("thug-a"), nullptr);
  // A quiet field: the claws drop nothing more, so only the thug can hurt the hero.
  claw_control::droppingCrates = false;
  Frames(60);
  player& h = Hero();
  ASSERT_EQ(h.playerState, "idle");
  const vec3 at = h.transform().position();
  // A steel crate on the floor 7 to the hero's left, made to release a thug the crate's own way.
  game_control::enemyChance = 101;
  scene_object* crate = CopyTemplate(e->resources().Template("prefabs/crate"), {at.x - 7, at.y + 1.5f, 0});
  ASSERT_NE(crate, nullptr);
  crate->SetName("crate-steel");
  Frame();
  game_control::enemyChance = 0;

  const float before = h.health;
  thug* t = nullptr;
  bool landed = false, ran = false;
  int slashes = 0;
  for (int f = 0; f < 60 * 10 && h.health == before; ++f) {
    const bool slashing = t && t->slashFrame >= 0;
    Frame();
    if (scene_object* o = t ? nullptr : FirstTagged("thug")) t = o->FindBehaviour<thug>();
    if (!t) continue;
    landed = landed || (t->thugState == "idle" && t->object().parent() != nullptr);
    ran = ran || std::fabs(t->runSpeed) > 3;
    if (!slashing && t->slashFrame >= 0) ++slashes;
  }
  ASSERT_NE(t, nullptr) << "the crate released no thug";
  EXPECT_TRUE(landed);
  EXPECT_TRUE(ran);
  EXPECT_GE(slashes, 1);
  EXPECT_FLOAT_EQ(h.health, before - 20);
  EXPECT_EQ(t->object().name(), "thug");  // the crate leap is over
  // Struck from its side, not run through.
  EXPECT_LT(t->transform().position().x, at.x + 0.5f);
}

// The warehouse's boss stage, from the orphan goal to the success scene: the music crossfades,
// the horde comes at most three at a time until half is defeated, three bombs fall at half, and
// defeating the goal finishes the level once.
TEST_F(enemy_levels, WarehouseBossStageFromTheOrphanGoalToTheSuccessScene) {
  Enter("warehouse");
  PlayIntro();
  ASSERT_TRUE(game_control::isBossStage);
  ASSERT_EQ(game_control::enemyGoal, 12);
  voice& music = *game_fix::music;
  voice& layer = *game_fix::music_child;
  const float a = music.volume;
  ASSERT_GT(a, 0);

  game_control::orphans = game_control::orphanGoal;
  Frame();
  ASSERT_TRUE(game_control::startedBossStage);
  EXPECT_FALSE(game_control::reachedGoal);

  // Each thug lives ten seconds and then falls to scripted blows: long enough that the horde
  // fills up to its limit and waits.
  const sprite_view* red = Find("red")->FindBehaviour<sprite_view>();
  const int goal = game_control::enemyGoal;
  const int spacing = static_cast<int>(std::floor((3 - 1.5f * game_control::calcDifficulty) * 60));
  const int64_t start = e->time().frame;
  std::vector<std::pair<object_ref, int64_t>> seen;  // each horde thug and the frame it came
  int maxBeforeHalf = 0, maxAfter = 0, bombs = 0, successSignals = 0;
  while (e->time().frame - start < 60 * 120 && !game_control::levelFinished) {
    Hero().health = Hero().healthMax;  // the hero is not what is tested here
    const bool half = game_control::enemyCount >= goal / 2;
    const bool musicB = Controller()->ResumableRunning("PlayBossMusicB");
    Frame();
    const int64_t f = e->time().frame - start;
    // The crossfade: half way after a second, the level track silent and the boss layer full after two.
    if (f == 60) {
      EXPECT_NEAR(music.volume, 0.5f * a, 0.05f);
      EXPECT_NEAR(layer.volume, 0.5f * game_fix::musicVolume, 0.05f);
      EXPECT_NEAR(red->color.a, 0.1f, 0.01f);
    }
    if (f == 122) {
      EXPECT_FLOAT_EQ(music.volume, 0);
      EXPECT_FLOAT_EQ(layer.volume, game_fix::musicVolume);
    }
    if (!musicB && Controller()->ResumableRunning("PlayBossMusicB")) {
      // The three bombs, a quarter, a half and three quarters of the way from 10.5 to 67.5, at y 1.
      for (scene_object* o : AllTagged("fuse"))
        if (scene_object* b = o->parent();
            b && b->FindBehaviour<bomb>() && std::fabs(b->transform().position().y - 1) < 0.5f)
          for (float x : {24.75f, 39.0f, 53.25f})
            if (std::fabs(b->transform().position().x - x) < 0.01f) ++bombs;
      EXPECT_GE(game_control::enemyCount, goal / 2);
    }
    int alive = 0;
    for (thug* t : Horde()) {
      if (t->isDead) continue;
      ++alive;
      if (std::none_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first.get() == &t->object(); }))
        seen.emplace_back(&t->object(), f);
    }
    (half ? maxAfter : maxBeforeHalf) = std::max(half ? maxAfter : maxBeforeHalf, alive);
    for (auto& [o, since] : seen)
      if (o && f - since >= 600)
        if (thug* t = o->FindBehaviour<thug>(); t && !t->isDead) Strike(*t);
    successSignals += WaitingSignals(signal_names::successScene);
  }
  ASSERT_TRUE(game_control::levelFinished);
  EXPECT_EQ(game_control::enemyCount, goal);
  EXPECT_EQ(static_cast<int>(seen.size()), goal);
  EXPECT_EQ(maxBeforeHalf, 3);
  EXPECT_GT(maxAfter, 3);
  EXPECT_LE(maxAfter, 5);
  EXPECT_EQ(bombs, 3);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].second - seen[i - 1].second, spacing) << i;
  EXPECT_FLOAT_EQ(music.volume, 0.8f * game_fix::musicVolume);
  EXPECT_FLOAT_EQ(layer.volume, 0.8f * game_fix::musicVolume);
  EXPECT_EQ(Controller()->enemyLimit, 5);

  // Finished once, then the success scene.
  EXPECT_TRUE(game_control::reachedGoal);
  for (int f = 0; f < 10; ++f) {
    Frame();
    successSignals += WaitingSignals(signal_names::successScene);
  }
  EXPECT_EQ(successSignals, 1);
  Frames(90);
  EXPECT_EQ(e->sceneName(), "success-scene");
}

// The horde's size and spacing by difficulty, with every thug defeated as soon as it comes.
TEST_F(enemy_levels, HordeSizeAndSpacingByDifficulty) {
  struct row {
    int difficulty;
    int thugs;
    float spacing;
  };
  for (const row r : {row{100, 12, 3}, row{125, 24, 2.25f}}) {
    SCOPED_TRACE(r.difficulty);
    e.reset();
    Fresh();
    Enter("warehouse");
    ASSERT_GE(UntilCanStart(), 0);
    // The round's difficulty as the set-up derives it (the first round reaches the warehouse at 101).
    game_control::roundDifficulty = static_cast<float>(r.difficulty);
    game_control::calcDifficulty = CalcDifficultyFor(game_control::roundDifficulty);
    game_control::enemyGoal = EnemyGoalFor(game_control::roundDifficulty);
    ASSERT_EQ(game_control::enemyGoal, r.thugs);
    game_control::gameStarted = true;  // the horde does not need the hero's entry
    game_control::orphans = game_control::orphanGoal;
    std::vector<int> arrivals;
    for (int f = 0; f < 60 * 80 && !game_control::levelFinished; ++f) {
      Frame();
      for (thug* t : Horde())
        if (!t->isDead) {
          arrivals.push_back(f);
          t->health = 0;  // defeated at once: only the spacing holds the horde back
        }
    }
    EXPECT_TRUE(game_control::levelFinished);
    ASSERT_EQ(static_cast<int>(arrivals.size()), r.thugs);
    const int spacing = static_cast<int>(std::lround(r.spacing * 60));
    for (size_t i = 1; i < arrivals.size(); ++i) {
      EXPECT_GE(arrivals[i] - arrivals[i - 1], spacing - 1) << i;
      EXPECT_LE(arrivals[i] - arrivals[i - 1], spacing + 2) << i;
    }
  }
}

// Half the horde defeated while the first crossfade still runs: the second phase waits for the
// level track to be exactly silent and starts the frame after.
TEST_F(enemy_levels, SecondMusicPhaseWaitsForTheLevelTrackToFallSilent) {
  Enter("warehouse");
  ASSERT_GE(UntilCanStart(), 0);
  game_control::gameStarted = true;
  game_control::orphans = game_control::orphanGoal;
  Frame();
  game_control::enemyCount = game_control::enemyGoal / 2;
  int silentAt = -1, startedAt = -1;
  for (int f = 0; f < 200 && startedAt < 0; ++f) {
    Frame();
    if (Controller()->ResumableRunning("PlayBossMusicB")) {
      startedAt = f;
    } else if (silentAt < 0 && game_fix::music->volume == 0) {
      silentAt = f;
    }
  }
  ASSERT_GE(silentAt, 0);
  EXPECT_EQ(startedAt, silentAt + 1);
  EXPECT_GE(startedAt, 119);  // not before the two seconds of the first crossfade
}

}  // namespace
