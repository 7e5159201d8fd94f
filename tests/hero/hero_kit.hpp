#pragma once
// A small world for the hero: an engine on the real assets and content, the asset catalogue
// loaded, the level flags set by hand, a fixed frame time, and verbs that make a case one line
// (a box here, a swipe there, a tap on a world point).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "hero/level_fields.hpp"
#include "hero/player.hpp"
#include "platform/api.hpp"
#include "platform/content/scene_file.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/input.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"

namespace hero_test {

inline constexpr float kDt = 1.0f / 60;

inline engine_options RealContent() {
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.screen = {1280, 720};
  return o;
}

class hero_world {
 public:
  hero_world() {
    RegisterGame();
    game_fix::RestoreStartValues();
    ResetLevelFields();
    e = std::make_unique<engine>(RealContent());
    LoadAssetCatalogue();
    game_fix::myDeltaTime = kDt;
    game_control::gameStarted = true;
    game_control::canStart = true;
  }
  ~hero_world() {
    e.reset();
    game_fix::RestoreStartValues();
    ResetLevelFields();
  }

  // A scene file of tests/hero/fixtures; returns the hero in it (if any).
  player* LoadFixture(const std::string& name) {
    LoadSceneFile(e->scene(), e->resources(), std::filesystem::path(HERO_FIXTURES) / (name + ".json"));
    e->scene().FlushStarts();
    scene_object* o = Find("player");
    return o ? o->GetComponent<player>() : nullptr;
  }
  // A camera like a level's: 9 units of half height, looking at `at`.
  scene_object& Camera(vec2 at = {0, 0}, float halfHeight = 9) {
    scene_object& c = CreateObject("Main Camera");
    c.SetTag("MainCamera");
    c.transform().SetPosition({at.x, at.y, -10});
    c.AddComponent<camera>().halfHeight = halfHeight;
    return c;
  }
  // A collider with a box shape, centred on `at` (scale and rotation as given).
  scene_object& Box(const std::string& name, const std::string& tag, vec2 at, vec2 size, scene_object* parent = nullptr,
                    float rotation = 0) {
    scene_object& o = CreateObject(name, parent);
    if (!tag.empty()) o.SetTag(tag);
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetLocalRotation(rotation);
    o.AddComponent<box_shape>().SetSize(size);
    return o;
  }
  // The hero from its template, standing or falling at `feet`.
  player& Hero(vec2 feet, const std::string& state = "idle", bool landed = true) {
    scene_object* o = Instantiate(e->resources().Template("prefabs/player"), {feet.x, feet.y, -1});
    player& p = *o->GetComponent<player>();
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

  void Frame() {
    e->input().BeginFrame();
    game_fix::myDeltaTime = kDt;
    e->Step(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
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
    const float s = c->GetComponent<camera>()->halfHeight;
    const vec3 at = c->transform().position();
    const float h = 720, w = 1280;
    return {w / 2 + (world.x - at.x) * h / (2 * s), h / 2 + (world.y - at.y) * h / (2 * s)};
  }
  void TapAt(vec2 world) { Swipe(Pixel(world), Pixel(world)); }

  std::unique_ptr<engine> e;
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
