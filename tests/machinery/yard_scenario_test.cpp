// The claw and forklift yards played for two minutes of game time with nobody breaking anything:
// crates keep coming, stack in the lanes, never pile up past the claws, never leave the field and
// never sink through the floor.
#include <cmath>
#include <set>

#include "tests/crates/crate_world.hpp"

namespace crate_test {
namespace {

constexpr float kFloorTop = -8;  // of both yards

// True when y is the centre of a crate resting on the floor or on other crates.
bool Resting(float y) {
  const float rows = (y - (kFloorTop + 1.5f)) / 3;
  return std::fabs(rows - std::nearbyint(rows)) < 1e-3f && rows > -0.5f;
}

class yard : public world {
 protected:
  void Play() {
    game_control::gameStarted = true;
    claw_control::droppingCrates = forklift_control::droppingCrates = true;
    claw_control::clawSpeed = forklift_control::forkliftSpeed = 9;
  }
  // Every crate that is neither carried nor on a forklift.
  std::vector<crate*> Delivered() {
    std::vector<crate*> out;
    for (scene_object* o : AllTagged("crate")) {
      scene_object* p = o->parent();
      if (p && (p->HasTag("claw") || p->name() == "lift-front" || p->HasTag("crate"))) continue;
      if (!o->removing()) out.push_back(o->FindBehaviour<crate>());
    }
    return out;
  }
};

TEST_F(yard, ClawsKeepTheLanesFilledForTwoMinutes) {
  game_control::levelKind = "type-a";
  game_fix::levelName = "Factory";
  Load("claw-yard");
  Frame();
  Play();
  size_t restingAt30 = 0;
  std::set<const scene_object*> everDelivered;
  for (int f = 1; f <= 120 * 60; ++f) {
    Frame();
    for (crate* k : Delivered()) {
      everDelivered.insert(&k->object());
      const vec3 p = At(*k);
      ASSERT_GE(p.y, kFloorTop + 1.5f - 1e-3f) << "through the floor at frame " << f;
      if (Resting(p.y)) {
        ASSERT_LT(p.y + 1.5f, 7.5f - 1.5f) << "piled up into the claws at frame " << f;
      }
      ASSERT_GE(p.x, 33) << "left the lanes";
      ASSERT_LE(p.x, 69) << "left the lanes";
    }
    if (f == 30 * 60)
      for (crate* k : Delivered()) restingAt30 += Resting(At(*k).y);
  }
  EXPECT_GE(restingAt30, 6u);
  for (crate* k : Delivered()) EXPECT_TRUE(Resting(At(*k).y)) << At(*k).x << ", " << At(*k).y;
  // The lanes fill up to three high, 12 lanes.
  EXPECT_GE(Delivered().size(), 24u);
  EXPECT_LE(Delivered().size(), 36u);
  EXPECT_EQ(everDelivered.size(), Delivered().size());  // nothing lost on the way
  EXPECT_TRUE(e->resources().missing().empty());
}

TEST_F(yard, ForkliftsKeepBringingRowsForTwoMinutes) {
  game_control::levelKind = "type-b";
  game_fix::levelName = "Loading Dock";
  Load("forklift-yard");
  Frame();
  Play();
  size_t deliveries = 0;
  std::set<const scene_object*> seen;
  for (int f = 1; f <= 120 * 60; ++f) {
    Frame();
    for (crate* k : Delivered()) {
      if (seen.insert(&k->object()).second) ++deliveries;
      const vec3 p = At(*k);
      ASSERT_GE(p.y, kFloorTop + 1.5f - 1e-3f) << "through the floor at frame " << f;
      ASSERT_GE(p.x, 34.5f - 1e-3f);
      ASSERT_LE(p.x, 70.5f + 9 * kDt) << "past the field's edge";  // removed in its next frame
    }
    // Columns never overlap: crates share a column or stand a crate apart.
    const std::vector<crate*> now = Delivered();
    for (size_t i = 0; i < now.size(); ++i)
      for (size_t j = i + 1; j < now.size(); ++j) {
        const float dx = std::fabs(At(*now[i]).x - At(*now[j]).x);
        ASSERT_TRUE(dx < 1e-3f || dx > 3 - 1e-3f) << dx << " apart at frame " << f;
      }
    ASSERT_LE(AllTagged("forklift").size(), 6u);
  }
  EXPECT_GE(deliveries, 20u);
  for (crate* k : Delivered()) EXPECT_TRUE(Resting(At(*k).y)) << At(*k).x << ", " << At(*k).y;
  EXPECT_LE(AllTagged("line").size(), 14u);  // rows that went past the edge are cleared
}

}  // namespace
}  // namespace crate_test
