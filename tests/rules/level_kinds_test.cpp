// The level-kind table against the names the catalogue hands out, and the lanes read through it.
#include <gtest/gtest.h>

#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"
#include "rules/lanes.hpp"
#include "rules/level_kinds.hpp"
#include "state/game_fix.hpp"

namespace {

// A kind the catalogue can assign but the table lacks would play as no kind at all: no lanes, no
// intro, the round's reset ceiling and ground.
TEST(level_kinds, EveryKindTheCatalogueNamesHasItsRowAndOthersChangeNothing) {
  for (const std::string& name : game_fix::levelTypes) {
    SCOPED_TRACE(name);
    EXPECT_EQ(std::string(LevelKindNamed(name).name), name);
  }
  EXPECT_EQ(&LevelKindNamed("Tutorial"), &LevelKindNamed("tutorial")) << "the tutorial's name is read in any case";
  for (const char* other : {"", "type-d", "type-a "}) {
    SCOPED_TRACE(other);
    const level_kind& k = LevelKindNamed(other);
    EXPECT_EQ(k.lanes, lane_rig::none);
    EXPECT_EQ(k.intro, level_intro::none);
    EXPECT_FALSE(k.tutorial || k.bonus || k.vehicles || k.gravityBeforePlay);
    EXPECT_FALSE(k.ceilingHeight || k.groundHeight || k.vehicleSpeed || k.enemyChanceBase || k.scrollFactor);
    EXPECT_EQ(k.lootChances, kLootChances);
  }
}

// The forklifts' span reaches 8 lanes past their count; a level without lanes has no extra span.
TEST(level_kinds, LanesAreReadAndWrittenThroughTheRigTheKindNames) {
  claw_record::laneCount = 5;
  forklift_record::laneCount = 7;
  EXPECT_EQ(LaneSpan(LevelKindNamed("type-a")), 5);
  EXPECT_EQ(LaneSpan(LevelKindNamed("type-b")), 15);

  claw_record::droppingCrates = forklift_record::droppingCrates = false;
  claw_record::clawSpeed = forklift_record::forkliftSpeed = 0;
  SetDroppingCrates(lane_rig::forklifts, true);
  SetRigSpeed(lane_rig::claws, 5);
  SetDroppingCrates(lane_rig::none, true);
  SetRigSpeed(lane_rig::none, 9);
  EXPECT_FALSE(claw_record::droppingCrates);
  EXPECT_TRUE(forklift_record::droppingCrates);
  EXPECT_EQ(claw_record::clawSpeed, 5);
  EXPECT_EQ(forklift_record::forkliftSpeed, 0);

  claw_record::laneCount = forklift_record::laneCount = kDefaultLaneCount;
  claw_record::droppingCrates = forklift_record::droppingCrates = false;
  claw_record::clawSpeed = 5;
}
}  // namespace
