// Checks of the drawn pictures that a glance at the contact sheet misses: nothing cut off by its
// canvas, characters standing on their pivots, no picture paying for empty margins, and a title
// screen that fits its memory budget. (The hero against the backgrounds is judged in real frames
// of play: tests/art.)
#include <gtest/gtest.h>
#include <regex.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "catalogue.hpp"
#include "inspect.hpp"
#include "palette.hpp"

namespace {

const std::vector<bake::picture_stats>& All() {
  static const std::vector<bake::picture_stats> all = bake::MeasurePictures(bake::Catalogue(), "");
  return all;
}

// POSIX extended expressions (std::regex trips a false uninitialised warning in GCC 12).
bool Matches(const std::string& path, const char* pattern) {
  regex_t re;
  if (regcomp(&re, pattern, REG_EXTENDED | REG_NOSUB) != 0) {
    ADD_FAILURE() << "bad pattern " << pattern;
    return false;
  }
  bool hit = regexec(&re, path.c_str(), 0, nullptr, 0) == 0;
  regfree(&re);
  return hit;
}

}  // namespace

// Pictures that are meant to fill their canvas or to tile with their neighbours may touch it.
TEST(art_checks, nothing_opaque_touches_the_canvas_edge) {
  const char* fills =
      "^levels/[^/]+/(background/|road/|water/|borders/|door/)"  // layers, skies, roads, water, floors, walls, doors
      "|^crates-texture/"                                        // textures fill their picture
      "|^crates/(crate[0-9]+|opened/|burning/)"                  // crates (burning ones too) fill the box they stack by
      "|^objects/bomb-fuse$"                                     // a cord the game stretches along x
      "|^splash/"                                                // full-screen pictures
      "|^ui/(white|panel|.*-panel|button-|reward-tile|health-|powerup-slot)";  // panels, buttons, bars
  int checked = 0;
  for (auto& s : All()) {
    if (Matches(s.name, fills)) continue;
    EXPECT_EQ(s.borderOpaque, 0) << s.name << " is cut off by its canvas";
    ++checked;
  }
  EXPECT_GT(checked, 400);
}

// Standing poses put the lowest sole on the pivot; dead bodies lie with their back on it; the
// rolling ball is centred 2 above it, where the game turns it. The hero's light rim reaches its
// width (0.13) past his sole.
TEST(art_checks, characters_rest_on_their_pivots) {
  struct family {
    const char* pattern;
    double lowest;  // expected distance of the lowest opaque row from the pivot (0: on it)
  };
  const std::vector<family> grounded = {
      {"^characters/player/[^/]+/(idle|throw|idle-slash-(across|up|down|dive))/", -0.13},
      {"^characters/player/[^/]+/jumping/0[01]$", -0.13},
      {"^characters/player/[^/]+/dead/", -0.13},
      {"^characters/thug/[^/]+/(idle|running|slash)/", 0},
      {"^characters/thug/[^/]+/jumping/0[01]$", 0},
      {"^characters/thug/[^/]+/dead/", 0},
  };
  std::map<std::string, int> seen;
  for (auto& s : All()) {
    for (auto& f : grounded)
      if (Matches(s.name, f.pattern)) {
        EXPECT_NEAR(s.lowest, f.lowest, 0.08) << s.name;
        seen[f.pattern]++;
      }
    if (Matches(s.name, "^characters/thug/[^/]+/rolling/")) {
      const double ppu = s.shape.ppu;
      double pivotCol = s.width * s.shape.pivotX, pivotRow = s.height * (1 - s.shape.pivotY);
      double cx = ((s.left + s.right + 1) / 2.0 - pivotCol) / ppu, cy = (pivotRow - (s.top + s.bottom + 1) / 2.0) / ppu;
      EXPECT_NEAR(cx, 0, 0.12) << s.name;
      EXPECT_NEAR(cy, 2, 0.12) << s.name;
      seen["rolling"]++;
    }
  }
  for (auto& f : grounded) EXPECT_GT(seen[f.pattern], 0) << f.pattern;
  EXPECT_GT(seen["rolling"], 0);
}

// Empty margins cost memory and fill rate for nothing. Judged on the pictures that cost
// something (64 K pixels and up); frame lists by their frames together, as they share a canvas.
TEST(art_checks, no_picture_is_mostly_empty_margin) {
  const char* exempt =
      "^characters/"              // every pose of every figure shares one canvas, so frames swap in place
      "|^levels/[^/]+/claw/claw"  // closed and open claws share the canvas the open arms need
      ;
  auto report = [](const std::string& name, double margin, int l, int t, int r, int b, int w, int h) {
    return name + " is " + std::to_string(int(margin * 100)) + " % empty margin (content " + std::to_string(l) + "," +
           std::to_string(t) + " to " + std::to_string(r) + "," + std::to_string(b) + " of " + std::to_string(w) +
           " x " + std::to_string(h) + ")";
  };
  std::map<const bake::asset_entry*, std::vector<const bake::picture_stats*>> lists;
  int checked = 0;
  for (auto& s : All()) {
    if (Matches(s.name, exempt) || double(s.width) * s.height < 65536) continue;
    ++checked;
    if (s.entry->kind == bake::asset_kind::frames) {
      lists[s.entry].push_back(&s);
      continue;
    }
    EXPECT_LE(s.margin, 0.25) << report(s.name, s.margin, s.left, s.top, s.right, s.bottom, s.width, s.height);
  }
  for (auto& [e, frames] : lists) {
    int l = 1 << 30, t = 1 << 30, r = -1, b = -1;
    for (auto* s : frames)
      l = std::min(l, s->left), t = std::min(t, s->top), r = std::max(r, s->right), b = std::max(b, s->bottom);
    double margin = 1 - double(r - l + 1) * (b - t + 1) / (double(frames[0]->width) * frames[0]->height);
    EXPECT_LE(margin, 0.25) << report(e->path + " (all frames)", margin, l, t, r, b, frames[0]->width,
                                      frames[0]->height);
  }
  EXPECT_GT(checked, 100);
}

namespace {
void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      if (k == "sprite" && v.is_string()) out.insert(v.get<std::string>());
      CollectSprites(v, out);
    }
  } else if (j.is_array()) {
    for (auto& v : j) CollectSprites(v, out);
  }
}
}  // namespace

// Everything the title screen shows, decoded: its scene's pictures and the crates its claws carry.
TEST(art_checks, the_title_screen_decodes_under_16_mb) {
  std::ifstream in(std::string(ZANTELO_SOURCE_DIR) + "/content/scenes/title-screen.json");
  auto scene = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(scene.is_discarded());
  std::set<std::string> paths;
  CollectSprites(scene, paths);
  for (int n = 0; n <= 18; ++n) paths.insert("crates/crate" + std::to_string(n));
  double bytes = 0;
  int found = 0;
  for (auto& s : All())
    if (paths.count(s.name)) {
      bytes += 4.0 * s.width * s.height;
      ++found;
      if (s.width * s.height > 250000)
        std::printf("%-40s %5d x %4d  %.1f MB\n", s.name.c_str(), s.width, s.height,
                    4.0 * s.width * s.height / 1048576);
    }
  std::printf("title screen: %d pictures, %.1f MB decoded\n", found, bytes / 1048576);
  EXPECT_GT(found, 20);
  EXPECT_LT(bytes, 16.0 * 1048576);
}

namespace {
std::vector<unsigned char> Draw(const bake::asset_entry& e, int frame) {
  bake::canvas c(e.shape.width, e.shape.height, e.shape.pivotX, e.shape.pivotY, e.shape.ppu);
  e.draw(c, frame);
  cairo_surface_flush(c.surface());
  const unsigned char* d = cairo_image_surface_get_data(c.surface());
  return {d, d + size_t(cairo_image_surface_get_stride(c.surface())) * size_t(c.PixelHeight())};
}

double MeanDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}
}  // namespace

// A looping animation's frame after the last is its first again, so the loop shows no jump:
// the conveyor's belt moves a whole mark pitch and its rollers a whole turn of their mark's
// symmetry per loop.
TEST(art_checks, looping_frames_run_into_their_first_frame) {
  for (const char* path : {"levels/bonus-level/conveyor"}) {
    const bake::asset_entry* e = bake::Catalogue().Find(path);
    ASSERT_NE(e, nullptr) << path;
    ASSERT_GT(e->frames, 2);
    auto first = Draw(*e, 0), next = Draw(*e, 1), wrapped = Draw(*e, e->frames);
    double step = MeanDifference(first, next), seam = MeanDifference(first, wrapped);
    std::printf("%s: frame step %.3f, loop seam %.3f\n", path, step, seam);
    EXPECT_GT(step, 0.01) << path << " does not move";
    EXPECT_LT(seam, step * 0.05) << path << " jumps where the loop closes";
  }
}

// A strike is read from its motion: every frame of a slash differs visibly from the one before.
TEST(art_checks, every_slash_frame_moves) {
  int lists = 0;
  for (const auto& e : bake::Catalogue().Entries()) {
    if (e.kind != bake::asset_kind::frames || e.frames < 2) continue;
    if (e.path.find("characters/") != 0 || e.path.find("slash") == std::string::npos) continue;
    ++lists;
    auto prev = Draw(e, 0);
    for (int k = 1; k < e.frames; ++k) {
      auto cur = Draw(e, k);
      double moved = MeanDifference(prev, cur);
      if (moved < 3) std::printf("%s/%02d moves %.2f\n", e.path.c_str(), k, moved);
      EXPECT_GT(moved, 2.0) << e.path << " frame " << k << " barely differs from the one before";
      prev = std::move(cur);
    }
  }
  EXPECT_GT(lists, 5);
}
