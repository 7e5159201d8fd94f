// Saved progress is held to the range the level arithmetic can use wherever it is read: extreme or
// negative values from a damaged or hand-edited save give a playable level, never an overflow, an
// infinite difficulty or a goal already met.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "state/level_catalogue.hpp"
#include "state/save_record.hpp"
#include "tests/level/level_fixture.hpp"

namespace level_test {
namespace {

using progress_bounds = level_world;

TEST_F(progress_bounds, ExtremeSavedProgressGivesAFiniteDifficultyAndReachableGoals) {
  for (const char* scene : {"factory", "bonus-level"}) {
    for (int saved : {-270, -1, INT_MIN, 2147483646, INT_MAX, kMaxProgress + 1}) {
      SCOPED_TRACE(std::string(scene) + " from progress " + std::to_string(saved));
      Enter(scene, [&](preferences& p) {
        p.SetString("saveCreated", "true");
        p.SetInt("story-mode_progress", saved);
      });
      Frames(2);
      ASSERT_NE(Controller(), nullptr);
      ASSERT_EQ(game_fix::levelProgress.size(), 2u);
      EXPECT_GE(game_fix::levelProgress[1], 0);
      EXPECT_LE(game_fix::levelProgress[1], kMaxProgress);
      // Entering the bonus level counts it as done: the story goes on at its first level.
      EXPECT_EQ(game_fix::levelName, "Factory");
      EXPECT_TRUE(std::isfinite(game_control::calcDifficulty)) << game_control::calcDifficulty;
      EXPECT_GE(game_control::roundDifficulty, 100);
      EXPECT_GE(game_control::orphanGoal, 10);
      EXPECT_GE(game_control::enemyGoal, 12);
      if (std::string(scene) == "bonus-level") {
        EXPECT_GE(game_control::timeLimit, 50);
      }
      EXPECT_FALSE(game_control::reachedGoal);
      e.reset();
      Fresh();
    }
  }
}

TEST(ProgressBounds, AddingSaturatesAndTheRecordCheckHoldsTheRange) {
  EXPECT_EQ(AddProgress(kMaxProgress, 1), kMaxProgress);
  EXPECT_EQ(AddProgress(INT_MAX, 1), kMaxProgress);
  EXPECT_EQ(AddProgress(-5, 1), 0);
  EXPECT_EQ(AddProgress(3, 1), 4);
  for (auto [saved, held] : {std::pair{-270, 0}, {INT_MIN, 0}, {INT_MAX, kMaxProgress}, {20, 20}}) {
    preference_map r = FreshRecord();
    r["story-mode_progress"] = saved;
    r["tutorial_progress"] = saved;
    std::string why;
    ASSERT_TRUE(CheckSaveRecord(r, {}, why)) << why;
    EXPECT_EQ(r["story-mode_progress"], preference_value(held)) << saved;
    EXPECT_EQ(r["tutorial_progress"], preference_value(held)) << saved;
  }
}

}  // namespace
}  // namespace level_test
