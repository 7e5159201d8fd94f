#include "platform/core/log.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/state/state_fixture.hpp"

namespace state_test {
namespace {

using scene_flow = world;

TEST_F(scene_flow, OneSignalIsServedPerFrameFirstFoundFirst) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("healing_increaseCount", 2);
  });
  object_ref unknown = Signal("mystery");
  scene_object& holder = Signal("holder");
  CreateObject("healing_increase", &holder).SetTag("equip");  // found depth first, before the next
  Signal("collectReward");
  Frame();
  EXPECT_EQ(Str("powerup0"), "healing_increase");
  EXPECT_EQ(Int("healing_increaseCount"), 1);
  EXPECT_EQ(Int("dailyReward"), 0);
  Frame();
  EXPECT_EQ(Int("dailyReward"), 1);  // the reward is collected one frame later
  Frames(3);
  EXPECT_TRUE(unknown);                                // never served, never removed
  EXPECT_EQ(persistent->transform().childCount(), 3);  // the music child, the unknown one, the holder
}

TEST_F(scene_flow, EquippingTakesTheFirstFreeSlotForAnHour) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetString("powerup0", "loot_magnet");
    p.SetString("powerup2", "health_increase");
    // The clock stands in 2026, so a year of 2030 keeps both slots occupied. Without it the expiry
    // time would be zero, long past, and the slots would run out.
    for (const char* w : {"powerup0ExpireTime_year", "powerup2ExpireTime_year"}) p.SetInt(w, 2030);
    p.SetInt("damage_increaseCount", 1);
  });
  Signal("damage_increase", "equip");
  Frame();
  EXPECT_EQ(Str("powerup1"), "damage_increase");
  EXPECT_EQ(Int("damage_increaseCount"), 0);
  EXPECT_EQ(fix->powerupExpireTime[1], (time_array{2026, 60, 13, 0, 0}));
  EXPECT_EQ(game_fix::activePowerups, "<loot_magnet><damage_increase><health_increase>");
}

TEST_F(scene_flow, AFifthPowerupIsConsumedAndChangesNothing) {
  const char* names[] = {"loot_magnet", "health_increase", "loot_magnet", "damage_increase"};
  Boot([&](preferences& p) {
    Existing(p);
    for (int slot = 0; slot < 4; ++slot) {
      p.SetString("powerup" + std::to_string(slot), names[slot]);
      p.SetInt("powerup" + std::to_string(slot) + "ExpireTime_year", 2030);
    }
    p.SetInt("healing_increaseCount", 3);
  });
  object_ref signal = Signal("healing_increase", "equip");
  Frame();
  EXPECT_FALSE(signal);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Str("powerup" + std::to_string(slot)), names[slot]);
  EXPECT_EQ(Int("healing_increaseCount"), 3);
}

TEST_F(scene_flow, CollectingTheDailyReward) {
  const struct {
    int row;
    bool collectable;
    int cash, diamonds, extraLives, nextRow;
  } cases[] = {
      {0, true, 50, 0, 0, 1}, {1, true, 200, 0, 0, 2},
      {3, true, 0, 1, 1, 4},  {4, true, 0, 2, 1, 4},  // the last row repeats
      {2, false, 0, 0, 0, 2},                         // not yet: the signal is consumed and nothing happens
      {9, true, 50, 0, 0, 1},  // a damaged row starts the streak again instead of reading past the table
  };
  for (const auto& c : cases) {
    Boot([&](preferences& p) {
      Existing(p);
      p.SetInt("dailyReward", c.row);
      p.SetInt("rewardExpireTime_year", 2030);
      if (!c.collectable) p.SetInt("rewardCollectTime_year", 2030);
    });
    SCOPED_TRACE("row " + std::to_string(c.row));
    object_ref signal = Signal("collectReward");
    Frame();
    EXPECT_FALSE(signal);
    EXPECT_EQ(Int("cashToAdd") + Int("cash"), c.cash);
    EXPECT_EQ(Int("diamondsToAdd") + Int("diamonds"), c.diamonds);
    EXPECT_EQ(Int("extraLivesToAdd") + Int("extraLives"), c.extraLives);
    EXPECT_EQ(Int("dailyReward"), c.nextRow);
    if (c.collectable) {
      EXPECT_EQ(fix->rewardCollectTime, (time_array{2026, 61, 12, 0, 0}));
      EXPECT_EQ(fix->rewardExpireTime, (time_array{2026, 62, 12, 0, 0}));
    }
    e.reset();
    game_fix::RestoreStartValues();
  }
}

TEST_F(scene_flow, FinishingALevelCountsProgressAndSavesBeforeTheSceneChange) {
  const struct {
    int series, progress;
    bool bonus;
    int seriesAfter, progressAfter;
  } cases[] = {
      {1, 3, false, 1, 4},
      {1, 10, true, 1, 10},  // the bonus level counts its own progress when it starts
      {0, 0, false, 1, 0},   // the tutorial leads into the story
  };
  for (const auto& c : cases) {
    Boot([&](preferences& p) {
      Existing(p);
      p.SetInt("story-mode_progress", c.series == 1 ? c.progress : 0);
      p.SetInt("wasMidGame", 1);
      p.SetInt("cashToAdd", 0);
    });
    game_fix::currentSeries = c.series;
    game_fix::isBonus = c.bonus;
    Frame();
    // Written just before the signal, so the amount is still pending when the level ends. Cash is
    // read next, before the frame that pays it.
    Preferences().SetInt("cashToAdd", 25);
    const int cashBefore = Int("cash");
    Signal("successScene");
    // No foreground object exists here, so there is no fade and the scene changes within this one
    // frame.
    Frame();
    SCOPED_TRACE("series " + std::to_string(c.series) + " progress " + std::to_string(c.progress));
    EXPECT_EQ(e->sceneName(), "success-scene");
    EXPECT_EQ(game_fix::currentSeries, c.seriesAfter);
    EXPECT_EQ(Int("story-mode_progress"), c.progressAfter);
    EXPECT_EQ(Int("tutorial_progress"), 0);
    EXPECT_EQ(Int("wasMidGame"), 0);
    EXPECT_EQ(Int("cash"), cashBefore + 25);  // pending rewards are flushed on the way
    EXPECT_EQ(Int("cashToAdd"), 0);
    e.reset();
    game_fix::RestoreStartValues();
  }
}

TEST_F(scene_flow, ASecondSuccessRequestDoesNotCountTheLevelAgain) {
  const struct {
    int series, progress;
    bool fade;
    int seriesAfter, progressAfter;
  } cases[] = {
      {1, 3, true, 1, 4},   // the second is served while the first fades
      {1, 3, false, 1, 4},  // no cover: the second is left for the first frame of the new scene
      {0, 0, true, 1, 0},   // the tutorial's second request must not count the first story level
  };
  for (const auto& c : cases) {
    Boot([&](preferences& p) {
      Existing(p);
      p.SetInt("story-mode_progress", c.progress);
    });
    game_fix::currentSeries = c.series;
    if (c.fade) CreateObject("foreground").AddBehaviour<sprite_view>();
    Signal("successScene");
    Signal("successScene");  // two paths that finish the level
    for (int i = 0; i < 90 && e->sceneName().empty(); ++i) Frame();
    Frames(5);
    SCOPED_TRACE("series " + std::to_string(c.series) + (c.fade ? " with" : " without") + " a fade");
    EXPECT_EQ(e->sceneName(), "success-scene");
    EXPECT_EQ(game_fix::currentSeries, c.seriesAfter);
    EXPECT_EQ(Int("story-mode_progress"), c.progressAfter);
    EXPECT_EQ(persistent->transform().childCount(), 1);  // only the music child: both requests are gone
    e.reset();
    game_fix::RestoreStartValues();
  }
}

TEST_F(scene_flow, SignalsLeadToTheirScenes) {
  const struct {
    const char* signal;
    int progress;
    const char* scene;
  } cases[] = {
      {"loadSplash", 0, "level-splash"}, {"quitLevel", 0, "title-screen"}, {"loadLevel", 1, "loading-dock"},
      {"loadLevel", 5, "whaves"},        {"loadLevel", 10, "bonus-level"},
  };
  for (const auto& c : cases) {
    Boot([&](preferences& p) {
      Existing(p);
      p.SetInt("story-mode_progress", c.progress);
    });
    game_fix::currentSeries = 1;
    Signal(c.signal);
    Frame();
    EXPECT_EQ(e->sceneName(), c.scene) << c.signal << " " << c.progress;
    e.reset();
    game_fix::RestoreStartValues();
  }
}

TEST_F(scene_flow, QuittingFadesTheCoverAndTheMusicThenStartsTheTitleTrack) {
  Boot(Existing);
  game_fix::currentSeries = 1;
  scene_object& foreground = CreateObject("foreground");
  sprite_view& cover = foreground.AddBehaviour<sprite_view>();
  game_fix::music->volume = 0.6f;
  Signal("quitLevel");
  Frame();  // served, and the fade begins at once
  EXPECT_NEAR(cover.color.a, 1.0f / 60, 1e-5);
  EXPECT_NEAR(game_fix::music->volume, 0.6f * (1 - 1.0f / 60), 1e-5);
  Frames(30);
  EXPECT_NEAR(cover.color.a, 31.0f / 60, 1e-4);
  EXPECT_NEAR(game_fix::music->volume, 0.6f * (1 - 31.0f / 60), 1e-4);
  // About a second of game time in all; the cover goes with the old scene.
  int frames = 31;
  while (e->sceneName().empty() && frames < 80) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(e->sceneName(), "title-screen");
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 62);
  EXPECT_TRUE(e->resources().requested().count("sound:soundtrack/main-track"));
  EXPECT_FLOAT_EQ(game_fix::music->volume, 0.6f);
  EXPECT_FLOAT_EQ(game_fix::levelTrackLoop.x, 71.4095f);  // the story's current level: the factory
}

TEST_F(scene_flow, AFadeWhoseCoverDisappearsEndsEarly) {
  Boot(Existing);
  scene_object& foreground = CreateObject("foreground");
  foreground.AddBehaviour<sprite_view>();
  Signal("loadSplash");
  Frames(5);
  Remove(foreground);
  Frames(2);
  EXPECT_EQ(e->sceneName(), "level-splash");
}

TEST_F(scene_flow, TheWayToTheSuccessScreenKeepsTheMusicUp) {
  Boot(Existing);
  game_fix::currentSeries = 1;
  CreateObject("foreground").AddBehaviour<sprite_view>();
  game_fix::music->volume = 0.6f;
  Signal("successScene");
  Frames(30);
  EXPECT_FLOAT_EQ(game_fix::music->volume, 0.6f);
}

TEST_F(scene_flow, LevelsLoadTheThugFramesOfTheirKind) {
  for (const char* kind : {"indoor", "outdoor"})
    for (int k = 1; k <= 2; ++k)
      WriteFakePng(dir / "assets" / "characters" / "thug" / ("thug-" + std::string(kind) + std::to_string(k)) / "idle" /
                   "00.png");
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("story-mode_progress", 3);  // the freight yard, an outdoor level
  });
  ASSERT_EQ(game_fix::animation_thugIdle.size(), 2u);
  ASSERT_EQ(game_fix::animation_thugIdle[1].size(), 1u);
  EXPECT_EQ(game_fix::animation_thugIdle[1][0]->path, "characters/thug/thug-indoor2/idle/00");
  game_fix::currentSeries = 1;
  Signal("loadLevel");
  Frame();
  EXPECT_EQ(e->sceneName(), "freight-yard");
  ASSERT_EQ(game_fix::animation_thugIdle.size(), 2u);
  EXPECT_EQ(game_fix::animation_thugIdle[0][0]->path, "characters/thug/thug-outdoor1/idle/00");
  EXPECT_EQ(game_fix::animation_thugIdle[1][0]->path, "characters/thug/thug-outdoor2/idle/00");
  EXPECT_EQ(game_fix::animation_thugDead.size(), 2u);
}

}  // namespace
}  // namespace state_test

namespace state_test {
namespace {
using scene_flow = world;
// A level scene that cannot be loaded left a screen with only the music on it, for good.
TEST_F(scene_flow, ASceneThatCannotBeLoadedGoesBackToWhereItWasAskedFrom) {
  // The game's content with the first story level broken.
  content = dir / "content";
  fs::create_directories(content);
  const fs::path real = ZANTELO_DEFAULT_CONTENT_DIR;
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), content / entry.path().filename());
  fs::create_directories(content / "scenes");
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    if (entry.path().filename() != "factory.json")
      fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
  std::ofstream(content / "scenes/factory.json") << "{\"objects\": [";

  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("story-mode_progress", 0);
  });
  game_fix::currentSeries = 1;
  ClearLoggedLines();
  Signal("loadLevel");
  Frames(3);
  EXPECT_EQ(e->sceneName(), "level-splash");
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_NE(LoggedLines()[0].find("factory.json"), std::string::npos) << LoggedLines()[0];
  EXPECT_NE(e->scene().Find("Main Camera"), nullptr);  // a scene with something on it

  // The splash asks for the level again when its animation ends: a second failure leaves for the
  // title, and says nothing new.
  for (int i = 0; i < 60 * 20 && e->sceneName() != "title-screen"; ++i) Frame();
  EXPECT_EQ(e->sceneName(), "title-screen");
  EXPECT_NE(e->scene().Find("CanvasScreenspace"), nullptr);
  EXPECT_EQ(LoggedLines().size(), 1u);
}
}  // namespace
}  // namespace state_test
