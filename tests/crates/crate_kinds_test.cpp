// Crate set-up and motion: kinds from the set-up names, the claw's release window, the three
// ground probes, belts, the bonus level's lanes and tipping, and falling again when a support goes.
#include <cmath>

#include "platform/draw/sprite_view.hpp"
#include "tests/crates/crate_world.hpp"

namespace crate_test {
namespace {

// Builds crates under different set-up names, level kinds and surroundings, then steps frames to
// see which kind they become and where they come to rest. Placement is mostly exact: a crate is 3
// high, so its centre rests 1.5 above whatever holds it. Being a child of another object decides
// much of the motion, since a crate with a parent is carried along and one without falls until a
// probe finds support. Tests therefore check both the parent and the position. The claw cases
// share a fixture that adds factory settings on top of the common world.
TEST_F(world, KindsHitPointsAndPicturesFollowTheSetUpName) {
  struct kind_case {
    const char* name;
    int lowest, highest;
  };
  for (const kind_case& c :
       {kind_case{"crate-wood-weak", 0, 5}, kind_case{"crate-wood", 0, 11}, kind_case{"crate-steel", 12, 17},
        kind_case{"crate-glass", 18, 18}, kind_case{"crate", 0, 18}}) {
    SCOPED_TRACE(c.name);
    bool sawLowest = false, sawHighest = false;
    // Enough draws to meet both ends of the widest range, 0 to 18, which proves that neither end
    // is cut off.
    for (int i = 0; i < 200; ++i) {
      crate& k = Crate({0, 50, 0}, c.name);
      ASSERT_GE(k.crateId, c.lowest);
      ASSERT_LE(k.crateId, c.highest);
      sawLowest |= k.crateId == c.lowest;
      sawHighest |= k.crateId == c.highest;
      // Ids 0 to 5 are weak wood with 20 hitpoints, 6 to 11 wood with 50, 12 to 17 steel with 100,
      // and 18 is glass with 10. Weak wood shares the type "wood".
      const char* kind = k.crateId <= 11 ? "wood" : k.crateId <= 17 ? "steel" : "glass";
      const float hp = k.crateId <= 5 ? 20 : k.crateId <= 11 ? 50 : k.crateId <= 17 ? 100 : 10;
      EXPECT_EQ(k.crateType, kind);
      EXPECT_EQ(k.hitpoints, hp);
      // Set-up replaces the name it was given: "crate-wood-weak" and a plain "crate" both end up
      // named by kind.
      EXPECT_EQ(k.object().name(), std::string("crate-") + kind);
      EXPECT_EQ(k.child->FindBehaviour<sprite_view>()->sprite,
                game_fix::sprite_commonCrates[static_cast<size_t>(k.crateId)]);
      EXPECT_EQ(k.sound_break, k.crateId == 18   ? game_fix::sound_breakGlass
                               : k.crateId >= 12 ? game_fix::sound_breakSteel
                                                 : game_fix::sound_breakWood);
      Remove(k.object());
    }
    EXPECT_TRUE(sawLowest && sawHighest);
    Frame();
  }
}

TEST_F(world, DropLanesByLevelKind) {
  game_control::levelKind = "type-a";
  for (int i = 0; i < 100; ++i) {
    crate& k = Crate({0, 50, 0});
    EXPECT_GE(k.dropLane, 1);
    EXPECT_LE(k.dropLane, 12);
    // Lanes are 3 apart: lane 1 gives 34.5 and lane 12 gives 67.5.
    EXPECT_FLOAT_EQ(k.dropPos, 31.5f + 3 * (k.dropLane - 1) + 3);
    EXPECT_FALSE(k.assigned);  // the claws are not dropping yet
  }
  game_control::levelKind = "type-b";
  crate& f = Crate({0, 50, 0});
  // This level kind has a single lane, so the crate is assigned at once.
  EXPECT_EQ(f.dropLane, 1);
  EXPECT_FLOAT_EQ(f.dropPos, 34.5f);
  EXPECT_FLOAT_EQ(f.boundaryX, 70.5f);
  EXPECT_TRUE(f.assigned);
}

// A claw carrying a crate to lane 1 (x 34.5) at 5 units a second.
struct claw_rig {
  scene_object* claw;
  crate* carried;
};

class claw_release : public world {
 protected:
  void SetUp() override {
    // Must come first: it restores class fields and sets the level kind to "type-c", which would
    // undo the lines below.
    world::SetUp();
    game_control::levelKind = "type-a";
    claw_control::droppingCrates = true;
    claw_control::clawSpeed = 5;
    claw_control::clawSprites = {Resources().Sprite("levels/factory/claw/claw0"),
                                 Resources().Sprite("levels/factory/claw/claw1")};
    // Spans x 21 to 81 with its top 15.5 below the claw, too far down to hold back a release.
    Floor(51, -8, 60);
  }
  claw_rig Claw(float x) {
    scene_object* claw = CopyTemplate(Resources().Template("prefabs/claw"), {x, 7.5f, 0});
    // Runs the crate's set-up, which picks a lane of its own; the lane fields can only be fixed
    // after this.
    e->scene().FlushStarts();
    crate* k = claw->FindBehaviourInTree<crate>();
    k->dropLane = 1;
    k->dropPos = 34.5f;
    k->assigned = true;
    return {claw, k};
  }
  // Moves the claw as its controller would, one frame.
  void Carry(scene_object& claw) {
    claw.transform().MoveBy({kDt * claw_control::clawSpeed, 0, 0});
    Frame();
  }
};

TEST_F(claw_release, LetsGoInTheOneFrameItPassesTheDropPosition) {
  claw_rig r = Claw(33);
  int framesInWindow = 0;
  // The crate is the claw's child until it is let go, so a null parent means released.
  while (r.carried->object().parent()) {
    // Moved here and not through Carry, because x has to be read between the move and the frame
    // that may release the crate.
    r.claw->transform().MoveBy({kDt * claw_control::clawSpeed, 0, 0});
    const float x = At(*r.carried).x;
    // The window is as wide as one frame's step, 5 / 60 or about 0.083, so the claw can't jump
    // over it.
    if (x >= 34.5f && x <= 34.5f + kDt * 5) ++framesInWindow;
    Frame();
    // Ends the loop with a failure if the release never comes.
    ASSERT_LT(At(*r.claw).x, 36) << "never released";
  }
  EXPECT_EQ(framesInWindow, 1);
  // Put exactly on the lane, although the claw may be up to a step past it.
  EXPECT_FLOAT_EQ(At(*r.carried).x, 34.5f);
  EXPECT_EQ(r.claw->FindBehaviour<sprite_view>()->sprite, claw_control::clawSprites[1]);
  // Free now: it falls at 9 a second and comes to rest on the floor.
  const float y = At(*r.carried).y;
  Frame();
  EXPECT_NEAR(At(*r.carried).y, y - 9 * kDt, 1e-4f);
  Seconds(2);
  // The floor's top at -8 plus half a crate.
  EXPECT_NEAR(At(*r.carried).y, -6.5f, 1e-4f);
}

TEST_F(claw_release, IsCarriedOnWhenSomethingLiesWithinNineBelow) {
  struct blocker_case {
    const char* what;
    float top;  // of the object below
    bool released;
  };
  for (const blocker_case& c :
       {blocker_case{"a crate 8 below", 7.5f - 8, false}, blocker_case{"a border 8.9 below", 7.5f - 8.9f, false},
        blocker_case{"a crate 9.5 below", 7.5f - 9.5f, true}}) {
    SCOPED_TRACE(c.what);
    std::string name = c.what;
    scene_object* below = nullptr;
    if (name.find("border") != std::string::npos) below = &Floor(34.5f, c.top, 3, "border-ledge");
    else below = &Crate({34.5f, c.top - 1.5f, 0}, "crate-wood", &Floor(34.5f, c.top - 3, 3, "border-ledge")).object();
    claw_rig r = Claw(34);
    // 20 frames carry the claw from 34 to about 35.67, well past the drop position.
    for (int i = 0; i < 20; ++i) Carry(*r.claw);
    EXPECT_EQ(r.carried->object().parent() == nullptr, c.released);
    Remove(r.claw);
    // Removes the ledge when the blocker is a crate standing on one, or else the border itself.
    Remove(below->parent() ? below->parent() : below);
    Remove(r.carried->object());
    Frame();
  }
}

TEST_F(world, ThreeProbesHoldACrateWhileAnyEdgeHasSupport) {
  struct support_case {
    const char* where;
    float ledgeX;  // centre of a 0.2 wide ledge whose top is at 0
    bool holds;
  };
  // A ledge at 1.4 covers 1.3 to 1.5, under the right probe. At 0.7 it covers 0.6 to 0.8 and lies
  // between two probes, so the crate drops past it.
  for (const support_case& c :
       {support_case{"left edge", -1.4f, true}, support_case{"centre", 0, true}, support_case{"right edge", 1.4f, true},
        support_case{"between", 0.7f, false}, support_case{"beyond", 1.8f, false}}) {
    SCOPED_TRACE(c.where);
    scene_object& ledge = Floor(c.ledgeX, 0, 0.2f, "border-ledge");
    crate& k = Crate({0, 1.5f, 0});
    Frames(5);
    if (c.holds) EXPECT_NEAR(At(k).y, 1.5f, 1e-4f);
    else EXPECT_NEAR(At(k).y, 1.5f - 5 * 9 * kDt, 1e-3f);
    Remove(ledge);
    Remove(k.object());
    Frame();
  }
}

TEST_F(world, BeltsCarryCratesTowardsMinusXUnlessMirrored) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    scene_object* belt = CopyTemplate(Resources().Template("prefabs/conveyor"), {0, 0, 0});
    belt->FindBehaviour<sprite_view>()->mirrorX = mirrored;
    // The belt carries at 0.7 above its own position, and half a crate comes on top.
    crate& k = Crate({0, 0.7f + 1.5f, 0});
    // Lets the crate settle first, so that x is measured over one full second of riding.
    Frame();
    const float x = At(k).x;
    Seconds(1);
    EXPECT_NEAR(At(k).x - x, mirrored ? 5 : -5, 0.01f);
    EXPECT_NEAR(At(k).y, 2.2f, 1e-4f);
    Remove(belt);
    Remove(k.object());
    Frame();
  }
}

TEST_F(world, BonusCratesFallDownTheLanesAndTipOffTheCrateTheyLandOnOffCentre) {
  game_control::isBonus = true;
  Floor(0, -3, 60);
  crate& falling = Crate({5.2f, 10, 0});
  Frame();
  // 5.2 is pulled to the lane with n = 1: 1.5 + 3 = 4.5.
  EXPECT_FLOAT_EQ(At(falling).x, 4.5f);  // lane centres at 1.5 + 3n
  EXPECT_EQ(falling.boundaryX, 33);
  Seconds(3);
  EXPECT_FLOAT_EQ(At(falling).x, 4.5f);
  EXPECT_NEAR(At(falling).y, -1.5f, 1e-4f);

  // Landing 1.2 right of a support at x 7.5: |W| = |7.5 + 0.5 - 8.7| < 1, it stays.
  crate& support = Crate({7.5f, -1.5f, 0});
  // The support's top is at 0, so 1.55 starts it 0.05 above rest and it lands within the one
  // frame.
  crate& steady = Crate({8.7f, 1.55f, 0});
  steady.bonusHasLanded = true;  // came to rest once: no more lane snapping
  Frame();
  EXPECT_EQ(steady.object().parent(), &support.object());
  EXPECT_FALSE(steady.isRolling);

  // 2.4 right of a support at x 19.5: it tips outwards and ends beside it, riding along.
  crate& outer = Crate({19.5f, -1.5f, 0});
  // By the same measure this is |19.5 + 0.5 - 21.9| = 1.9, no longer below 1.
  crate& tipping = Crate({21.9f, 1.55f, 0});
  tipping.bonusHasLanded = true;
  Frame();
  EXPECT_EQ(tipping.object().parent(), &outer.object());
  EXPECT_TRUE(tipping.isRolling);
  Seconds(1.5f);
  EXPECT_FALSE(tipping.isRolling);
  EXPECT_EQ(tipping.object().parent(), &outer.object());
  // One crate width right of the support and down at its level.
  EXPECT_NEAR(At(tipping).x, 22.5f, 0.05f);
  EXPECT_NEAR(At(tipping).y, -1.5f, 1e-3f);
  // The picture has made a quarter turn; the sign is left open.
  EXPECT_NEAR(std::fabs(tipping.child->transform().localRotation()), 90, 0.01f);
}

TEST_F(world, AStackedCrateFallsAgainWhenItsSupportBreaks) {
  Floor(0, -3, 12);
  crate& bottom = Crate({0, 4.5f, 0});
  crate& top = Crate({0, 7.5f, 0}, "crate-wood", &bottom.object());
  scene_object& trailer = CreateObject("trailer");
  // Gives the support a parent of its own, to which the upper crate must pass when the support
  // breaks.
  bottom.transform().SetParent(&trailer.transform());
  Frames(3);
  EXPECT_NEAR(At(top).y, At(bottom).y + 3, 1e-4f);  // rides its support, never probes
  object_ref support = bottom.object();
  SendHit(bottom.object(), "destroy");
  Frame();
  EXPECT_TRUE(Gone(support));
  EXPECT_EQ(top.object().parent(), &trailer);
  // From 7.5 down to -1.5 is 9 units, about a second's fall, so two seconds suffice.
  Seconds(2);
  EXPECT_NEAR(At(top).y, -1.5f, 1e-4f);
}

}  // namespace
}  // namespace crate_test
