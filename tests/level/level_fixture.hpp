#pragma once
// An engine on the real content and baked assets, started at a scene the way `--scene` starts it
// (through the first scene, so the persistent object and the save record are in place).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "level/game_control.hpp"
#include "level/scene_entry.hpp"
#include "platform/api.hpp"
#include "platform/core/registry.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "state/game_fix.hpp"
#include "tests/support/temp_folder.hpp"

namespace level_test {

inline const char* const kLevelScenes[] = {"tutorial-level", "factory",       "loading-dock", "road-train",
                                           "freight-yard",   "freight-train", "whaves",       "cargo-ship",
                                           "shipyard",       "semi-trucks",   "warehouse",    "bonus-level"};

class level_world : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame();
    Fresh();
  }
  void TearDown() override {
    e.reset();
    Fresh();
  }
  static void Fresh() {
    game_fix::RestoreStartValues();
    component_registry::instance().RestoreAllClassFields();
  }

  // `prepare` writes the save record before the persistent object reads it. With `dataDir` set,
  // the record is read from and written to a save file there, as a run of the game does.
  void Enter(const std::string& scene, const std::function<void(preferences&)>& prepare = {}, screen_info screen = {}) {
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.clock = "2026-03-01T12:00:00Z";
    o.screen = screen;
    o.dataDir = dataDir;
    e = std::make_unique<engine>(o);
    if (prepare) prepare(Preferences());
    ASSERT_TRUE(EnterScene(*e, scene)) << scene;
  }
  void Frame() {
    e->input().BeginFrame();
    e->Step(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps until the intro is over; the number of frames it took, or -1.
  int UntilCanStart(int limit = 400) {
    for (int f = 1; f <= limit; ++f) {
      Frame();
      if (game_control::canStart) return f;
    }
    return -1;
  }
  game_control* Controller() const {
    scene_object* cam = Find("Main Camera");
    return cam ? cam->FindBehaviour<game_control>() : nullptr;
  }
  // Signal objects of a name waiting under the persistent object.
  static int WaitingSignals(const std::string& name) {
    int n = 0;
    if (scene_object* p = game_fix::PersistentObject())
      for (transform* c : p->transform().children())
        if (c->object().name() == name && !c->object().removing()) ++n;
    return n;
  }

  std::unique_ptr<engine> e;
  std::filesystem::path dataDir;
};

}  // namespace level_test
