#pragma once
// A small world for the thugs and hazards: the shared fixture world (real assets and content,
// level flags by hand, a fixed frame time) and verbs that make a case one line (a floor here, a
// thug there, an explosion beside it).
#include <string>

#include "enemies/thug.hpp"
#include "hero/player.hpp"
#include "menus/title_script.hpp"
#include "tests/support/fixture_world.hpp"

namespace enemies_test {

inline constexpr float kDt = test_support::kFixtureDt;

class yard : public test_support::fixture_world {
 public:
  ~yard() { title_script::randomThugsA = 0; }

  // A floor named "border" whose top is at `top`, from x0 to x1.
  scene_object& Floor(float x0, float x1, float top = 0, const std::string& name = "border") {
    return Box(name, "", {(x0 + x1) / 2, top - 0.5f}, {x1 - x0, 1});
  }
  // A thug from its template; standing on `surface` (idle) when given, else as created.
  thug& Thug(vec2 feet, scene_object* surface = nullptr, const std::string& name = "thug") {
    scene_object* o = CopyTemplate(e->resources().Template("prefabs/thug"), {feet.x, feet.y, 0});
    o->SetName(name);
    e->scene().FlushStarts();
    thug& t = *o->FindBehaviour<thug>();
    if (surface) {
      t.transform().SetParent(&surface->transform());
      t.thugState = "idle";
    }
    return t;
  }
  // The hero standing on `surface` (or in the air without one).
  player& Hero(vec2 feet, scene_object* surface = nullptr) {
    scene_object* o = CopyTemplate(e->resources().Template("prefabs/player"), {feet.x, feet.y, -1});
    player& p = *o->FindBehaviour<player>();
    e->scene().FlushStarts();
    p.landedFromStartA = true;
    if (surface) {
      p.transform().SetParent(&surface->transform());
      p.playerState = "idle";
      p.parentPreviousPosition = surface->transform().position();
    }
    return p;
  }
  // A stand-in: an object with only a tag and a name (explosions, fireballs, fuses as others see them).
  scene_object& Marker(const std::string& tag, vec2 at, float scaleX = 1) {
    scene_object& o = CreateObject(tag);
    o.SetTag(tag);
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetLocalScale({scaleX, 1, 1});
    return o;
  }
};

inline vec3 Pos(const behaviour& b) { return b.transform().position(); }

}  // namespace enemies_test
