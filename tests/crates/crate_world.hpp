#pragma once
// A small world for crates and machinery: an engine on the real content and baked assets, the
// shared asset catalogue loaded, a fixed frame time and seed, and no persistent object (so nothing
// changes the level kind or the frame time under the test). Helper verbs make a case one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "crates/crate.hpp"
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "platform/api.hpp"
#include "platform/content/scene_file.hpp"
#include "platform/core/registry.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "tests/support/temp_folder.hpp"

namespace crate_test {

inline constexpr float kDt = 1.0f / 60;

// The level controller's fields as its set-up leaves them (until it is here to do it).
inline void ResetLevelFields() {
  game_control::gameStarted = game_control::roundOver = game_control::isTutorial = false;
  game_control::isBonus = game_control::startedBossStage = false;
  game_control::tutorialStage = game_control::cratesSmashed = game_control::orphans = 0;
  game_control::diamondsDropped = 0;
  game_control::orphanGoal = 10;
  game_control::lootNames = {"bomb", "spitter", "health", "orphan", "diamond"};
  game_control::lootChances = {15, 8, 8, 40, 0};
  game_control::enemyChance = 0;
  game_control::vehicleSpeed = 0;
}

class world : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame();
    component_registry::instance().RestoreAllClassFields();
    ResetLevelFields();
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ContentDir();
    o.seed = 7;
    e = std::make_unique<engine>(o);
    LoadAssetCatalogue();
    game_fix::myDeltaTime = kDt;
    game_control::levelKind = "type-c";  // no lanes unless a test asks for them
  }
  void TearDown() override {
    e.reset();
    component_registry::instance().RestoreAllClassFields();
    ResetLevelFields();
  }

  void Frame() { e->Step(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  void Load(const std::string& fixture) {
    ASSERT_TRUE(
        LoadSceneFile(e->scene(), e->resources(), std::string(ZANTELO_YARD_FIXTURES) + "/" + fixture + ".json"));
  }

  // A border of the given width whose top is at `top`, centred on x.
  scene_object& Floor(float x, float top, float width = 12, const std::string& name = "border-floor") {
    scene_object& f = CreateObject(name);
    f.transform().SetPosition({x, top - 1.5f, 0.5f});
    f.AddBehaviour<box_shape>().SetSize({width, 3});
    return f;
  }
  // A copy of the crate template placed under `name`, its set-up run.
  crate& Crate(vec3 at, const std::string& name = "crate-wood", scene_object* parent = nullptr) {
    scene_object* o = CopyTemplate(Resources().Template("prefabs/crate"), at, parent);
    EXPECT_NE(o, nullptr);
    o->SetName(name);
    e->scene().FlushStarts();
    return *o->FindBehaviour<crate>();
  }
  template <class T>
  T& Copy(const std::string& tmpl, vec3 at, const std::string& name = "") {
    scene_object* o = CopyTemplate(Resources().Template(tmpl), at);
    EXPECT_NE(o, nullptr) << tmpl;
    if (!name.empty()) o->SetName(name);
    e->scene().FlushStarts();
    return *o->FindBehaviourInTree<T>();
  }
  static vec3 At(const scene_object& o) { return o.transform().position(); }
  static vec3 At(const component& c) { return c.object().transform().position(); }
  static bool Gone(const object_ref& o) { return !o || o->removing(); }
  int Count(const std::string& tag) const {
    int n = 0;
    for (scene_object* o : AllTagged(tag))
      if (!o->removing()) ++n;
    return n;
  }

  virtual std::string ContentDir() { return ZANTELO_DEFAULT_CONTENT_DIR; }

  std::unique_ptr<engine> e;
};

// The real content plus a stand-in thug template (an empty object tagged "thug"), for what
// happens when a thug climbs out of a crate.
class with_thugs : public world {
 protected:
  std::string ContentDir() override {
    namespace fs = std::filesystem;
    folder_ = TestTempFolder("thugs");
    fs::remove_all(folder_);
    const fs::path real = ZANTELO_DEFAULT_CONTENT_DIR;
    fs::create_directories(folder_ / "prefabs");
    // Every real template but the thug's, which is replaced (never written through a link).
    for (const auto& f : fs::directory_iterator(real / "prefabs"))
      if (f.path().filename() != "thug.json") fs::create_symlink(f.path(), folder_ / "prefabs" / f.path().filename());
    fs::create_directory_symlink(real / "materials", folder_ / "materials");
    std::ofstream(folder_ / "prefabs" / "thug.json") << R"({"name": "thug", "tag": "thug"})";
    return folder_.string();
  }
  void TearDown() override {
    world::TearDown();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

}  // namespace crate_test
