// Drawing from the atlas pages shows what drawing each picture's own file shows, pixel for pixel:
// the same scenes and frames rendered over the baked tree, and over the tree without its table.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/game_setup.hpp"
#include "level/scene_entry.hpp"
#include "platform/api.hpp"
#include "platform/io/input.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "state/game_fix.hpp"

namespace fs = std::filesystem;

namespace {
rgba_image Shot(const fs::path& assets, const fs::path& dir, const std::string& scene, int frames,
                const std::string& tag) {
  RegisterGame();
  game_fix::RestoreStartValues();
  component_registry::instance().RestoreAllClassFields();
  fs::remove_all(dir / "data");
  engine_options o;
  o.assetDir = assets;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.dataDir = dir / "data";
  o.clock = "2026-03-01T12:00:00Z";
  o.seed = 7;
  o.screen = {480, 270};
  rgba_image out;
  {
    engine e(o);
    e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/true));
    if (!EnterScene(e, scene)) return out;
    for (int i = 0; i < frames; ++i) {
      e.input().BeginFrame();
      e.Step(1.0 / 60);
    }
    const fs::path png = dir / (scene + "-" + tag + ".png");
    if (SaveScreenshot(png)) ReadPng(png, out);
  }
  game_fix::RestoreStartValues();
  return out;
}
}  // namespace

TEST(atlas_pixels, scenes_drawn_from_the_pages_match_the_pictures_own_files) {
  const fs::path baked = ZANTELO_DEFAULT_ASSET_DIR;
  ASSERT_TRUE(fs::exists(baked / "atlas" / "table.json"));
  const fs::path dir = fs::temp_directory_path() / ("zantelo-atlas-pixels-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The same tree without its table: every picture drawn from its own file.
  const fs::path plain = dir / "plain";
  fs::create_directories(plain);
  for (const auto& f : fs::directory_iterator(baked))
    if (f.path().filename() != "atlas") fs::create_directory_symlink(f.path(), plain / f.path().filename());
  // The title's crates and interface, a level's figures, scenery, loot and effects in play.
  struct row {
    const char* scene;
    int frames;
  };
  for (const row& r : {row{"title-screen", 90}, row{"freight-yard", 150}, row{"tutorial-level", 60}}) {
    const rgba_image a = Shot(baked, dir, r.scene, r.frames, "pages"), b = Shot(plain, dir, r.scene, r.frames, "own");
    ASSERT_GT(a.width, 0) << r.scene;
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    long differ = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
    EXPECT_EQ(differ, 0) << r.scene << ": compare " << (dir / r.scene).string() << "-pages.png and -own.png";
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
