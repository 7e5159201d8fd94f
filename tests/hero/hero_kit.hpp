#pragma once
// A small world for the hero: the shared fixture world (real assets and content, level flags by
// hand, a fixed frame time) and verbs that make a case one line (the hero on a box, a swipe, a
// tap on a world point).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hero/player.hpp"
#include "platform/content/scene_file.hpp"
#include "platform/draw/sprite_view.hpp"
#include "state/signals.hpp"
#include "tests/support/fixture_world.hpp"

namespace hero_test {

inline constexpr float kDt = test_support::kFixtureDt;
using test_support::RealContent;

class hero_world : public test_support::fixture_world {
 public:
  // A scene file of tests/hero/fixtures; returns the hero in it (if any).
  player* LoadFixture(const std::string& name) {
    LoadSceneFile(e->scene(), e->resources(), std::filesystem::path(HERO_FIXTURES) / (name + ".json"));
    e->scene().FlushStarts();
    scene_object* o = Find("player");
    return o ? o->FindBehaviour<player>() : nullptr;
  }
  // The hero from its template, standing or falling at `feet`.
  player& Hero(vec2 feet, const std::string& state = "idle", bool landed = true) {
    scene_object* o = CopyTemplate(e->resources().Template("prefabs/player"), {feet.x, feet.y, -1});
    player& p = *o->FindBehaviour<player>();
    p.playerState = state;
    e->scene().FlushStarts();
    p.landedFromStartA = landed;
    return p;
  }
  // Puts the hero on `surface` as a landing would.
  static void StandOn(player& p, scene_object& surface) {
    p.transform().SetParent(&surface.transform());
    p.playerState = "idle";
    p.parentPreviousPosition = surface.transform().position();
  }

  // A press in one frame and its release in the next, in screen pixels.
  void Swipe(vec2 from, vec2 to) {
    e->input().BeginFrame();
    e->input().Press(from);
    game_fix::myDeltaTime = kDt;
    e->Step(kDt);
    e->input().BeginFrame();
    e->input().Move(to);
    e->input().Release(to);
    game_fix::myDeltaTime = kDt;
    e->Step(kDt);
  }
  // A swipe of `delta` pixels from the middle of the screen.
  void SwipeBy(vec2 delta) { Swipe({640, 360}, vec2{640, 360} + delta); }
  // The pixel a world point shows at, through the "Main Camera".
  vec2 Pixel(vec2 world) const {
    scene_object* c = Find("Main Camera");
    const float s = c->FindBehaviour<camera>()->halfHeight;
    const vec3 at = c->transform().position();
    const float h = 720, w = 1280;
    return {w / 2 + (world.x - at.x) * h / (2 * s), h / 2 + (world.y - at.y) * h / (2 * s)};
  }
  void TapAt(vec2 world) { Swipe(Pixel(world), Pixel(world)); }
};

}  // namespace hero_test

namespace hero_test {
// The hit signals named `kind` under `o`.
inline std::vector<scene_object*> Hits(const scene_object& o, const std::string& kind) {
  std::vector<scene_object*> out;
  for (transform* c : o.transform().children())
    if (c->object().HasTag("hit") && c->object().name() == kind) out.push_back(&c->object());
  return out;
}
inline scene_object* Parent(const player& p) { return p.object().parent(); }
inline vec3 Pos(const player& p) { return p.transform().position(); }

// The start of most cases: the hero standing on a wide floor under a level's camera.
struct standing_hero_test : ::testing::Test {
  hero_world w;
  player* p = nullptr;
  void SetUp() override {
    w.Camera();
    scene_object& floor = w.Box("border0", "", {0, -1.5f}, {60, 3});
    p = &w.Hero({0, 0});
    hero_world::StandOn(*p, floor);
  }
};
}  // namespace hero_test
