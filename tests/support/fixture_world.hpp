#pragma once
// A small world for fixture cases: an engine on the real assets and content, the asset catalogue
// loaded, the level flags set by hand (play has started), a fixed frame time, and the verbs every
// fixture needs (a camera, a box, frames). The hero's and the enemies' kits build on it.
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "tests/support/level_fields_reset.hpp"
#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/io/input.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"

namespace test_support {

inline constexpr float kFixtureDt = 1.0f / 60;

inline engine_options RealContent() {
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.screen = {1280, 720};
  return o;
}

class fixture_world {
 public:
  fixture_world() {
    RegisterGame();
    Fresh();
    e = std::make_unique<engine>(RealContent());
    LoadAssetCatalogue();
    game_fix::myDeltaTime = kFixtureDt;
    game_control::gameStarted = true;
    game_control::canStart = true;
  }
  ~fixture_world() {
    e.reset();
    Fresh();
  }
  fixture_world(const fixture_world&) = delete;
  fixture_world& operator=(const fixture_world&) = delete;

  // A camera like a level's: 9 units of half height, looking at `at`.
  scene_object& Camera(vec2 at = {0, 0}, float halfHeight = 9) {
    scene_object& c = CreateObject("Main Camera");
    c.SetTag("MainCamera");
    c.transform().SetPosition({at.x, at.y, -10});
    c.AddBehaviour<camera>().halfHeight = halfHeight;
    return c;
  }
  // A collider with a box shape, centred on `at` (parent and rotation as given).
  scene_object& Box(const std::string& name, const std::string& tag, vec2 at, vec2 size, scene_object* parent = nullptr,
                    float rotation = 0) {
    scene_object& o = CreateObject(name, parent);
    if (!tag.empty()) o.SetTag(tag);
    o.transform().SetPosition({at.x, at.y, 0});
    o.transform().SetLocalRotation(rotation);
    o.AddBehaviour<box_shape>().SetSize(size);
    return o;
  }

  void Frame() {
    e->input().BeginFrame();
    game_fix::myDeltaTime = kFixtureDt;
    e->Step(kFixtureDt);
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

 private:
  static void Fresh() {
    game_fix::RestoreStartValues();
    ResetLevelFields();
  }
};

}  // namespace test_support
