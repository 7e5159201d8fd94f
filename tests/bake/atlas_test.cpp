// Atlas pages: every small picture of the tree is on a page with its own bytes and a copied
// edge around it, pages stay within the smallest texture the game plans for, large pictures keep
// their own texture, and a partial bake leaves the table whole.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "atlas.hpp"
#include "bake_fixture.hpp"

namespace fs = std::filesystem;

namespace {
struct pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // premultiplied, as cairo holds them
  uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

bool Load(const fs::path& file, pixels& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  out.width = cairo_image_surface_get_width(s);
  out.height = cairo_image_surface_get_height(s);
  out.argb.resize(size_t(out.width) * size_t(out.height));
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.argb[size_t(y) * size_t(out.width)], cairo_image_surface_get_data(s) + size_t(y) * size_t(stride),
                size_t(out.width) * 4);
  cairo_surface_destroy(s);
  return true;
}

nlohmann::json Table(const fs::path& root) {
  std::ifstream in(root / "atlas" / "table.json");
  return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST(atlas, pages_hold_each_small_picture_with_its_own_pixels_and_a_copied_edge) {
  scratch_dir dir("atlas-pages");
  // Cropped figure frames, whole sprites with opaque edges (crates), a large picture (the splash).
  ASSERT_EQ(BakeInto(dir.Path(), "characters/orphans/", 2), 0);
  ASSERT_EQ(BakeInto(dir.Path(), "crates/", 2), 0);
  ASSERT_EQ(BakeInto(dir.Path(), "splash/levels/factory", 2), 0);
  const nlohmann::json t = Table(dir.Path());
  ASSERT_TRUE(t.is_object());
  // The second and third bakes kept the first one's pictures in the table.
  EXPECT_TRUE(t["sprites"].contains("characters/orphans/orphan2/yipee/03"));
  EXPECT_TRUE(t["sprites"].contains("crates/crate7"));
  EXPECT_FALSE(t["sprites"].contains("splash/levels/factory")) << "a large picture keeps its own texture";

  std::map<std::string, pixels> pages;
  for (auto& [name, size] : t["pages"].items()) {
    ASSERT_TRUE(Load(dir.Path() / (name + ".png"), pages[name])) << name;
    EXPECT_EQ(pages[name].width, size[0].get<int>()) << name;
    EXPECT_EQ(pages[name].height, size[1].get<int>()) << name;
    EXPECT_LE(pages[name].width, bake::kAtlasPage) << name;
    EXPECT_LE(pages[name].height, bake::kAtlasPage) << name;
  }
  std::map<std::string, std::vector<std::array<int, 4>>> taken;
  int checked = 0;
  for (auto& [path, e] : t["sprites"].items()) {
    const pixels& page = pages.at(e["page"].get<std::string>());
    const int x = e["rect"][0], y = e["rect"][1], w = e["rect"][2], h = e["rect"][3];
    pixels own;
    ASSERT_TRUE(Load(dir.Path() / (path + ".png"), own)) << path;
    ASSERT_EQ(own.width, w) << path;
    ASSERT_EQ(own.height, h) << path;
    ASSERT_GE(x, 1);
    ASSERT_GE(y, 1);
    ASSERT_LE(x + w + 1, page.width);
    ASSERT_LE(y + h + 1, page.height);
    int wrong = 0;
    for (int py = -1; py <= h; ++py)
      for (int px = -1; px <= w; ++px)
        wrong += page.at(x + px, y + py) != own.at(std::clamp(px, 0, w - 1), std::clamp(py, 0, h - 1));
    EXPECT_EQ(wrong, 0) << path;
    // No two rectangles (with their edges) share a pixel.
    for (const auto& o : taken[e["page"]])
      EXPECT_FALSE(x - 1 < o[0] + o[2] + 1 && o[0] - 1 < x + w + 1 && y - 1 < o[1] + o[3] + 1 && o[1] - 1 < y + h + 1)
          << path;
    taken[e["page"]].push_back({x, y, w, h});
    ++checked;
  }
  EXPECT_GT(checked, 20);
}

TEST(atlas, groups_keep_the_pictures_one_scene_shows_together) {
  struct row {
    const char* path;
    const char* group;
  };
  for (const row& r : {row{"characters/thug/thug-indoor1/idle/00", "characters/thug/thug-indoor1"},
                       row{"characters/player/keffo-the-ninja/run/03", "characters/player"},
                       row{"levels/factory/claw/claw0", "levels/factory"}, row{"crates/crate3", "crates"},
                       row{"objects/smoke/02", "objects"}, row{"splash/splash", "splash"}, row{"lonely", "lonely"}})
    EXPECT_EQ(bake::AtlasGroup(r.path), r.group) << r.path;
}
