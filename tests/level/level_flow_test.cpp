// The level's own flow: the goal finishes it once, the clock ends the bonus level, retry reloads
// at once, quit fades to the title, and the camera after a fall.
#include "crates/crate.hpp"
#include "hero/player.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/save_keys.hpp"
#include "state/signals.hpp"
#include "tests/level/level_fixture.hpp"

namespace level_test {
namespace {

TEST_F(level_world, OrphanGoalFinishesTheLevelOnce) {
  Enter("factory");
  UntilCanStart();
  game_control::orphans = game_control::orphanGoal;
  Frame();
  EXPECT_TRUE(game_control::reachedGoal);
  EXPECT_TRUE(game_control::levelFinished);
  EXPECT_EQ(WaitingSignals(signal_names::successScene), 1);
  for (int f = 0; f < 10; ++f) {
    Frame();
    EXPECT_EQ(WaitingSignals(signal_names::successScene), 0) << f;
  }
  // The persistent object's fade ends in the success scene, one level further on.
  Frames(90);
  EXPECT_EQ(e->sceneName(), "success-scene");
  EXPECT_EQ(game_fix::levelProgress[1], 1);
}

TEST_F(level_world, BonusLevelEndsOnceWhenItsTimeRunsOut) {
  Enter("bonus-level");
  UntilCanStart();
  game_control::roundTime = 0.05f;
  int sent = 0;
  for (int f = 0; f < 12; ++f) {
    Frame();
    sent += WaitingSignals(signal_names::successScene);
  }
  EXPECT_FLOAT_EQ(game_control::roundTime, 0);
  EXPECT_TRUE(game_control::levelFinished);
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(game_control::reachedGoal);
}

// Entering the bonus level counts it as done, so from its first frame the saved progress names
// the next level. The round is still the bonus level's: no crate draws a claw's lane, and a hero
// high over the field is not pulled in to the claw lanes' edge.
TEST_F(level_world, TheBonusLevelStaysABonusLevelAfterCountingItselfDone) {
  Enter("bonus-level");
  ASSERT_GE(UntilCanStart(), 0);
  int crates = 0;
  for (scene_object* o : AllTagged("crate"))
    if (const crate* k = o->FindBehaviour<crate>()) {
      ++crates;
      EXPECT_EQ(k->dropLane, 0) << o->name();
    }
  EXPECT_GT(crates, 0);
  player* hero = Find("player")->FindBehaviour<player>();
  hero->transform().SetParent(nullptr);
  hero->transform().SetPosition({10, 34, hero->transform().position().z});
  hero->playerState = "falling";
  hero->velocity = {};
  Frame();
  EXPECT_NEAR(hero->transform().position().x, 10, 0.5f);
}

TEST_F(level_world, RetryReloadsAfterOneFrameWithoutFade) {
  Enter("factory");
  UntilCanStart();
  const uint64_t before = Controller()->serial();
  const float startY = Controller()->initialPosition.y;
  SendSignal(*Find("Main Camera"), signal_names::retryLevel);
  Frame();  // served; the routine waits one frame
  EXPECT_EQ(Find("foreground")->FindBehaviour<sprite_view>()->color.a, 0);
  Frame();  // the reload
  EXPECT_EQ(e->sceneName(), "factory");
  ASSERT_NE(Controller(), nullptr);
  EXPECT_NE(Controller()->serial(), before);
  Frame();
  EXPECT_FALSE(game_control::canStart);
  EXPECT_NEAR(Controller()->initialPosition.y, startY, 1e-4);
  EXPECT_GT(Find("Main Camera")->transform().position().y, startY + 20);
}

TEST_F(level_world, QuitFadesToTheTitleWithTheMusicPlaying) {
  Enter("warehouse", [](preferences& p) {
    p.SetString("saveCreated", "true");
    p.SetInt("cashToAdd", 30);
  });
  UntilCanStart();
  SendSignal(*Find("Main Camera"), signal_names::quitLevel);
  Frames(30);
  EXPECT_EQ(e->sceneName(), "warehouse");
  const float half = Find("foreground")->FindBehaviour<sprite_view>()->color.a;
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.7f);
  Frames(40);
  EXPECT_EQ(e->sceneName(), "title-screen");
  ASSERT_TRUE(game_fix::music);
  EXPECT_TRUE(game_fix::music->playing());
  EXPECT_EQ(game_fix::music->clip->path, "soundtrack/warehouse");
}

TEST_F(level_world, CameraStaysAfterAFallAndFollowsADeathOnBoard) {
  Enter("road-train");
  UntilCanStart();
  game_control::activeCamera = game_control::gameStarted = true;
  scene_object* hero = Find("player");
  // The hero's own behaviour would take it back to its hold on the trailer; here only the camera counts.
  hero->FindBehaviour<player>()->SetEnabled(false);
  hero->transform().SetPosition({-20, -30, 0});
  game_control::roundOver = true;
  game_control::fellFromVehicle = true;
  const vec3 kept = game_control::targetPosition;
  Frames(5);
  EXPECT_EQ(game_control::targetPosition, kept);
  game_control::fellFromVehicle = false;
  Frame();
  EXPECT_FLOAT_EQ(game_control::targetPosition.x, -20);
  EXPECT_FLOAT_EQ(game_control::targetPosition.y, -27);
  // The round clock stops with the round.
  const float clock = game_control::roundTime;
  Frames(3);
  EXPECT_FLOAT_EQ(game_control::roundTime, clock);
}

TEST_F(level_world, PhotoModeZoomsOutToTwelveWhenSwitchedOn) {
  Enter("factory");
  UntilCanStart();
  game_control::cameraTargetZoom = 30;
  e->input().BeginFrame();
  e->input().KeyPress("c");
  e->Step(1.0 / 60);
  e->input().KeyRelease("c");
  EXPECT_TRUE(game_fix::cameraMode);
  EXPECT_FLOAT_EQ(game_control::cameraTargetZoom, 12);
  Frames(200);
  EXPECT_FLOAT_EQ(Find("Main Camera")->FindBehaviour<camera>()->halfHeight, 12);
}

TEST_F(level_world, ClockAndCountersShowTheRound) {
  Enter("factory", [](preferences& p) {
    p.SetString("saveCreated", "true");
    p.SetInt("lives", 2);
    p.SetInt("lifeRegenTime_year", 2030);  // no life grows back meanwhile
    p.SetInt("extraLives", 3);
    p.SetInt("cash", 250);
  });
  UntilCanStart();
  game_control::gameStarted = true;
  game_control::roundTime = 65.4f;
  game_control::orphans = 4;
  Frame();
  auto text = [](const char* name) { return Find(name)->FindBehaviour<ui_text>()->text; };
  EXPECT_EQ(text("timeText"), "Time: 1:05");
  EXPECT_EQ(text("goalText"), "4 / 10");
  EXPECT_EQ(text("cashText"), "250");
  EXPECT_EQ(text("extraLifeText"), "3");
  EXPECT_EQ(text("lifeText"), "");
  // Lives may have grown back on the wall clock meanwhile; the hearts show the stored count.
  const int lives = Preferences().GetInt(save_keys::lives);
  ASSERT_LT(lives, 5);
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(Find("heartIcon" + std::to_string(j + 1))->FindBehaviour<ui_image>()->sprite,
              j < lives ? game_fix::sprite_heartRed : game_fix::sprite_heartEmpty)
        << j;
  EXPECT_EQ(Find("extraLifeIcon")->FindBehaviour<ui_image>()->sprite, game_fix::sprite_heartBlue);
  EXPECT_EQ(text("levelName"), "Level 01 - Factory");
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

TEST_F(level_world, DeathPanelWordsFollowItsMaterial) {
  Enter("factory");
  UntilCanStart();
  EXPECT_FLOAT_EQ(Find("deathTime")->FindBehaviour<ui_text>()->color.a, 0);
  Resources().Material("materials/deathScreen")->tint = color::white();
  Frame();
  EXPECT_FLOAT_EQ(Find("deathTime")->FindBehaviour<ui_text>()->color.a, 1);
  EXPECT_FLOAT_EQ(Find("deathGoalProgress")->FindBehaviour<ui_text>()->color.a, 1);
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

TEST_F(level_world, TutorialBordersSlideToTheNextStage) {
  Enter("tutorial-level");
  UntilCanStart();
  // The hero stands on border0, which would finish stage 3 at once; here only the slide counts.
  Find("player")->FindBehaviour<player>()->SetEnabled(false);
  Controller()->tutorialPreviousStage = 2;
  game_control::tutorialStage = 3;
  Frame();  // the stage change starts
  EXPECT_FALSE(game_control::tutorialStageIsready);
  Frames(29);  // half a second of the one-second slide
  const vec3 half = Find("border0")->transform().position();
  EXPECT_NEAR(half.x, 7, 0.4f);
  EXPECT_NEAR(half.y, 13.5f, 0.5f);
  Frames(40);
  EXPECT_TRUE(game_control::tutorialStageIsready);
  EXPECT_FLOAT_EQ(Find("border0")->transform().position().x, 17);
  EXPECT_FLOAT_EQ(Find("border0")->transform().position().y, 28.5f);
  EXPECT_EQ(Find("taskText")->FindBehaviour<ui_text>()->text, "Land on a wall to wall run");
}

TEST_F(level_world, WarehouseTurnsIntoABossStageAtTheOrphanGoal) {
  Enter("warehouse");
  UntilCanStart();
  std::vector<object_ref> crates;
  for (scene_object* c : AllTagged("crate")) crates.emplace_back(c);
  ASSERT_FALSE(crates.empty());
  game_control::orphans = game_control::orphanGoal;
  Frame();
  EXPECT_TRUE(game_control::startedBossStage);
  EXPECT_FALSE(game_control::reachedGoal);
  EXPECT_EQ(WaitingSignals(signal_names::successScene), 0);
  // Every crate on the forklifts takes its "destroy" hit and breaks up.
  Frames(3);
  for (const object_ref& c : crates) EXPECT_TRUE(!c || c->removing() || !c->HasTag("crate"));
  EXPECT_EQ(Find("goalText")->FindBehaviour<ui_text>()->text, "0 / 12");
}

}  // namespace
}  // namespace level_test
