#pragma once
// A small world for the thugs and hazards: an engine on the real assets and content, the asset
// catalogue loaded, the level flags set by hand, a fixed frame time, and verbs that make a case
// one line (a floor here, a thug there, an explosion beside it).
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "enemies/level_fields.hpp"
#include "enemies/thug.hpp"
#include "hero/player.hpp"
#include "menus/title_script.hpp"
#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/io/input.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"

namespace enemies_test {

inline constexpr float kDt = 1.0f / 60;

inline engine_options RealContent() {
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.screen = {1280, 720};
  return o;
}

class yard {
 public:
  yard() {
    RegisterGame();
    game_fix::RestoreStartValues();
    ResetLevelFields();
    EnemyCount() = 0;
    e = std::make_unique<engine>(RealContent());
    LoadAssetCatalogue();
    game_fix::myDeltaTime = kDt;
    game_control::gameStarted = true;
    game_control::canStart = true;
  }
  ~yard() {
    e.reset();
    game_fix::RestoreStartValues();
    ResetLevelFields();
    EnemyCount() = 0;
    title_script::randomThugsA = 0;
  }

  scene_object& Camera(vec2 at = {0, 0}, float halfHeight = 9) {
    scene_object& c = CreateObject("Main Camera");
    c.SetTag("MainCamera");
    c.transform().SetPosition({at.x, at.y, -10});
    c.AddComponent<camera>().halfHeight = halfHeight;
    return c;
  }
  // A collider with a box shape centred on `at`.
  scene_object& Box(const std::string& name, const std::string& tag, vec2 at, vec2 size) {
    scene_object& o = CreateObject(name);
    if (!tag.empty()) o.SetTag(tag);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<box_shape>().SetSize(size);
    return o;
  }
  // A floor named "border" whose top is at `top`, from x0 to x1.
  scene_object& Floor(float x0, float x1, float top = 0, const std::string& name = "border") {
    return Box(name, "", {(x0 + x1) / 2, top - 0.5f}, {x1 - x0, 1});
  }
  // A thug from its template; standing on `surface` (idle) when given, else as created.
  thug& Thug(vec2 feet, scene_object* surface = nullptr, const std::string& name = "thug") {
    scene_object* o = Instantiate(e->resources().Template("prefabs/thug"), {feet.x, feet.y, 0});
    o->SetName(name);
    e->scene().FlushStarts();
    thug& t = *o->GetComponent<thug>();
    if (surface) {
      t.transform().SetParent(&surface->transform());
      t.thugState = "idle";
    }
    return t;
  }
  // The hero standing on `surface` (or in the air without one).
  player& Hero(vec2 feet, scene_object* surface = nullptr) {
    scene_object* o = Instantiate(e->resources().Template("prefabs/player"), {feet.x, feet.y, -1});
    player& p = *o->GetComponent<player>();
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

  void Frame() {
    e->input().BeginFrame();
    game_fix::myDeltaTime = kDt;
    e->Step(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps until `done` or `limit` frames; returns the frames taken (limit when never done).
  template <class F>
  int FramesUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Frame();
    }
    return limit;
  }

  std::unique_ptr<engine> e;
};

inline vec3 Pos(const behaviour& b) { return b.transform().position(); }

}  // namespace enemies_test
