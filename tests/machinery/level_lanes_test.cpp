// Each claw and forklift level, played from its real intro with the hero then standing still: for two
// minutes of game time crates keep arriving and stacking in the lanes, never pile up into the
// claws, never leave the field but over its right edge (forklift rows), never sink into the
// floor or into each other, never jitter or bounce.
#include <algorithm>
#include <map>
#include <ostream>

#include "hero/player.hpp"
#include "tests/crates/real_level.hpp"

namespace crate_test {
namespace {

struct lane_level {
  const char* scene;
  bool claws;
};

void PrintTo(const lane_level& l, std::ostream* os) { *os << l.scene; }

class two_minutes : public real_level, public ::testing::WithParamInterface<lane_level> {};

struct crate_track {
  vec3 last{};
  int64_t lastFrame = 0;
};

TEST_P(two_minutes, CratesKeepArrivingAndStackInTheLanes) {
  const lane_level level = GetParam();
  // Thugs climbing out would sooner or later kill a hero who stands still, and a dead hero stops
  // the claws: this is about the crates alone.
  ASSERT_GE(EnterAndStart(level.scene, /*thugs=*/false), 0) << "the intro never began play";
  // Standing still means standing still: a hero left in a lane is sooner or later crushed by the
  // crates (and its death stops the claws), or shoved along by the rows.
  Find("player")->FindBehaviour<player>()->SetEnabled(false);
  const float lane0 = level.claws ? claw_control::lane0 : forklift_control::lane0;
  const int laneCount = level.claws ? claw_control::laneCount : forklift_control::laneCount;
  const float firstX = lane0 + 3, lastX = lane0 + 3.0f * laneCount;  // drop positions
  const float step = kLevelDt * (level.claws ? claw_control::clawSpeed : forklift_control::forkliftSpeed);
  // The claws carry their crates at y 7.5 and let go only with 9 units clear below: seven high.
  const float highestTop = 7.5f - 9 + 1.5f;

  std::map<uint64_t, crate_track> seen;  // every crate that ever reached the lanes, by serial
  int arrivals = 0, arrivalsAt30 = 0, restingAt30 = -1, leftAtEdge = 0;
  std::vector<int> arrivalsPerHalfMinute(4, 0);
  const int frames = 120 * 60;
  for (int f = 1; f <= frames; ++f) {
    Frame();
    const std::vector<crate*> now = Delivered();
    std::vector<vec3> at;
    at.reserve(now.size());
    int resting = 0;
    for (crate* k : now) {
      const vec3 p = At(*k);
      at.push_back(p);
      ASSERT_GE(p.y, kLevelFloorTop + 1.5f - 1e-3f) << "through the floor at frame " << f << " x " << p.x;
      ASSERT_GE(p.x, firstX - 1e-3f) << "left the lanes at frame " << f;
      ASSERT_LE(p.x, (level.claws ? lastX : k->boundaryX + step) + 1e-3f) << "left the lanes at frame " << f;
      auto [it, fresh] = seen.try_emplace(k->serial());
      crate_track& t = it->second;
      if (fresh) {
        ++arrivals;
        ++arrivalsPerHalfMinute[static_cast<size_t>((f - 1) / (30 * 60))];
      } else if (t.lastFrame == f - 1) {
        const vec3 d = p - t.last;
        // Falling at 9 a second, or still: never up, never jittering.
        ASSERT_LE(d.y, 1e-4f) << "rose at frame " << f << " at x " << p.x;
        ASSERT_GE(d.y, -9 * kLevelDt - 1e-4f) << "fell too fast at frame " << f;
        if (level.claws) {
          ASSERT_NEAR(d.x, 0, 1e-4f) << "slid at frame " << f;
        } else {
          ASSERT_GE(d.x, -1e-4f) << "rows only move on";
        }
        if (d.y == 0) {
          ASSERT_TRUE(OnTheGrid(p.y)) << "stopped between rows at frame " << f << ": " << p.x << ", " << p.y;
          ++resting;
          if (level.claws) {
            ASSERT_LE(p.y + 1.5f, highestTop + 1e-3f) << "piled up into the claws at frame " << f;
          }
        }
      }
      t.last = p;
      t.lastFrame = f;
    }
    // No crate sinks into another, nor does a carried one pass through those in the lanes.
    const size_t delivered = at.size();
    for (scene_object* o : AllTagged("crate"))
      if (!o->removing() && Carried(*o)) at.push_back(At(*o));
    for (size_t i = 0; i < delivered; ++i)
      for (size_t j = i + 1; j < at.size(); ++j)
        ASSERT_FALSE(std::fabs(at[i].x - at[j].x) < 3 - 1e-3f && std::fabs(at[i].y - at[j].y) < 3 - 1e-3f)
            << "overlap at frame " << f << ": (" << at[i].x << ", " << at[i].y << ") and (" << at[j].x << ", "
            << at[j].y << ")";
    // A crate that went missing left over the right edge of a forklift field, and nowhere else.
    for (auto it = seen.begin(); it != seen.end();) {
      if (it->second.lastFrame >= f) {
        ++it;
        continue;
      }
      ASSERT_FALSE(level.claws) << "a crate vanished from the lanes at frame " << f << " at x " << it->second.last.x;
      ASSERT_GE(it->second.last.x, lastX - 1e-3f) << "a crate vanished inside the field at frame " << f;
      ++leftAtEdge;
      it = seen.erase(it);
    }
    if (f == 30 * 60) {
      restingAt30 = resting;
      arrivalsAt30 = arrivals;
    }
  }
  EXPECT_GE(arrivalsAt30, 6);
  EXPECT_GE(restingAt30, 6);
  // Crates keep coming for the whole two minutes.
  for (size_t i = 0; i < arrivalsPerHalfMinute.size(); ++i)
    EXPECT_GE(arrivalsPerHalfMinute[i], 4) << "in half minute " << i;
  if (!level.claws) {
    EXPECT_GT(leftAtEdge, 0) << "the rows move on and out";
  }
  EXPECT_LE(AllTagged("claw").size(), 8u);
  EXPECT_LE(AllTagged("forklift").size(), 6u);
  EXPECT_LE(AllTagged("line").size(), 14u);
}

INSTANTIATE_TEST_SUITE_P(real_levels, two_minutes,
                         ::testing::Values(lane_level{"factory", true}, lane_level{"freight-yard", true},
                                           lane_level{"whaves", true}, lane_level{"loading-dock", false},
                                           lane_level{"shipyard", false}, lane_level{"warehouse", false}),
                         [](const ::testing::TestParamInfo<lane_level>& i) {
                           std::string n = i.param.scene;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// The bonus level's hoppers drop crates onto the belts, which carry them out of the field: for
// most of its fifty seconds no crate sinks into another, and every crate that goes leaves over
// the field's edge.
TEST_F(real_level, BonusBeltsCarryTheHoppersCratesOutOfTheField) {
  Enter("bonus-level");
  std::map<uint64_t, vec3> seen;
  int gone = 0;
  for (int f = 1; f <= 45 * 60; ++f) {
    Frame();
    std::vector<vec3> at;
    std::map<uint64_t, vec3> now;
    for (scene_object* o : AllTagged("crate")) {
      crate* k = o->FindBehaviour<crate>();
      if (!k || k->broken() || o->removing()) continue;
      at.push_back(At(*o));
      now[k->serial()] = At(*o);
      ASSERT_GT(At(*o).y, 1.4f + 1.5f - 1e-3f) << "below the belts at frame " << f;
    }
    for (size_t i = 0; i < at.size(); ++i)
      for (size_t j = i + 1; j < at.size(); ++j)
        ASSERT_FALSE(std::fabs(at[i].x - at[j].x) < 3 - 1e-3f && std::fabs(at[i].y - at[j].y) < 3 - 1e-3f)
            << "overlap at frame " << f << ": (" << at[i].x << ", " << at[i].y << ") and (" << at[j].x << ", "
            << at[j].y << ")";
    for (const auto& [serial, last] : seen)
      if (!now.count(serial)) {
        ASSERT_GE(std::fabs(last.x), 33 - 5 * kLevelDt - 1e-3f) << "taken away inside the field at frame " << f;
        ++gone;
      }
    seen = std::move(now);
  }
  EXPECT_GE(gone, 10);
  EXPECT_LE(seen.size(), 8u) << "crates pile up somewhere";
}

}  // namespace
}  // namespace crate_test
