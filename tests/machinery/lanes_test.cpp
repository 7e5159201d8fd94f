// The claw and forklift processions, the forklift itself, the hopper, belts and trailer crates.
#include <algorithm>
#include <cmath>

#include "machinery/conveyor.hpp"
#include "machinery/forklift.hpp"
#include "machinery/hopper.hpp"
#include "machinery/trailer_regen.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/crates/crate_world.hpp"

namespace crate_test {
namespace {

// Pins the three rules of the claw procession: a claw already in the scene is adopted at start,
// the next one is made 15 behind the last once that one reaches -2.9, and a claw past x = 84 is
// removed and dropped from the list.
TEST_F(world, ClawsFollowFifteenApartAndLeaveAtEightyFour) {
  game_control::levelKind = "type-a";
  // Placed one step short of -2.9 at speed 5, so the first Frame() lands on the spot where a
  // newcomer is due. It must exist before the controller starts, or the start would find no claw
  // to take over.
  scene_object* first = CopyTemplate(Resources().Template("prefabs/claw"), {-2.9f - 5 * kDt, 7.5f, 0});
  scene_object& host = CreateObject("Main Camera");
  claw_control& claws = host.AddBehaviour<claw_control>();
  e->scene().FlushStarts();
  EXPECT_EQ(claws.claws.size(), 1u);
  EXPECT_EQ(claw_control::clawSpeed, 5);  // moving before play begins
  EXPECT_EQ(first->FindBehaviour<sprite_view>()->sprite, claw_control::clawSprites[0]);
  Frame();  // the claw reaches -2.9: a new one comes 15 behind it
  ASSERT_EQ(claws.claws.size(), 2u);
  EXPECT_NEAR(At(*claws.clawClosest).x, -17.9f, 1e-3f);
  EXPECT_NE(claws.clawClosest->FindBehaviourInTree<crate>(), nullptr);
  // One step at speed 5 adds 0.083, so 83.99 becomes about 84.07 and crosses the limit in the next
  // frame.
  claws.claws[0]->transform().SetPosition({83.99f, 7.5f, 0});
  object_ref gone = first;
  Frame();
  EXPECT_TRUE(Gone(gone));
  EXPECT_EQ(claws.claws.size(), 1u);
}

// Fixture for a forklift level. The level kind and name are set after world::SetUp() and before a
// test adds its controller or forklifts. The controller's state is static, so tests read and write
// it through the class.
class forklifts : public world {
 protected:
  void SetUp() override {
    world::SetUp();
    game_control::levelKind = "type-b";
    game_fix::levelName = "Loading Dock";
  }
  // Forklifts that should belong to the opening procession have to be copied in before this call,
  // because the start run by FlushStarts() gives them their roles.
  forklift_control& Controller() {
    scene_object& host = CreateObject("Main Camera");
    forklift_control& c = host.AddBehaviour<forklift_control>();
    e->scene().FlushStarts();
    return c;
  }
  // Call it after Controller(): starting the controller sets forkliftSpeed to 0 and would undo the
  // 9 written here.
  void Play() {
    forklift_control::droppingCrates = true;
    forklift_control::forkliftSpeed = 9;
  }
};

TEST_F(forklifts, RolesAlternateAndNewcomersComeThirtyBehindAndInFront) {
  scene_object* a = CopyTemplate(Resources().Template("prefabs/forklift"), {10, 0, 0});
  scene_object* b = CopyTemplate(Resources().Template("prefabs/forklift"), {-14.9f, 0, 0});
  forklift_control::forkliftSpeed = 5;  // what the level set-up wrote
  forklift_control& c = Controller();
  EXPECT_EQ(forklift_control::forkliftSpeed, 0);  // they stand still until play begins
  EXPECT_EQ(a->name(), "forklift-newline");
  EXPECT_EQ(b->name(), "forklift-stacker");
  EXPECT_EQ(a->FindBehaviour<sprite_view>()->sprite, c.forkliftSprite);
  // One row exists from the start, before anything is delivered; it is still empty.
  ASSERT_EQ(forklift_control::lineList.size(), 1u);
  Frame();
  ASSERT_EQ(c.forklifts.size(), 3u);
  scene_object* n = c.forkliftClosest.get();
  EXPECT_EQ(n->name(), "forklift-newline");
  EXPECT_NEAR(At(*n).x, -44.8f, 1e-3f);
  EXPECT_NEAR(At(*n).z, 0, 1e-4f);  // 0.5 nearer than b was, then everything went back 0.5
  EXPECT_NEAR(At(*b).z, 0.5f, 1e-4f);
  // Taken after the first Frame(), since that frame also shifted everything in z; from here on an
  // exact comparison holds.
  const vec3 before = At(*a);
  Frames(10);
  EXPECT_EQ(At(*a), before);  // speed 0: neither driving nor lifting
  EXPECT_EQ(a->FindBehaviour<forklift>()->currentHeight, 0);
}

// The crates hang in a chain: the bottom one on the lift, each further one on the crate below it.
// The stack height is drawn per copy, hence the many copies.
TEST_F(forklifts, CarryOneToFourCratesAndTheTemplatesOwnIsTheBottom) {
  // Five slots let a height of 1 to 4 be used directly as the index; slot 0 stays at zero.
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 60; ++i) {
    forklift& f = Copy<forklift>("prefabs/forklift", {0, 0, 0});
    ASSERT_GE(f.stackHeight, 1);
    ASSERT_LE(f.stackHeight, 4);
    ++seen[static_cast<size_t>(f.stackHeight)];
    EXPECT_EQ(static_cast<int>(f.crates.size()), f.stackHeight);
    EXPECT_EQ(f.crates[0]->parent()->name(), "lift-front");
    for (size_t k = 1; k < f.crates.size(); ++k) EXPECT_EQ(f.crates[k]->parent(), f.crates[k - 1].get());
    Remove(f.object());
    Frame();
  }
  // With four equally likely heights, sixty copies would miss one of them only about once in eight
  // million runs.
  for (int h = 1; h <= 4; ++h) EXPECT_GT(seen[static_cast<size_t>(h)], 0) << h;
}

// Drives one forklift until it has delivered and backed out past the lanes.
template <class Fn>
void DriveOut(forklift& f, Fn frame) {
  // Position alone can't end the loop, because the forklift starts left of the lanes; it must have
  // placed its stack as well. The cap of 3000 frames turns a stuck forklift into failed
  // expectations instead of a hang.
  for (int i = 0; i < 3000 && !(f.stackPlaced && f.transform().position().x < forklift_control::lane0 - 6); ++i)
    frame();
}

TEST_F(forklifts, ANewlineStartsARowOnTheFloorAndAStackerStacksOnTheNewest) {
  Floor(30, 0, 120);
  forklift_control& c = Controller();
  (void)c;
  Play();
  forklift* firstOne = &Copy<forklift>("prefabs/forklift", {0, 0, 0}, "forklift-newline");
  // The height is random, so copies are discarded until one carries two. The stacker's lift
  // checked below depends on it: two crates of 3 units make the row 6 high.
  while (firstOne->stackHeight != 2) {  // a row of two standard crates
    Remove(firstOne->object());
    firstOne = &Copy<forklift>("prefabs/forklift", {0, 0, 0}, "forklift-newline");
  }
  forklift& first = *firstOne;
  DriveOut(first, [&] { Frame(); });
  EXPECT_EQ(first.object().name(), "forklift-reverse");
  EXPECT_FLOAT_EQ(first.liftOffset, -0.55f);
  // currentHeight counts in steps of 3 units, so an offset of -0.55 units reads as about -0.183.
  EXPECT_NEAR(first.currentHeight, -0.55f / 3, 1e-4f);  // forks settled once clear of the lanes
  // The row of the start, empty, has gone; the new one is the newest.
  ASSERT_EQ(forklift_control::lineList.size(), 1u);
  scene_object* row = forklift_control::newline.get();
  ASSERT_EQ(forklift_control::lineList[0].get(), row);
  const int rowCrates = first.stackHeight;
  // On the forks the crates were nested in one another; in the row each is a direct child, so the
  // child count equals the stack height.
  EXPECT_EQ(row->transform().childCount(), rowCrates);
  Seconds(2);
  for (::transform* t : row->transform().children()) {
    EXPECT_FLOAT_EQ(t->position().x, 34.5f);  // one column, 3 short of its line
    EXPECT_FLOAT_EQ(row->transform().position().x, 37.5f);
  }

  forklift& second = Copy<forklift>("prefabs/forklift", {0, 0, 0}, "forklift-stacker");
  // A negative afterDelivery means "not recorded yet". That works because the real value is about
  // 1.85, well above zero.
  float highest = 0, afterDelivery = -1;
  DriveOut(second, [&] {
    Frame();
    if (!second.stackPlaced) highest = std::max(highest, second.currentHeight);
    if (second.stackPlaced && afterDelivery < 0) afterDelivery = second.currentHeight;
  });
  // The forks rose to the row's height, 6 units (and on for the two frames in which the row
  // already counts the crates it was handed), then dropped by 0.55 / 3.
  EXPECT_NEAR(highest, 2, 0.051f);
  // The delivery frame adds one more lift step of 0.025, which highest no longer records, before
  // the offset comes off. With highest at 2.025 that gives 2.025 + 0.025 - 0.183 = 1.867.
  EXPECT_NEAR(afterDelivery, highest + 0.025f - 0.55f / 3, 1e-3f);
  EXPECT_EQ(row->transform().childCount(), rowCrates + second.stackHeight);
  Seconds(3);
  std::vector<float> heights;
  for (::transform* t : row->transform().children()) heights.push_back(t->position().y);
  // The order of the children need not follow their height. Sorted, the centres must read 1.5,
  // 4.5, 7.5 and so on: crates 3 high on a floor at y = 0, without gaps.
  std::sort(heights.begin(), heights.end());
  for (size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(heights[k], 1.5f + 3 * k, 1e-3f) << k;
}

TEST_F(forklifts, LosingTheOnlyCrateOfANewRowSwapsTheRoles) {
  Floor(30, 0, 120);
  // Play() is left out on purpose, so both forklifts stand still and nothing but the hit can
  // change their roles.
  Controller();
  struct swap_case {
    const char* what;
    bool alone;
  };
  for (const swap_case& c : {swap_case{"carrying more", false}, swap_case{"alone", true}}) {
    SCOPED_TRACE(c.what);
    forklift* loaded = &Copy<forklift>("prefabs/forklift", {0, 0, 0}, "forklift-newline");
    while (!c.alone && loaded->stackHeight < 2) {
      Remove(loaded->object());
      loaded = &Copy<forklift>("prefabs/forklift", {0, 0, 0}, "forklift-newline");
    }
    // The crates above hang on crates[1], so removing it takes the whole rest of the stack and
    // leaves the bottom crate alone.
    if (c.alone && loaded->crates.size() > 1) Remove(*loaded->crates[1]);
    forklift& next = Copy<forklift>("prefabs/forklift", {-30, 0, 0}, "forklift-stacker");
    Frame();
    const int type = forklift_control::forkliftType;
    // No frame runs between the hit and the checks: the swap must happen within the hit itself. In
    // the other case the next crate moves down onto the lift but keeps index 1 in crates.
    loaded->crates[0]->FindBehaviour<crate>()->Hit(1000, "destroy");
    EXPECT_EQ(loaded->object().name(), c.alone ? "forklift-stacker" : "forklift-newline");
    EXPECT_EQ(next.object().name(), c.alone ? "forklift-newline" : "forklift-stacker");
    EXPECT_EQ(forklift_control::forkliftType, c.alone ? -type : type);
    if (!c.alone) {
      EXPECT_EQ(loaded->crates[1]->parent()->name(), "lift-front");
    }
    Remove(loaded->object());
    Remove(next.object());
    Frame();
  }
}

TEST_F(world, TheHopperDropsAWeakCrateEveryThreeToFourSeconds) {
  game_control::isBonus = true;
  Floor(0, -3, 60);
  scene_object* h = CopyTemplate(Resources().Template("prefabs/hopper"), {1.5f, 18, 0});
  e->scene().FlushStarts();
  EXPECT_EQ(h->FindBehaviour<hopper>()->spawnPosition, vec3(1.5f, 19.5f, 3));
  std::vector<float> drops;
  int seen = 0;
  for (int f = 0; f < 60 * 40; ++f) {
    Frame();
    const int now = Count("crate");
    // A drop is seen as a rise in the number of crates, which works as long as no two arrive in
    // the same frame.
    if (now > seen) drops.push_back(f * kDt);
    seen = now;
  }
  // Nine is what the limits guarantee in 40 s: the first drop by 2.05 s and eight gaps of at most
  // 4.22 s end at 35.8 s.
  ASSERT_GE(drops.size(), 9u);
  EXPECT_LE(drops[0], 2.05f);
  for (size_t i = 1; i < drops.size(); ++i) {
    EXPECT_GE(drops[i] - drops[i - 1], 2.8f - 0.02f);
    EXPECT_LE(drops[i] - drops[i - 1], 4.2f + 0.02f);
  }
  for (scene_object* c : AllTagged("crate")) EXPECT_LT(c->FindBehaviour<crate>()->crateId, 6);
  game_control::roundOver = true;
  const int before = Count("crate");
  // Ten seconds is more than twice the longest gap, so a hopper still running would have dropped
  // again.
  Seconds(10);
  EXPECT_EQ(Count("crate"), before);
}

TEST_F(world, TheBeltRunsBackwardsThroughItsFrames) {
  conveyor& belt = Copy<conveyor>("prefabs/conveyor", {0, 0, 0});
  const frame_list& frames = game_fix::animation_conveyor;
  ASSERT_EQ(frames.size(), 23u);
  // One step at 115 frames a second is about 1.92 frames, so starting at 0.96 takes the counter
  // below zero. It must wrap to the end of the list, not index before its beginning.
  belt.animationFrame = 0.5f * 115 * kDt;  // half a frame's travel in
  Frame();
  EXPECT_EQ(belt.object().FindBehaviour<sprite_view>()->sprite, frames.back());
  EXPECT_GE(belt.animationFrame, 0);
}

TEST_F(world, TrailersGetASkylineOfNeighboursWithinOneCrate) {
  scene_object& cam = CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddBehaviour<camera>().halfHeight = 9;
  struct bed_case {
    int columns, tallest;
  };
  for (const bed_case& c : {bed_case{1, 1}, bed_case{4, 3}, bed_case{5, 4}}) {
    // The heights are random, so each bed size is tried twenty times.
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.tallest));
      scene_object& bed = CreateObject("trailer-crates");
      bed.transform().SetPosition({0, 2, 0});
      bed.transform().SetLocalScale({static_cast<float>(c.columns), static_cast<float>(c.tallest), 1});
      trailer_regen& t = bed.AddBehaviour<trailer_regen>();
      e->scene().FlushStarts();
      ASSERT_TRUE(t.crateHolder);
      // The bed's scale holds its size in crates, such as 4 by 3. The holder must cancel it, or
      // the crates would be stretched.
      EXPECT_FLOAT_EQ(t.crateHolder->transform().worldScale().x, 1);
      std::vector<int> heights(static_cast<size_t>(c.columns), 0);
      for (::transform* k : t.crateHolder->transform().children()) {
        const vec3 p = k->position();
        // Inverts the column's centre, 3 * column - 1.5 * columns + 1.5. With four columns the
        // centres are -4.5, -1.5, 1.5 and 4.5; x = 1.5 gives (1.5 + 6 - 1.5) / 3 = 2. Rounding
        // absorbs float error.
        const int column = static_cast<int>(std::lround((p.x + 1.5f * c.columns - 1.5f) / 3));
        ASSERT_GE(column, 0);
        ASSERT_LT(column, c.columns);
        ++heights[static_cast<size_t>(column)];
        EXPECT_FLOAT_EQ(k->worldScale().x, 1);
        EXPECT_FLOAT_EQ(p.z, 1);
      }
      for (size_t j = 0; j < heights.size(); ++j) {
        EXPECT_GE(heights[j], 1);
        EXPECT_LE(heights[j], c.tallest);
        if (j > 0) {
          EXPECT_LE(std::abs(heights[j] - heights[j - 1]), 1);
        }
      }
      Remove(bed);
      Frame();
    }
  }
}

TEST_F(world, ATrailerKeepsItsCratesInViewAndClearsThemAndItsThugsOutOfView) {
  scene_object& cam = CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddBehaviour<camera>().halfHeight = 9;
  scene_object& bed = CreateObject("trailer-crates");
  bed.transform().SetPosition({0, 2, 0});
  bed.transform().SetLocalScale({3, 2, 1});
  trailer_regen& t = bed.AddBehaviour<trailer_regen>();
  e->scene().FlushStarts();
  // Held as a reference rather than a raw pointer, so that it can still be asked after the holder
  // is removed.
  object_ref holder = t.crateHolder;
  Remove(holder->transform().GetChild(0)->object());  // the hero broke one
  Frames(3);
  EXPECT_EQ(t.crateHolder, holder.get());  // no refill while it stays in view
  scene_object& rider = CreateObject("thug");
  rider.SetTag("thug");
  rider.transform().SetPosition({1, 5, 0});
  object_ref riderRef = rider;
  // 16:9, zoom 9: the widened view reaches 9 * 16/9 + 18 = 34 either side; the bed is 4.5 wide each way.
  cam.transform().SetPosition({40, 0, -10});
  // With the camera at 40 the widened view begins at 40 - 34 = 6, beyond the bed's right end at
  // 4.5, so the trailer counts as out of view.
  Frame();
  EXPECT_TRUE(Gone(holder));
  EXPECT_TRUE(Gone(riderRef));
  cam.transform().SetPosition({0, 0, -10});
  Frame();
  EXPECT_TRUE(t.crateHolder);
  EXPECT_NE(t.crateHolder, holder.get());
}

}  // namespace
}  // namespace crate_test
