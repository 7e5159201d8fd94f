// The corrective probes: crates above, squeezes, edges, conveyors, wall-run ends, falls out of
// the level, the tutorial's goal platforms and the lane limits.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

TEST(hero_probes, ACrateComingDownPutsTheHeroOnItHurt) {
  hero_world w;
  w.Camera();
  scene_object& floor = w.Box("border0", "", {0, -1.5f}, {40, 3});
  player& p = w.Hero({0, 0});
  hero_world::StandOn(p, floor);
  // The crate spans y 2 to 5, so its underside is already below the top of the hero's 2.5-high
  // body. The hero is put on its top at 5 and on its middle at x -0.5, thrown up at 8, and loses
  // 30 health.
  w.Box("crate-falling", "crate", {-0.5f, 3.5f}, {3, 3});
  w.Frame();
  EXPECT_EQ(p.playerState, "hurt");
  EXPECT_NEAR(Pos(p).x, -0.5f, 1e-4f);
  EXPECT_GT(Pos(p).y, 4.9f);
  EXPECT_NEAR(p.jumpInitialForce.y, 8, 1e-4f);
  EXPECT_EQ(p.health, 70);
}

TEST(hero_probes, TwoDifferentCratesSqueezeButTwoFacesOfOneDoNot) {
  for (const bool twoCrates : {true, false}) {
    SCOPED_TRACE(twoCrates ? "two crates" : "one crate around the hero");
    hero_world w;
    w.Camera();
    scene_object& floor = w.Box("border0", "", {0, -1.5f}, {40, 3});
    if (twoCrates) {
      // Faces 0.7 either side of the hero's feet, clear of its centre line.
      w.Box("crate-l", "crate", {-2.2f, 1.5f}, {3, 3});
      w.Box("crate-r", "crate", {2.2f, 1.5f}, {3, 3});
    } else {
      // A hollow crate: one object whose two shapes sit left and right of the hero.
      scene_object& c = w.Box("crate-u", "crate", {-2.2f, 1.5f}, {3, 3});
      box_shape& other = c.AddBehaviour<box_shape>();
      other.SetSize({3, 3});
      // 4.4 from the object's own -2.2 puts the second shape at 2.2, where the other case has its
      // right-hand crate. The faces are the same in both cases, so only the number of objects
      // differs.
      other.SetOffset({4.4f, 0});
    }
    player& p = w.Hero({0, 0});
    hero_world::StandOn(p, floor);
    w.Frame();
    if (twoCrates) {
      EXPECT_EQ(p.playerState, "hurt");
      // A squeeze throws harder than a crate from above, 12 against 8, but costs the same 30
      // health.
      EXPECT_NEAR(p.jumpInitialForce.y, 12, 1e-4f);
      // The throw ends at once against the crate beside it (a wall met while hurt).
      EXPECT_NEAR(Pos(p).y, 0, 0.01f) << "on the top surface at its x (the floor)";
      EXPECT_EQ(p.health, 70);
    } else {
      EXPECT_EQ(p.playerState, "idle");
      EXPECT_EQ(p.health, 100);
    }
  }
}

// A forklift's row of two-high crates driven along the floor at the hero: a standing hero is
// pushed ahead of it, and one knocked back into it ends in front of it, on it or behind it, but
// the row never passes through the hero's body.
TEST(hero_probes, ADrivenRowOfCratesNeverPassesThroughTheHero) {
  struct row_case {
    const char* name;
    const char* state;
    vec3 velocity;
  };
  const row_case cases[] = {
      {"standing", "idle", {}},
      {"knocked back into the row", "hurt", {-3, 3, 0}},
      {"dropping in front of it", "falling", {0, -2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w;
    w.Camera();
    scene_object& floor = w.Box("border-floor", "", {0, -1.5f}, {80, 3});
    // Both crates are children of this object, so moving it drives them as one block 6 high. It
    // starts at the origin, which is why the block's x is later read as the row's x minus 4.
    scene_object& row = CreateObject("row");
    w.Box("crate-steel", "crate", {-4, 1.5f}, {3, 3}, &row);
    w.Box("crate-steel", "crate", {-4, 4.5f}, {3, 3}, &row);
    // A zero velocity marks the standing case: that hero starts at floor height and is attached to
    // the floor, while the others start half a unit up with no surface holding them.
    player& p = w.Hero({0, c.velocity == vec3{} ? 0.0f : 0.5f}, c.state);
    if (c.velocity == vec3{}) hero_world::StandOn(p, floor);
    p.hurtTime = 0.6f;
    p.velocity = c.velocity;
    float deepest = 0;  // how far the row's box reached into the hero's body
    int at = -1;
    for (int f = 0; f < 180; ++f) {
      // 12 units a second is 0.2 a frame, the drive allowed for in the 0.95 limit below. The row
      // moves before the frame runs, so the hero's probes meet it in its new place. Over 180
      // frames it goes 36 units, from x -4 to 32, and stays on the floor, which ends at 40.
      row.transform().MoveBy({12 * kDt, 0, 0});
      w.Frame();
      // The body's centre line lies half a unit behind the hero's position, on the side it faces
      // away from: at x 0 with flip 1 it is at -0.5.
      const float centre = Pos(p).x - 0.5f * static_cast<float>(p.flip), rowX = row.transform().position().x - 4;
      // Width shared by the 1.5-wide body and the 3-wide row, negative while they are apart. With
      // the centre at -0.5 and the row at -2 it is -0.5 - (-1.25) = 0.75.
      const float across = std::min(centre + 0.75f, rowX + 1.5f) - std::max(centre - 0.75f, rowX - 1.5f);
      const float up = std::min(Pos(p).y + 2.5f, 6.0f) - std::max(Pos(p).y, 0.0f);
      // The smaller overlap is the depth, so a hero standing on the row at y 6 counts as 0 deep
      // however much width they share.
      const float depth = std::min(across, up);
      if (depth > deepest) {
        deepest = depth;
        at = f;
      }
    }
    // Half the body's width and a frame's drive: a falling hero meets a wall behind it only once
    // the wall reaches its centre line.
    EXPECT_LT(deepest, 0.95f) << "the row came through the hero at frame " << at;
    EXPECT_GE(Pos(p).y, -0.01f);
  }
}

TEST(hero_probes, EdgesHoldTheHeroInsideAndConveyorsThrowItOff) {
  struct edge_case {
    const char* name;
    const char* tag;
    bool mirroredBelt;
    const char* state;
    float x;
  };
  for (const auto& c :
       {edge_case{"crate", "crate", false, "idle", 3.5f}, edge_case{"conveyor", "conveyor", false, "falling", 0}}) {
    SCOPED_TRACE(c.name);
    hero_world w;
    w.Camera();
    // The surface ends at x 4.5. On a crate the centre line is brought back from 3.6 to 3, which
    // puts the hero's position at 3.5.
    scene_object& s = w.Box(std::string("border-") + c.tag, c.tag, {0, -1.5f}, {9, 3});
    player& p = w.Hero({4.1f, 0});  // centre line 3.6: 0.9 from the right end
    hero_world::StandOn(p, s);
    w.Frame();
    EXPECT_EQ(p.playerState, c.state);
    if (std::string(c.state) == "idle") {
      EXPECT_NEAR(Pos(p).x, c.x, 1e-4f) << "centre line 1.5 inside the end";
    } else {
      // A conveyor does not hold the hero at the same distance from its end: it throws it off to
      // the right and upwards, 4 each way.
      EXPECT_NEAR(p.jumpInitialForce.x, 4, 1e-4f);
      EXPECT_NEAR(p.jumpInitialForce.y, 4, 1e-4f);
    }
  }
}

TEST(hero_probes, BeltsDriftTheHeroAtFiveUnitsASecond) {
  for (const bool mirrored : {false, true}) {
    hero_world w;
    w.Camera();
    scene_object& belt = w.Box("border-belt", "conveyor", {0, -1.5f}, {30, 3});
    belt.AddBehaviour<sprite_view>().mirrorX = mirrored;
    // The belt reaches 15 either side of the middle, so half a second of drift, 5 * 0.5 = 2.5
    // units, ends far from both ends and no edge probe disturbs the result.
    player& p = w.Hero({0.5f, 0});
    hero_world::StandOn(p, belt);
    w.Frames(30);
    EXPECT_NEAR(Pos(p).x, 0.5f + (mirrored ? 2.5f : -2.5f), 1e-3f);
  }
}

TEST(hero_probes, WallRunsEndOnBordersOnlyAboveGroundPlusNine) {
  struct run_case {
    const char* name;
    const char* wallName;
    const char* tag;
    bool landed;
    bool ends;
  };
  const run_case cases[] = {
      {"border wall", "border-wall", "", true, true},
      {"border wall before the first landing", "border-wall", "", false, false},
      {"crate wall", "crate-wall", "crate", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w;
    game_control::groundHeight = 0;
    game_control::levelKind = "type-a";
    w.Camera();
    // The wall's near face is at x 2.5 and its top at 30, far above anything 20 frames can reach,
    // so a run that ends here does not end for want of wall.
    scene_object& wall = w.Box(c.wallName, c.tag, {4, 15}, {3, 30});
    player& p = w.Hero({2, 8}, "wall-run", c.landed);
    // The state is forced rather than reached by a jump, so the hero is made the wall's child by
    // hand. It starts at 8, under the limit of 9, and has to climb past it.
    p.transform().SetParent(&wall.transform());
    w.Frames(20);  // up past 9 above the ground
    EXPECT_EQ(p.playerState == "wall-run", !c.ends);
    if (c.ends) {
      // The wall is on the right, so the negative x throws the hero away from it.
      EXPECT_NEAR(p.jumpInitialForce.x, -4, 1e-4f);
    }
  }
}

TEST(hero_probes, InTheBonusLevelOnlyCratesCanBeRunUp) {
  hero_world w;
  game_control::isBonus = true;
  w.Camera();
  // The border carries no crate tag, so the hero moving towards it must stay falling instead of
  // starting a wall run.
  w.Box("border-wall", "", {4, 6}, {3, 12});
  player& p = w.Hero({1.5f, 4}, "falling");
  p.velocity = {10, 0, 0};
  w.Frames(2);
  EXPECT_EQ(p.playerState, "falling");
}

TEST(hero_probes, FallingOutOfTheLevelNeverKillsAndInTheTutorialRespawnsOnTheCheckpoint) {
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "story level");
    hero_world w;
    game_control::isTutorial = tutorial;
    game_control::groundHeight = -24;
    game_control::ceilingHeight = 37.5f;
    game_control::tutorialStage = 2;  // checkpoint 0
    w.Camera();
    w.Box("border0", "", {-3, -1.5f}, {12, 3});
    w.Box("border1", "", {30, -1.5f}, {12, 3});
    w.Box("border-high", "", {10, 20}, {12, 3});
    // The hero is 5.5 below the ground height. At x 10 only border-high lies in its column,
    // spanning 4 to 16 with its top at 21.5; the two low borders end at 3 and begin at 24.
    player& p = w.Hero({10, -29.5f}, "falling");
    // Turned round first, so that flip reading 1 after the tutorial respawn proves the facing was
    // reset.
    p.FlipX();
    p.velocity = {0, -10, 0};
    w.Frame();
    EXPECT_FALSE(p.isDead);
    if (tutorial) {
      EXPECT_EQ(Parent(p), Find("border0"));
      EXPECT_EQ(p.playerState, "idle");
      EXPECT_NEAR(Pos(p).x, -3, 1e-4f);
      EXPECT_NEAR(Pos(p).y, 0, 1e-4f);
      EXPECT_EQ(p.flip, 1);
    } else {
      EXPECT_EQ(p.playerState, "falling");
      EXPECT_NEAR(p.jumpInitialForce.y, 12, 1e-4f);
      EXPECT_NEAR(Pos(p).y, 21.5f, 0.3f) << "on the topmost surface at its x";
    }
  }
}

TEST(hero_probes, StandingOnTheGoalPlatformMovesTheTutorialOn) {
  hero_world w;
  game_control::isTutorial = true;
  w.Camera();
  scene_object& b0 = w.Box("border0", "", {-3, -1.5f}, {12, 3});
  scene_object& b1 = w.Box("border1", "", {15, -1.5f}, {12, 3});
  player& p = w.Hero({-3, 0});
  hero_world::StandOn(p, b0);
  w.Frame();
  EXPECT_EQ(game_control::tutorialStage, 0);
  // Carried over by hand and attached to the second platform. The three frames that follow would
  // push the stage to 3 if standing there counted every frame.
  p.transform().SetPosition({15, 0, -1});
  hero_world::StandOn(p, b1);
  w.Frames(3);
  EXPECT_EQ(game_control::tutorialStage, 1) << "one step, not one a frame";
}

TEST(hero_probes, LaneLimitsLetGoOfTheCrate) {
  struct lane_case {
    const char* name;
    const char* levelType;
    bool bonus;
    float crateX;
    float upwards;
  };
  // The claw lanes let the hero drop with no upward force, while the forklift and bonus lanes
  // throw it up at 6.
  const lane_case cases[] = {
      {"claw lanes, right", "type-a", false, 69, 0},
      {"claw lanes, left", "type-a", false, 33, 0},
      {"forklift lanes, right", "type-b", false, 69, 6},
      {"bonus, left", "", true, -30, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hero_world w;
    game_control::levelKind = c.levelType;
    game_control::isBonus = c.bonus;
    game_control::ceilingHeight = 6;
    w.Camera();
    scene_object& crate = w.Box("crate-lane", "crate", {c.crateX, 4.5f}, {3, 3});
    // The crate's top is 4.5 + 1.5 = 6, the hero's height, and the half unit in x sets its centre
    // line over the crate's middle, away from the crate's own edges.
    player& p = w.Hero({c.crateX + 0.5f, 6});
    hero_world::StandOn(p, crate);
    w.Frame();
    EXPECT_EQ(Parent(p), nullptr);
    EXPECT_EQ(p.playerState, "falling");
    EXPECT_NEAR(p.jumpInitialForce.y, c.upwards, 1e-4f);
  }
}

TEST(hero_probes, TheCeilingStopsTheRise) {
  hero_world w;
  game_control::ceilingHeight = 5;
  w.Camera();
  // The hero is already 0.2 above the ceiling and still rising. Only the upward speed is taken
  // away; the sideways 3 is kept.
  player& p = w.Hero({0, 5.2f}, "falling");
  p.velocity = {3, 10, 0};
  w.Frame();
  EXPECT_EQ(p.velocity.y, 0);
  EXPECT_EQ(p.velocity.x, 3);
}
}  // namespace
