/*
 * Builds the level catalogue and checks its lists, then checks how saved progress picks a level
 * from them. BuildLevelCatalogue fills parallel lists in game_fix, indexed by series and then by
 * level. UpdateLevels reads those lists with currentSeries and levelProgress, and leaves the
 * chosen name, type, thugs and number in other game_fix fields. All of this is class-wide state,
 * so it is restored around each fixture test.
 */
#include <gtest/gtest.h>

#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"

namespace {

class LevelCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_fix::RestoreStartValues();
    BuildLevelCatalogue();
    // This has to follow the build, because seriesNames gives the number of progress entries, one
    // for each series.
    game_fix::levelProgress.assign(game_fix::seriesNames.size(), 0);
  }
  void TearDown() override { game_fix::RestoreStartValues(); }
};

TEST_F(LevelCatalogueTest, HoldsBothSeriesInOrder) {
  ASSERT_EQ(game_fix::seriesNames, (std::vector<std::string>{"Tutorial", "Story Mode"}));
  EXPECT_EQ(game_fix::levelNames[0], (std::vector<std::string>{"Tutorial Level"}));
  EXPECT_EQ(game_fix::levelNames[1],
            (std::vector<std::string>{"Factory", "Loading Dock", "Road Train", "Freight Yard", "Freight Train",
                                      "Whaves", "Cargo Ship", "Shipyard", "Semi Trucks", "Warehouse", "Bonus Level"}));
  // These numbers stand for kinds, one for each level name above: the cases below show 1 as
  // type-a, 2 as type-b and 4 as bonus.
  EXPECT_EQ(game_fix::levelTypeAssignments[1], (std::vector<int>{1, 2, 3, 1, 3, 1, 3, 2, 3, 2, 4}));
  EXPECT_EQ(game_fix::levelThugs[1][3], "outdoor");
  EXPECT_EQ(game_fix::levelThugs[1][8], "indoor");
  EXPECT_FLOAT_EQ(game_fix::levelTrackLoops[1][9].x, 78.055f);
  EXPECT_FLOAT_EQ(game_fix::levelTrackLoops[0][0].y, 50.142f);
  // Building again replaces the catalogue rather than adding a second copy.
  BuildLevelCatalogue();
  EXPECT_EQ(game_fix::seriesNames.size(), 2u);
}

// The level repeats with the length of the series, 11 for the story: progress 14 gives index 3.
// The bonus level does not raise the number, so that is progress + 1 less the bonus levels reached
// so far. Progress 21 has reached two, giving 22 - 2 = 20, the same as the Warehouse before it.
// Numbers below ten get a leading zero.
TEST_F(LevelCatalogueTest, ProgressSelectsTheLevelAndItsNumber) {
  const struct {
    int series, progress;
    const char* level;
    const char* type;
    const char* thugs;
    int inbounds;
    const char* number;
  } cases[] = {
      {0, 0, "Tutorial Level", "tutorial", "indoor", 0, "01"},
      {1, 0, "Factory", "type-a", "indoor", 0, "01"},
      {1, 9, "Warehouse", "type-b", "indoor", 9, "10"},
      {1, 10, "Bonus Level", "bonus", "indoor", 10, "10"},
      {1, 11, "Factory", "type-a", "indoor", 0, "11"},
      {1, 14, "Freight Yard", "type-a", "outdoor", 3, "14"},
      {1, 20, "Warehouse", "type-b", "indoor", 9, "20"},
      {1, 21, "Bonus Level", "bonus", "indoor", 10, "20"},
      {1, 22, "Factory", "type-a", "indoor", 0, "21"},
      {1, 120, "Bonus Level", "bonus", "indoor", 10, "110"},
      // A damaged negative progress is held to the start of the series.
      {1, -1, "Factory", "type-a", "indoor", 0, "01"},
  };
  for (const auto& c : cases) {
    game_fix::currentSeries = c.series;
    game_fix::levelProgress[static_cast<size_t>(c.series)] = c.progress;
    game_fix::UpdateLevels();
    SCOPED_TRACE(std::to_string(c.series) + "/" + std::to_string(c.progress));
    EXPECT_EQ(game_fix::levelName, c.level);
    EXPECT_EQ(game_fix::levelType, c.type);
    EXPECT_EQ(game_fix::thugType, c.thugs);
    EXPECT_EQ(game_fix::levelProgressInbounds, c.inbounds);
    ASSERT_EQ(game_fix::levelNumber.size(), 2u);
    EXPECT_EQ(game_fix::levelNumber[static_cast<size_t>(c.series)], c.number);
    // Back to zero, so that the next case starts without progress left over in the other series.
    game_fix::levelProgress[static_cast<size_t>(c.series)] = 0;
  }
}

// Both forms are lower case with hyphens for spaces. Saved progress is found by this key, so
// renaming a series also changes where its progress is looked up.
TEST(LevelNamesTest, ScenesAndProgressKeysComeFromNames) {
  EXPECT_EQ(SceneNameOf("Tutorial Level"), "tutorial-level");
  EXPECT_EQ(SceneNameOf("Whaves"), "whaves");
  EXPECT_EQ(SceneNameOf("Bonus Level"), "bonus-level");
  EXPECT_EQ(ProgressKey("Tutorial"), "tutorial_progress");
  EXPECT_EQ(ProgressKey("Story Mode"), "story-mode_progress");
}

}  // namespace
