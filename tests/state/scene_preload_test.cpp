// Scene changes of the real game, drawn every frame on the software renderer: everything the next
// scene shows is made ready by the change (the fade's start, the switch frame), so no picture is
// decoded while the title, a level splash or a level plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include "app/game_setup.hpp"
#include "level/scene_entry.hpp"
#include "platform/api.hpp"
#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/scene_preload.hpp"
#include "state/signals.hpp"

namespace fs = std::filesystem;

namespace {
class scene_preload_tour : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame();
    game_fix::RestoreStartValues();
    component_registry::instance().RestoreAllClassFields();
    dir_ = fs::temp_directory_path() / ("zantelo-preload-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.dataDir = dir_;
    o.clock = "2026-03-01T12:00:00Z";
    o.screen = {160, 90};
    e_ = std::make_unique<engine>(o);
    e_->SetRenderer(MakeSoftwareRenderer(*e_, /*everyFrame=*/true));
  }
  void TearDown() override {
    e_.reset();
    game_fix::RestoreStartValues();
    fs::remove_all(dir_);
  }
  bool Until(const std::string& scene, int limit = 60 * 20) {
    for (int i = 0; i < limit && e_->sceneName() != scene; ++i) Frames(1);
    return e_->sceneName() == scene;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      e_->input().BeginFrame();
      e_->Step(1.0 / 60);
    }
  }
  static std::vector<std::string> PlayDecodes() {
    std::vector<std::string> out;
    for (const std::string& l : LoggedLines())
      if (l.find("decoded during play") != std::string::npos) out.push_back(l);
    return out;
  }
  // From the title, as the story's next level, through its splash.
  void EnterLevel(const std::string& level) {
    int series = 0, index = 0;
    ASSERT_TRUE(FindLevelScene(level, series, index));
    game_fix::currentSeries = series;
    int& progress = game_fix::levelProgress[static_cast<size_t>(series)];
    progress = progress -
               ReduceProgress(progress, static_cast<int>(game_fix::levelNames[static_cast<size_t>(series)].size())) +
               index;
    game_fix::UpdateLevels();
    ASSERT_EQ(SceneNameOf(game_fix::levelName), level);
    SendGameSignal("loadSplash");
    ASSERT_TRUE(Until("level-splash"));
    Frames(20);
    if (e_->sceneName() == "level-splash") SendGameSignal("loadLevel");
    ASSERT_TRUE(Until(level));
  }
  fs::path dir_;
  std::unique_ptr<engine> e_;
};
}  // namespace

TEST_F(scene_preload_tour, title_to_levels_and_back_decodes_nothing_while_playing) {
  ASSERT_TRUE(EnterScene(*e_, "title-screen"));
  ClearLoggedLines();
  Frames(30);
  // The boss level (the most a level shows: its horde, its second music layer), entered through
  // the level splash and left for the title.
  const std::string level = "warehouse";
  ASSERT_NO_FATAL_FAILURE(EnterLevel(level));
  Frames(240);
  SendGameSignal("quitLevel");
  ASSERT_TRUE(Until("title-screen"));
  Frames(30);
  EXPECT_EQ(PlayDecodes(), std::vector<std::string>{});
}

// Each level holds only what it can show: its own art and its own kind of thug, never another
// level's pieces that a template or a whole folder of templates would name. The claws of most
// levels are the factory's, and the bonus level's conveyor is held by a slot every scene shares.
TEST_F(scene_preload_tour, a_level_holds_its_own_art_and_decodes_nothing_while_playing) {
  for (const std::string level : {"loading-dock", "freight-yard", "shipyard", "bonus-level", "road-train"}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(EnterScene(*e_, "title-screen"));
    ClearLoggedLines();
    ASSERT_NO_FATAL_FAILURE(EnterLevel(level));
    Frames(300);
    EXPECT_EQ(PlayDecodes(), std::vector<std::string>{});
    const std::string assets = e_->resources().assetDir().string() + "/";
    for (const auto& [held, bytes] : e_->renderer().TexturesHeld()) {
      const std::string f = held.substr(assets.size());
      // A page is named for its folders: atlas/levels-<level>-0, atlas/characters-thug-thug-<kind><k>-0.
      std::string page = f.starts_with("atlas/") ? f.substr(6) : f;
      std::replace(page.begin(), page.end(), '/', '-');
      if (page.starts_with("levels-") && !page.starts_with("levels-" + level + "-") &&
          page.find("-claw-") == std::string::npos && !page.starts_with("levels-bonus-level-conveyor-"))
        ADD_FAILURE() << "holds another level's picture " << f;
      if (page.starts_with("splash-")) ADD_FAILURE() << "holds the splash's picture " << f;
      if (page.starts_with("characters-thug-") && !page.starts_with("characters-thug-thug-" + game_fix::thugType))
        ADD_FAILURE() << "holds another kind of thug " << f << " (this level's: " << game_fix::thugType << ")";
    }
    SendGameSignal("quitLevel");
    ASSERT_TRUE(Until("title-screen"));
  }
}

TEST_F(scene_preload_tour, a_level_entered_at_start_up_is_made_ready_as_a_scene_change_makes_it) {
  // Straight into a level (the --scene option, a playtest): the same preparation as the fade's,
  // so the horde, loot and effects copied during play find their pictures ready.
  ClearLoggedLines();
  ASSERT_TRUE(EnterScene(*e_, "warehouse"));
  // Taps ahead (slashes, runs) and a swipe now and then (jumps, hanging): the hero's many
  // figures, broken crates and their loot.
  for (int beat = 0; beat < 12; ++beat) {
    e_->input().BeginFrame();
    if (beat % 3 == 2) e_->input().Press({120, 40});
    else e_->input().Press({130, 45});
    e_->Step(1.0 / 60);
    e_->input().BeginFrame();
    if (beat % 3 == 2) e_->input().Move({140, 80});
    e_->Step(1.0 / 60);
    e_->input().BeginFrame();
    e_->input().Release(beat % 3 == 2 ? vec2{150, 85} : vec2{130, 45});
    e_->Step(1.0 / 60);
    Frames(40);
  }
  EXPECT_EQ(PlayDecodes(), std::vector<std::string>{});
}

TEST(scene_preloads, name_what_each_kind_of_scene_loads_at_its_start) {
  game_fix::thugType = "indoor";
  const scene_preload level = ScenePreloads("freight-yard");
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  auto of = [](const scene_preload& p, const std::string& type) {
    auto it = p.byComponent.find(type);
    return it == p.byComponent.end() ? preload_list{} : it->second;
  };
  // The claws and forklifts of a level show its own art, made ready only where the level has them.
  EXPECT_TRUE(has(of(level, "claw_control").sprites, "levels/freight-yard/claw/claw0"));
  EXPECT_TRUE(has(of(level, "claw_control").templates, "prefabs/claw"));
  EXPECT_TRUE(has(of(ScenePreloads("shipyard"), "claw_control").sprites, "levels/factory/claw/claw1"));
  EXPECT_TRUE(
      has(of(ScenePreloads("loading-dock"), "forklift_control").sprites, "levels/loading-dock/forklift/forklift-body"));
  EXPECT_TRUE(has(of(level, "crate").templates, "prefabs/thug"));
  EXPECT_TRUE(has(level.sprites, "levels/freight-yard/borders/storage-container3"));
  EXPECT_TRUE(has(level.sprites, "characters/thug/thug-indoor2/driving/driving-arm"));
  EXPECT_TRUE(has(level.frameLists, "characters/thug/thug-indoor1/idle"));
  EXPECT_EQ(ScenePreloads("title-screen").sprites.size(), 20u);
  EXPECT_TRUE(ScenePreloads("success-scene").sprites.empty());
  EXPECT_TRUE(level.sharedPictures);
  EXPECT_FALSE(ScenePreloads("title-screen").sharedPictures);
  bool hiRes = false;
  EXPECT_EQ(LevelSplashPicture("Loading Dock", 2048, hiRes), "splash/levelsHD/loading-dock");
  EXPECT_TRUE(hiRes);
  EXPECT_EQ(LevelSplashPicture("Loading Dock", 1024, hiRes), "splash/levels/loading-dock");
  EXPECT_FALSE(hiRes);
}
