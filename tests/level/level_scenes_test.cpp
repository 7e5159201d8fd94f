// Every level scene, started as `--scene NAME` starts it, sets itself up from the save record and
// reaches the end of its intro with nothing missing.
#include "platform/core/log.hpp"
#include "platform/draw/camera.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/level_catalogue.hpp"
#include "tests/level/level_fixture.hpp"
#include "tests/support/resource_checks.hpp"

namespace level_test {
namespace {

// Scenes run one after another in a single test, so whatever one leaves behind would blur the next
// one's result. The log is emptied before entry, and the engine is replaced after the checks.
TEST_F(level_world, EveryLevelSceneReachesTheEndOfItsIntro) {
  for (const char* scene : kLevelScenes) {
    SCOPED_TRACE(scene);
    ClearLoggedLines();
    Enter(scene);
    EXPECT_EQ(e->sceneName(), scene);
    // levelName holds the displayed title, such as "Tutorial Level", so it goes through
    // SceneNameOf before it can equal a scene name such as "tutorial-level".
    EXPECT_EQ(SceneNameOf(game_fix::levelName), scene);
    ASSERT_NE(Controller(), nullptr);
    ASSERT_NE(game_fix::PersistentObject(), nullptr);
    const int frames = UntilCanStart();
    // At 60 frames a second these bounds hold the intro to between about 1.7 and 3.3 seconds. The
    // lower one also catches an intro that is skipped.
    EXPECT_GT(frames, 100);
    EXPECT_LT(frames, 200);
    // The camera is back at its start after the descent.
    EXPECT_NEAR(Controller()->offsetHeight, Controller()->initialPosition.y, 0.5f);
    // The flag is expected by the end of the intro, without this test feeding in a touch.
    EXPECT_EQ(Preferences().GetInt("wasMidGame"), 1);
    ASSERT_TRUE(game_fix::music);
    // A missing clip becomes an empty path, which fails the comparison instead of dereferencing
    // null.
    EXPECT_EQ(game_fix::music->clip ? game_fix::music->clip->path : "", std::string("soundtrack/") + scene);
    EXPECT_TRUE(LoggedLines().empty()) << (LoggedLines().empty() ? "" : LoggedLines()[0]);
    ExpectNothingMissing(e->resources());
    // The old engine goes before Fresh and the next Enter, since game code talks to the newest
    // engine alive.
    e.reset();
    Fresh();
  }
}

TEST_F(level_world, LevelKindSetsFieldAndZoom) {
  struct row {
    const char* scene;
    float ground, ceiling, zoom, levelCenter, scrollFactor;
  } rows[] = {
      {"factory", -24, 6, 6, 51, 12},
      {"loading-dock", -24, 6, 6, 39, 20},
      {"road-train", -6, 1000, 9, 0, 24},
      {"bonus-level", -3, 36, 9, 0, 12},
      {"tutorial-level", -24, 37.5f, 9, 7.5f, 12},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.scene);
    Enter(r.scene);
    // One frame is enough: these values come from the scene's setup, not from play.
    Frame();
    EXPECT_FLOAT_EQ(game_control::groundHeight, r.ground);
    EXPECT_FLOAT_EQ(game_control::ceilingHeight, r.ceiling);
    EXPECT_FLOAT_EQ(game_control::targetSize, r.zoom);
    EXPECT_FLOAT_EQ(Controller()->levelCenter, r.levelCenter);
    EXPECT_FLOAT_EQ(Controller()->backgroundScrollFactor, r.scrollFactor);
    e.reset();
    Fresh();
  }
}

TEST_F(level_world, SecondPassOfTheStoryIsHarder) {
  // Progress 14 is the round's fourth level; entering "factory" moves it to 11 (same round).
  Enter("factory", [](preferences& p) {
    p.SetString("saveCreated", "true");
    p.SetInt("story-mode_progress", 14);
    p.SetInt("cash", 77);
  });
  Frame();
  // Series 1 is the story, so its progress is read from levelProgress[1].
  EXPECT_EQ(game_fix::currentSeries, 1);
  EXPECT_EQ(game_fix::levelProgress[1], 11);
  EXPECT_FLOAT_EQ(game_control::roundDifficulty, 102);
  EXPECT_NEAR(game_control::calcDifficulty, 1.5f - 75.0f / 52.0f, 1e-5);
  EXPECT_EQ(game_control::orphanGoal, 11);
  EXPECT_EQ(game_control::enemyGoal, 13);
  // At difficulty 102 the calculated part is 1.5 - 75/52, about 0.058, which makes the chance
  // about 13.17.
  EXPECT_NEAR(game_control::enemyChance, (1.5f - 75.0f / 52.0f) * 3 + 13, 1e-4);
  // Moving the progress back to 11 must leave the rest of the save record alone.
  EXPECT_EQ(Preferences().GetInt("cash"), 77);
}

TEST_F(level_world, BonusLevelCountsItselfAndGivesOnlyDiamonds) {
  Enter("bonus-level", [](preferences& p) {
    p.SetString("saveCreated", "true");
    p.SetInt("story-mode_progress", 10);
  });
  Frame();
  // The difficulty belongs to progress 10, although the level has already counted itself and
  // progress reads 11 below. Were it taken after the count, it would be 102.
  EXPECT_FLOAT_EQ(game_control::roundDifficulty, 101);
  EXPECT_FLOAT_EQ(game_control::timeLimit, 50);
  EXPECT_EQ(game_fix::levelProgress[1], 11);
  EXPECT_TRUE(game_fix::isBonus);
  EXPECT_EQ(game_control::lootChances, (std::vector<float>{0, 0, 0, 0, 100}));
  // No "Touch to Start": play begins with the end of the intro.
  UntilCanStart();
  EXPECT_TRUE(game_control::gameStarted);
  EXPECT_TRUE(game_control::activeCamera);
}

TEST_F(level_world, TutorialPlatformsStandAtTheirFirstPlaces) {
  Enter("tutorial-level");
  UntilCanStart();
  // Each row is x, y and rotation in degrees; the two at x = 34.5 stand upright, one 12 above the
  // other.
  const float places[5][3] = {{-3, -1.5f, 0}, {15, -1.5f, 0}, {34.5f, 12, 90}, {34.5f, 24, 90}, {17, 49.5f, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    scene_object* b = Find("border" + std::to_string(i));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->transform().position().x, places[i][0]);
    EXPECT_FLOAT_EQ(b->transform().position().y, places[i][1]);
    EXPECT_NEAR(b->transform().rotation(), places[i][2], 1e-4);
  }
  EXPECT_TRUE(game_control::isTutorial);
  EXPECT_TRUE(game_control::gameStarted);
  EXPECT_TRUE(game_control::tutorialStageIsready);
  EXPECT_EQ(Find("taskText")->FindBehaviour<ui_text>()->text, "Swipe to jump");
  // These crates must already exist while the first hint is still showing.
  for (int s = 4; s <= 6; ++s) EXPECT_NE(Find("crate-stage" + std::to_string(s)), nullptr) << s;
}

TEST_F(level_world, FreightTrainSwaysUpAndDownAndWheelsTurnAtTheirLimit) {
  Enter("freight-train");
  Frame();
  game_control* c = Controller();
  EXPECT_FLOAT_EQ(game_control::vehicleSpeed, 210);
  EXPECT_FLOAT_EQ(c->vehicleIntensity, 0.03f);
  // Entry 0 is the sway along x. At zero it adds nothing, so the trailer's x below must still
  // equal its start after 30 frames.
  EXPECT_EQ(c->vehicleAxisMotion[0], 0);
  EXPECT_FLOAT_EQ(c->maxWheelSpeed, 50);
  ASSERT_FALSE(c->trailers.empty());
  const float x0 = c->trailerInitialPos[0].x;
  Frames(30);
  EXPECT_FLOAT_EQ(c->trailers[0]->transform().position().x, x0);
  // The limit is divided by the game speed: at a game speed of 2 the wheels would be held to 25.
  EXPECT_FLOAT_EQ(c->wheelSpeed, 50 / game_fix::gameSpeed);
  // The road has moved on and wrapped: it stays within half a clip width of its start.
  ASSERT_FALSE(c->roads.empty());
  // For a clip 60 wide starting at x = 0 the bound is -30, past which WrapRight moves the strip
  // one width to the right.
  EXPECT_GE(c->roads[0]->transform().position().x, c->roadInitialPositionX - 0.5f * c->roadClipWidth[0]);
}

TEST_F(level_world, NonLevelScenesKeepTheCurrentLevel) {
  Enter("title-screen", [](preferences& p) {
    p.SetString("saveCreated", "true");
    p.SetInt("story-mode_progress", 4);
  });
  EXPECT_EQ(e->sceneName(), "title-screen");
  EXPECT_NE(game_fix::PersistentObject(), nullptr);
  // Entering a level would move the progress to that level's place in the round; the title screen
  // must leave the saved 4 as it is.
  EXPECT_EQ(game_fix::levelProgress[1], 4);
  EXPECT_EQ(game_fix::levelName, "Tutorial Level");
  ASSERT_TRUE(game_fix::music);
  EXPECT_EQ(game_fix::music->clip->path, "soundtrack/main-track");
}

}  // namespace
}  // namespace level_test
