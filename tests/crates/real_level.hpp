#pragma once
// A real level scene, entered as `--scene` enters it, its intro played the player's way: one tap
// once "Touch to Start" shows, then the hero's own entry (onto a claw's crate or a forklift's)
// until the hero declares play begun. From then on the hero is left alone.
#include <cmath>
#include <string>
#include <vector>

#include "crates/crate.hpp"
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "tests/level/level_fixture.hpp"

namespace crate_test {

inline constexpr float kLevelDt = 1.0f / 60;
inline constexpr float kLevelFloorTop = -21;  // of the claw and forklift levels

class real_level : public level_test::level_world {
 protected:
  // Enters `scene` and plays its intro; the frames until play began, or -1.
  // Without `thugs` no crate lets a thug out (the level's chance is cleared after its set-up).
  int EnterAndStart(const std::string& scene, bool thugs = true, int limit = 60 * 40) {
    Enter(scene);
    Frame();
    if (!thugs) {
      game_control::enemyChance = 0;
      for (scene_object* o : AllTagged("crate"))
        if (crate* k = o->FindBehaviour<crate>()) k->StopResumable("SpawnEnemy");
    }
    if (UntilCanStart() < 0) return -1;
    Tap({640, 200});
    for (int f = 1; f <= limit; ++f) {
      Frame();
      if (game_control::gameStarted) return f;
    }
    return -1;
  }
  void Tap(vec2 at) {
    e->input().BeginFrame();
    e->input().Press(at);
    e->Step(kLevelDt);
    e->input().BeginFrame();
    e->input().Release(at);
    e->Step(kLevelDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kLevelDt))); }

  // The crate a stack stands on: the crate itself, or the crate under it, and so on.
  static const scene_object& Bottom(const scene_object& c) {
    const scene_object* b = &c;
    while (b->parent() && b->parent()->HasTag("crate")) b = b->parent();
    return *b;
  }
  // True for a crate still hanging from a claw or riding a forklift's forks.
  static bool Carried(const scene_object& c) {
    const scene_object* p = Bottom(c).parent();
    return p && (p->HasTag("claw") || p->name() == "lift-front");
  }
  // Every crate in the lanes: neither carried nor on its way out.
  static std::vector<crate*> Delivered() {
    std::vector<crate*> out;
    for (scene_object* o : AllTagged("crate"))
      if (!o->removing() && !Carried(*o))
        if (crate* k = o->FindBehaviour<crate>(); k && !k->broken()) out.push_back(k);
    return out;
  }
  // True when y is the centre of a crate resting on the floor or on whole crates.
  static bool OnTheGrid(float y) {
    const float rows = (y - (kLevelFloorTop + 1.5f)) / 3;
    return rows > -0.01f && std::fabs(rows - std::nearbyint(rows)) < 1e-3f;
  }
  static vec3 At(const scene_object& o) { return o.transform().position(); }
  static vec3 At(const component& c) { return c.object().transform().position(); }
};

}  // namespace crate_test
