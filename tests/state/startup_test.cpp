/*
 * Checks what the persistent object makes of a save record when the game starts. Boot fills the
 * record in memory, adds game_fix and flushes the pending starts, so most tests read the outcome
 * before a single frame has run. The tests of the paced payout, the clamp on saving and the reset
 * signal change something after that and step frames to see it handled. Static fields of game_fix
 * outlive an engine, so a test that boots several times restores them between cases.
 */
#include <limits>

#include "tests/state/state_fixture.hpp"

namespace state_test {
namespace {

using startup = world;

// Boot gets no preparation here, so saveCreated is missing and the start-up writes the whole
// record.
TEST_F(startup, FirstRunWritesTheResetRecord) {
  Boot();
  EXPECT_EQ(Str("saveCreated"), "true");
  const std::pair<const char*, int> ints[] = {
      {"lives", 5},
      {"extraLives", 0},
      {"ads", 8},
      {"cash", 100},
      {"diamonds", 5},
      {"cashToAdd", 0},
      {"diamondsToAdd", 0},
      {"extraLivesToAdd", 0},
      {"dailyReward", 0},
      {"storePage", 0},
      {"wasMidGame", 0},
      {"tutorial_progress", 0},
      {"story-mode_progress", 0},
      {"loot_magnetCount", 0},
      {"damage_increaseCount", 0},
      {"lifeRegenTime_year", 0},
      {"powerup3ExpireTime_second", 0},
  };
  for (auto [key, value] : ints) {
    // HasKey tells a written 0 from a key that was never written.
    EXPECT_TRUE(Preferences().HasKey(key)) << key;
    EXPECT_EQ(Int(key), value) << key;
  }
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_TRUE(Preferences().HasKey("powerup" + std::to_string(slot)));
    EXPECT_EQ(Str("powerup" + std::to_string(slot)), "");
  }
  EXPECT_EQ(game_fix::levelName, "Tutorial Level");
  EXPECT_EQ(game_fix::levelType, "tutorial");
  EXPECT_EQ(game_fix::thugType, "indoor");
  EXPECT_EQ(game_fix::levelNumber, (std::vector<std::string>{"01", "01"}));
  EXPECT_EQ(fix->currentTime, kNow);
}

// The voice on the persistent object itself becomes the music and the one on its child becomes
// music_child, which starts silent.
TEST_F(startup, SetsUpTheMusicVoicesAndTheTables) {
  Boot();
  ASSERT_NE(game_fix::music.get(), nullptr);
  ASSERT_NE(game_fix::music_child.get(), nullptr);
  EXPECT_EQ(&game_fix::music->object(), persistent);
  EXPECT_NE(game_fix::music_child.get(), game_fix::music.get());
  EXPECT_EQ(game_fix::PersistentObject(), persistent);
  EXPECT_FLOAT_EQ(game_fix::music->volume, 0.6f);
  EXPECT_FLOAT_EQ(game_fix::music_child->volume, 0);
  EXPECT_FLOAT_EQ(game_fix::pageIndicatorColors[1].r, 0.04f);
  EXPECT_FLOAT_EQ(game_fix::pageIndicatorColors[1].g, 0.12f);
  EXPECT_FLOAT_EQ(game_fix::pageIndicatorColors[1].b, 0.2f);
  // A row holds cash, diamonds and extra lives: row 1 pays 200 cash, row 4 pays 2 diamonds and 1
  // extra life.
  EXPECT_EQ(fix->rewards[1], (std::array<int, 3>{200, 0, 0}));
  EXPECT_EQ(fix->rewards[4], (std::array<int, 3>{0, 2, 1}));
  EXPECT_TRUE(persistent->persistent());
  // The one-shot sound template and the panel materials come from the content folder.
  EXPECT_NE(game_fix::audioSourcePrefab, nullptr);
  EXPECT_NE(game_fix::storeUI, nullptr);
  EXPECT_NE(game_fix::maximumAdsUI, nullptr);
  // Missing pictures leave empty slots of the right shape.
  EXPECT_EQ(game_fix::sprite_commonCrates.size(), 19u);
  EXPECT_EQ(game_fix::texture_commonCrates.size(), 19u);
  EXPECT_EQ(game_fix::animation_thugIdle.size(), 2u);
  EXPECT_EQ(game_fix::animation_orphanYipee.size(), 3u);
  EXPECT_EQ(game_fix::animation_death.size(), 1u);
  EXPECT_EQ(game_fix::particleAnimationList.size(), 4u);
  EXPECT_EQ(game_fix::breakingCrateMeshList.size(), 7u);
}

TEST_F(startup, ARunThatEndedInALevelCostsALife) {
  // An ordinary life is taken first and an extra one only when lives is 0, so 0 and 2 become 0 and
  // 1. With neither left both stay at 0 instead of going negative, and without wasMidGame nothing
  // is charged.
  const struct {
    int wasMidGame, lives, extraLives, livesAfter, extraAfter;
  } cases[] = {
      {1, 3, 0, 2, 0},
      {1, 0, 2, 0, 1},
      {1, 0, 0, 0, 0},
      {0, 3, 2, 3, 2},
  };
  for (const auto& c : cases) {
    Boot([&](preferences& p) {
      Existing(p);
      p.SetInt("wasMidGame", c.wasMidGame);
      p.SetInt("lives", c.lives);
      p.SetInt("extraLives", c.extraLives);
    });
    SCOPED_TRACE(std::to_string(c.wasMidGame) + " " + std::to_string(c.lives) + " " + std::to_string(c.extraLives));
    EXPECT_EQ(Int("lives"), c.livesAfter);
    EXPECT_EQ(Int("extraLives"), c.extraAfter);
    EXPECT_EQ(Int("wasMidGame"), 0);  // paid once, not at every later start
    // Boot clears the data folder for the next case but not the static fields, so they are
    // restored here, after the engine has gone, in the same order as in TearDown.
    e.reset();
    game_fix::RestoreStartValues();
  }
}

TEST_F(startup, PendingRewardsArePaidAtOnceAtStartUp) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("cash", 10);
    p.SetInt("cashToAdd", 40);
    p.SetInt("diamondsToAdd", 3);
    p.SetInt("extraLivesToAdd", 2);
  });
  // No frame has run yet, so the 10 + 40 was paid in one go and not by the paced payout.
  EXPECT_EQ(Int("cash"), 50);
  EXPECT_EQ(Int("diamonds"), 3);
  EXPECT_EQ(Int("extraLives"), 2);
  EXPECT_EQ(Int("cashToAdd") + Int("diamondsToAdd") + Int("extraLivesToAdd"), 0);
}

TEST_F(startup, ADamagedHugeBalanceStopsAtTheLargestNumberInsteadOfWrappingRound) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("diamonds", kMax - 5);
    p.SetInt("diamondsToAdd", 100);
  });
  EXPECT_EQ(Int("diamonds"), kMax);  // the flush at start-up
  // Written after the start-up flush, so only the per-frame payout can handle it. The first of the
  // 3 units reaches the maximum; the other two are used up without raising the balance, so nothing
  // stays pending.
  Preferences().SetInt("diamonds", kMax - 1);
  Preferences().SetInt("diamondsToAdd", 3);
  Frames(60);  // the paced payout, one unit at a time
  EXPECT_EQ(Int("diamonds"), kMax);
  EXPECT_EQ(Int("diamondsToAdd"), 0);
}

TEST_F(startup, LoadsWaitsAndProgressFromTheRecord) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("story-mode_progress", 20);
    p.SetInt("adResetTime_year", 2026);
    p.SetInt("adResetTime_hour", 7);
    p.SetInt("powerup2ExpireTime_minute", 42);
  });
  // The first entry is the tutorial's progress, the second the story's.
  EXPECT_EQ(game_fix::levelProgress, (std::vector<int>{0, 20}));
  // Parts of a time that the record lacks read as 0, so a year and an hour alone give {2026, 0, 7,
  // 0, 0}.
  EXPECT_EQ(fix->adResetTime, (time_array{2026, 0, 7, 0, 0}));
  EXPECT_EQ(fix->powerupExpireTime[2], (time_array{0, 0, 0, 42, 0}));
  // The shown number is not simply progress plus one: 20 shows as "20", while a fresh record's 0
  // shows as "01".
  EXPECT_EQ(game_fix::levelNumber[1], "20");
}

TEST_F(startup, ExtraLivesAreClampedOnEverySave) {
  Boot(Existing);
  // The allowed range is 0 to 10000 with both ends included; a value written straight into the
  // record is corrected within one frame.
  for (auto [written, read] : {std::pair{20000, 10000}, std::pair{-3, 0}, std::pair{10000, 10000}, std::pair{7, 7}}) {
    Preferences().SetInt("extraLives", written);
    Frame();
    EXPECT_EQ(Int("extraLives"), read) << written;
  }
}

TEST_F(startup, ResetSignalWritesAFreshRecordAndAsksTheTitleForTheRewardsPanel) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("lives", 1);
    p.SetInt("cash", 999);
    p.SetInt("story-mode_progress", 7);
    // The start-up already charges a life for this and clears the flag, so lives is 0 by the time
    // the reset is asked for.
    p.SetInt("wasMidGame", 1);
    p.SetString("powerup1", "loot_magnet");
  });
  // The request for the panel is an object placed under the one named foreground, so that must
  // exist before the frame that serves the signal.
  scene_object& foreground = CreateObject("foreground");
  Signal("resetSaveGame");
  Frame();
  EXPECT_EQ(Int("lives"), 5);
  EXPECT_EQ(Int("cash"), 100);
  EXPECT_EQ(Int("story-mode_progress"), 0);
  // The progress held in memory has to be reset along with the record, or the two would disagree.
  EXPECT_EQ(game_fix::levelProgress[1], 0);
  EXPECT_EQ(Int("wasMidGame"), 0);
  EXPECT_EQ(Str("powerup1"), "");
  ASSERT_EQ(foreground.transform().childCount(), 1);
  EXPECT_EQ(foreground.transform().GetChild(0)->object().name(), "dailyRewards");
}

}  // namespace
}  // namespace state_test
