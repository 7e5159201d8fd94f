// The hero cannot leave a level's field: put down at each edge of every level after its real intro,
// he hops outwards, jumps outwards once, twice and three times, and jumps up a wall at that edge, all
// through swipes on the input layer. On every frame something solid stands under him (the ray that
// brings back a hero who fell out always finds ground) and he never falls out; on the vehicles the
// road or the water, where he dies, is the only way off.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/crates/real_level.hpp"
#include "state/surfaces.hpp"
#include "tests/level/scripted_player.hpp"

namespace {

struct edge {
  const char* scene;
  float x;    // where the hero is put down, from above
  float out;  // the way out: -1 left, +1 right
};

void PrintTo(const edge& e, std::ostream* os) { *os << e.scene << " x " << e.x << (e.out < 0 ? " left" : " right"); }

class closed_field : public crate_test::real_level, public ::testing::WithParamInterface<edge> {
 protected:
  scene_object* Hero() { return Find("player"); }
  player& P() { return *Hero()->FindBehaviour<player>(); }

  // One frame with the touch of this frame fed in first.
  void Step(const char* what = nullptr, vec2 at = {}) {
    e->input().BeginFrame();
    if (what && std::string(what) == "press") e->input().Press(at);
    if (what && std::string(what) == "move") e->input().Move(at);
    if (what && std::string(what) == "release") e->input().Release(at);
    e->Step(crate_test::kLevelDt);
    Check();
  }
  void Swipe(vec2 dir) {
    const vec2 from = level_test::WorldToScreen(*e, Hero()->transform().position().xy() + vec2{0, 1.5f});
    Step("press", from);
    Step("move", from + dir * 60.0f);
    Step("release", from + dir * 120.0f);
  }
  void Wait(float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60) && !Failed(); ++f) {
      P().health = P().healthMax;
      Step();
    }
  }
  // Waits for the top of the leap, at most a second.
  void UntilFalling() {
    for (int f = 0; f < 60 && P().velocity.y > 0; ++f) Step();
  }
  void PutDown(float x) {
    scene_object& h = *Hero();
    h.transform().SetParent(nullptr);
    h.transform().SetPosition({x, std::min(game_control::ceilingHeight, 20.0f) - 1, 0});
    P().playerState = "falling";
    P().velocity = {};
    Wait(2.5f);
  }
  static bool Failed() { return ::testing::Test::HasFailure(); }

  // Something solid under the hero's x, as the fall-out recovery's ray looks for it, and he is in
  // the field (or, on the vehicles, dead on the road or in the water).
  void Check() {
    scene_object* h = Hero();
    ASSERT_NE(h, nullptr) << "the hero left the scene";
    const player& p = *h->FindBehaviour<player>();
    if (p.isDead) return;
    const vec3 at = h->transform().position();
    if (std::getenv("FIELD_TRACE"))
      std::printf("%6.2f %6.2f %-10s %s\n", at.x, at.y, p.playerState.c_str(),
                  h->parent() ? h->parent()->name().c_str() : "-");
    ASSERT_GE(at.y, game_control::groundHeight - 5) << "fell out of the field at x " << at.x;
    bool solid = false;
    for (const raycast_hit& hit : RayHits({at.x, game_control::ceilingHeight}, {0, -1}))
      if (hit.object && IsSolidSurface(*hit.object)) {
        solid = true;
        break;
      }
    ASSERT_TRUE(solid) << "nothing under x " << at.x << " (y " << at.y << ")";
  }
};

TEST_P(closed_field, NoWayOutAtThisEdge) {
  const edge g = GetParam();
  ASSERT_GE(EnterAndStart(g.scene, /*thugs=*/false), 0);
  // Hops along the ground towards the edge and on.
  PutDown(g.x);
  for (int i = 0; i < 6 && !Failed(); ++i) {
    Swipe({g.out * 0.9f, 0.44f});
    Wait(1.2f);
  }
  // One, two and three jumps outwards, each from the top of the last.
  for (int jumps = 1; jumps <= 3 && !Failed(); ++jumps) {
    SCOPED_TRACE(jumps);
    PutDown(g.x);
    for (int j = 0; j < jumps; ++j) {
      Swipe({g.out * 0.5f, 0.87f});
      UntilFalling();
    }
    Wait(3);
  }
  // Up the wall at the edge: into it, then straight up off it twice, then up and away.
  PutDown(g.x);
  Swipe({g.out * 0.7f, 0.7f});
  for (int f = 0; f < 90 && P().playerState != "wall-run"; ++f) Step();
  for (vec2 d : {vec2{0, 1}, vec2{0, 1}, vec2{-g.out * 0.5f, 0.87f}}) {
    Swipe(d);
    UntilFalling();
  }
  Wait(3);
}

const edge kEdges[] = {
    // Claw levels: the ledge's far end, the shelf over the lanes' wall, both ends of the lanes.
    {"factory", -27, -1},
    {"factory", 24, 1},
    {"factory", 34, -1},
    {"factory", 66, 1},
    {"freight-yard", -27, -1},
    {"freight-yard", 34, -1},
    {"freight-yard", 66, 1},
    {"whaves", -27, -1},
    {"whaves", 34, -1},
    {"whaves", 66, 1},
    // Forklift levels: the stop on the left, the lanes' right end.
    {"loading-dock", -49, -1},
    {"loading-dock", 66, 1},
    {"shipyard", -49, -1},
    {"shipyard", 66, 1},
    {"warehouse", -49, -1},
    {"warehouse", 66, 1},
    {"bonus-level", -23, -1},
    {"bonus-level", 23, 1},
    // Vehicles: off the back and off the front lies the road (or the water).
    {"road-train", -88, -1},
    {"road-train", 12, 1},
    {"semi-trucks", -94, -1},
    {"semi-trucks", 12, 1},
    {"freight-train", -102, -1},
    {"freight-train", 14, 1},
    {"cargo-ship", -58, -1},
    {"cargo-ship", 58, 1},
};

INSTANTIATE_TEST_SUITE_P(levels, closed_field, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<edge>& i) {
                           std::string n = std::string(i.param.scene) + (i.param.out < 0 ? "_left_" : "_right_") +
                                           std::to_string(i.index);
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
