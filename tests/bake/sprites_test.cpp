// Baked pictures: PNG plus well-formed metadata, frames that line up, the hero standing on its
// pivot, and crates whose kinds tell apart by colour alone.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "bake_fixture.hpp"
#include "catalogue.hpp"

namespace fs = std::filesystem;

namespace {

// Pixels lie row by row from the top with no padding, so (x, y) is at y * w + x. Rows grow
// downwards, while pivots and crops in the metadata are measured from the bottom.
struct picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // premultiplied ARGB as cairo holds it
  double Alpha(int x, int y) const { return (px[size_t(y) * size_t(w) + size_t(x)] >> 24) / 255.0; }
};

// Leaves out untouched on failure. Cairo returns an error surface rather than null for an
// unreadable file, so the format query and the destroy below hold on both paths.
bool Load(const fs::path& file, picture& out) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  // Cairo writes fully opaque pictures without an alpha channel; those load as RGB24.
  cairo_format_t format = cairo_image_surface_get_format(s);
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
            (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24);
  if (ok) {
    out.w = cairo_image_surface_get_width(s);
    out.h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    out.px.resize(size_t(out.w) * size_t(out.h));
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) {
        // Rows are reached by the stride in bytes, since cairo may pad a row beyond w * 4.
        uint32_t v = reinterpret_cast<const uint32_t*>(d + y * stride)[x];
        // The top byte of an RGB24 pixel is undefined in cairo. Filling it makes such pictures
        // read as fully opaque in Alpha and in the pixel comparisons.
        out.px[size_t(y) * size_t(out.w) + size_t(x)] = format == CAIRO_FORMAT_RGB24 ? v | 0xff000000u : v;
      }
  }
  cairo_surface_destroy(s);
  return ok;
}

// A baked picture on its whole canvas: frames are stored cut to their content, with the cut's
// place in the sprite's metadata ("crop": fractions from the bottom-left).
bool LoadWhole(const fs::path& file, picture& out) {
  if (!Load(file, out)) return false;
  fs::path meta = file;
  meta.replace_extension(".sprite.json");
  std::ifstream in(meta);
  // Parsing without exceptions turns an absent or broken file into a value that is not an object.
  // That case, like metadata without a crop, leaves the stored picture as the whole one and still
  // returns true.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("crop")) return true;
  const auto& c = j["crop"];
  const double x0 = c[0], y0 = c[1], x1 = c[2], y1 = c[3];
  // A 50x40 cut with crop [0.25, 0.1, 0.75, 0.6] spans half of each side, so the canvas is 100x80.
  // It starts at column 25 and at row (1 - 0.6) * 80 = 32, because y1 is the upper edge measured
  // from the bottom. Rounding takes up the error of the stored fractions.
  const int w = int(std::lround(out.w / (x1 - x0))), h = int(std::lround(out.h / (y1 - y0)));
  const int left = int(std::lround(x0 * w)), top = int(std::lround((1 - y1) * h));
  picture whole;
  whole.w = w;
  whole.h = h;
  // Zero is a clear pixel, so everything outside the cut is transparent.
  whole.px.assign(size_t(w) * size_t(h), 0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      whole.px[size_t(y + top) * size_t(w) + size_t(x + left)] = out.px[size_t(y) * size_t(out.w) + size_t(x)];
  out = std::move(whole);
  return true;
}

// Bakes once for the whole suite, and its tests share the folder. A test that needs pictures under
// another prefix must have that prefix added to the list here.
class baked_pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new scratch_dir("pictures");
    // The prefix "crates" has no slash on purpose of matching: it takes in crates-texture/ as well
    // as crates/.
    for (const char* prefix : {"crates", "characters/player", "characters/thug/thug-indoor1", "objects/",
                               "levels/factory/", "levels/bonus-level/"})
      ASSERT_EQ(BakeInto(dir_->Path(), prefix), 0) << prefix;
  }
  static void TearDownTestSuite() {
    // Deleted here so that the folder goes when the suite ends; the static pointer alone would
    // never run the destructor.
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path Root() { return dir_->Path(); }
  static inline scratch_dir* dir_ = nullptr;
};

}  // namespace

TEST_F(baked_pictures, every_sprite_has_a_png_and_matching_metadata) {
  int checked = 0;
  for (auto& f : fs::recursive_directory_iterator(Root())) {
    if (f.path().extension() != ".png") continue;
    fs::path meta = f.path();
    meta.replace_extension(".sprite.json");
    std::string rel = fs::relative(f.path(), Root()).string();
    if (rel.rfind("atlas/", 0) == 0) continue;  // pages of many pictures, checked on their own
    bool texture = rel.rfind("crates-texture/", 0) == 0;
    // Works both ways: a sprite without metadata fails, and so does a crate texture that has some.
    EXPECT_EQ(fs::exists(meta), !texture) << rel;
    picture p;
    ASSERT_TRUE(LoadWhole(f.path(), p)) << rel;
    if (texture) continue;
    std::ifstream in(meta);
    auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << rel;
    ASSERT_TRUE(j["size"].is_array() && j["size"].size() == 2) << rel;
    ASSERT_TRUE(j["pivot"].is_array() && j["pivot"].size() == 2) << rel;
    double sw = j["size"][0], sh = j["size"][1], px = j["pivot"][0], py = j["pivot"][1];
    EXPECT_GT(sw, 0) << rel;
    EXPECT_GT(sh, 0) << rel;
    EXPECT_TRUE(px >= 0 && px <= 1 && py >= 0 && py <= 1) << rel;
    // One density across a picture, 48 to 64 pixels a world unit in the world; interface
    // pieces are drawn denser for sharp menus.
    double ppuX = p.w / sw, ppuY = p.h / sh;
    std::string path = rel.substr(0, rel.size() - 4);
    const bake::asset_entry* e = bake::Catalogue().Find(path);
    // A frame such as objects/bomb/00 has no entry of its own; its list is found under the parent
    // folder.
    if (!e) e = bake::Catalogue().Find(fs::path(path).parent_path().string());
    ASSERT_NE(e, nullptr) << rel;
    // Skies are one colour a row, baked a few pixels wide and stretched across.
    if (e->shape.columns > 0) {
      EXPECT_EQ(p.w, e->shape.columns) << rel;
      // The baked width says nothing about the stretched one, so only the vertical density goes
      // into the checks below.
      ppuX = ppuY;
    }
    EXPECT_NEAR(ppuX, ppuY, 0.5) << rel;
    // The far background layer is faded towards the sky and drawn at 32: soft by design.
    bool far = rel.size() > 19 && rel.compare(rel.size() - 19, 19, "/background/far.png") == 0;
    if (far) {
      EXPECT_NEAR(ppuX, 32, 0.5) << rel;
    } else if (e->family != "interface") {
      EXPECT_TRUE(ppuX >= 47.5 && ppuX <= 64.5) << rel << " at " << ppuX;
    }
    ++checked;
  }
  EXPECT_GT(checked, 150);
}

TEST_F(baked_pictures, frame_lists_are_numbered_in_play_order_and_line_up) {
  for (const auto& e : bake::Catalogue().Entries()) {
    // The catalogue also lists frames outside the prefixes baked for this suite; those have no
    // folder and are skipped.
    if (e.kind != bake::asset_kind::frames || !fs::exists(Root() / e.path)) continue;
    picture first;
    for (int i = 0; i < e.frames; ++i) {
      fs::path f = Root() / e.path / (bake::FrameName(i) + ".png");
      picture p;
      ASSERT_TRUE(LoadWhole(f, p)) << f;
      // Frame 0 sets the canvas the others must match. Whole canvases are compared because the
      // stored cuts may differ in size from frame to frame.
      if (i == 0) first = p;
      EXPECT_EQ(p.w, first.w) << f;
      EXPECT_EQ(p.h, first.h) << f;
    }
    int files = 0;
    // The loop above finds absent frames; this count finds surplus ones.
    for (auto& f : fs::directory_iterator(Root() / e.path)) files += f.path().extension() == ".png";
    EXPECT_EQ(files, e.frames) << e.path;
  }
}

TEST_F(baked_pictures, frames_are_stored_cut_to_their_content_and_rebuild_the_drawing) {
  int cut = 0;
  for (const auto& e : bake::Catalogue().Entries()) {
    if (e.kind != bake::asset_kind::frames || !fs::exists(Root() / e.path)) continue;
    for (int i = 0; i < e.frames; ++i) {
      const fs::path f = Root() / e.path / (bake::FrameName(i) + ".png");
      picture stored, whole;
      ASSERT_TRUE(Load(f, stored)) << f;
      ASSERT_TRUE(LoadWhole(f, whole)) << f;
      // Draws the frame afresh from its catalogue entry, so the rebuilt canvas is held against the
      // source and not against another baked file.
      bake::finished_picture drawn = bake::DrawPicture(e, i);
      ASSERT_EQ(whole.w, cairo_image_surface_get_width(drawn.pixels)) << f;
      ASSERT_EQ(whole.h, cairo_image_surface_get_height(drawn.pixels)) << f;
      // Every pixel of the drawing is where the cut-out puts it (PNG rounding aside: compared
      // through a PNG of the whole drawing).
      const fs::path again = Root() / "whole.png";
      ASSERT_EQ(cairo_surface_write_to_png(drawn.pixels, again.string().c_str()), CAIRO_STATUS_SUCCESS);
      picture reference;
      ASSERT_TRUE(Load(again, reference));
      EXPECT_TRUE(reference.px == whole.px) << f;
      // Adds one for each frame stored with fewer pixels than its canvas; the total shows that
      // cutting really took place.
      cut += stored.w * stored.h < whole.w * whole.h;
    }
  }
  EXPECT_GT(cut, 20) << "figure frames are mostly clear canvas";
}

TEST_F(baked_pictures, the_hero_stands_on_its_pivot_with_its_body_behind_it) {
  const bake::asset_entry* e = bake::Catalogue().Find("characters/player/keffo-the-ninja/idle");
  ASSERT_NE(e, nullptr);
  picture p;
  ASSERT_TRUE(LoadWhole(Root() / e->path / "00.png", p));
  double ppu = e->shape.ppu;
  // Both start outside the picture so that the first solid pixel replaces them. Rows grow
  // downwards, so the lowest point of the body is the largest y.
  int lowest = -1, highest = p.h;
  double sumX = 0, count = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.Alpha(x, y) > 0.5) {
        lowest = std::max(lowest, y);
        highest = std::min(highest, y);
        sumX += x;
        count += 1;
      }
  ASSERT_GT(count, 0);
  // pivotY is a fraction from the bottom, hence the 1 - : on a canvas 200 rows high, a pivotY of
  // 0.1 is row 180.
  double pivotRow = p.h * (1 - e->shape.pivotY), pivotCol = p.w * e->shape.pivotX;
  // The soles on the pivot; his light rim (0.13) reaches below them.
  EXPECT_NEAR((pivotRow - lowest) / ppu, -0.13, 0.1) << "feet at the pivot";
  double height = (lowest - highest) / ppu;
  EXPECT_GT(height, 3.0);
  EXPECT_LT(height, 4.0);
  EXPECT_LT(sumX / count, pivotCol) << "the body sits behind the facing";
}

TEST_F(baked_pictures, crate_kinds_tell_apart_by_colour) {
  struct mean {
    double r, g, b, a, light, sat;
  };
  // The channels are premultiplied, so dividing their sums by the summed alpha gives the mean
  // colour weighted by opacity, and clear pixels do not darken it. One solid red pixel beside one
  // clear pixel gives r = 1 and a coverage a of 0.5.
  auto measure = [&](int n) {
    picture p;
    EXPECT_TRUE(Load(Root() / ("crates/crate" + std::to_string(n) + ".png"), p));
    double r = 0, g = 0, b = 0, a = 0;
    for (uint32_t v : p.px) {
      a += (v >> 24) / 255.0;
      r += ((v >> 16) & 255) / 255.0;
      g += ((v >> 8) & 255) / 255.0;
      b += (v & 255) / 255.0;
    }
    double cnt = double(p.px.size());
    mean m{r / a, g / a, b / a, a / cnt, 0, 0};
    m.light = (m.r + m.g + m.b) / 3;
    // The spread between the strongest and weakest channel, 0 for pure grey. A mean of (0.6, 0.4,
    // 0.2) has light 0.4 and sat 0.4.
    m.sat = std::max({m.r, m.g, m.b}) - std::min({m.r, m.g, m.b});
    return m;
  };
  std::vector<mean> m;
  for (int n = 0; n <= 18; ++n) m.push_back(measure(n));
  // Crates 0-5 are weak wood, 6-11 strong wood, 12-17 steel and 18 glass. Each weak crate is
  // compared with each strong one, so even the darkest weak crate must be lighter than the
  // lightest strong one by more than 0.12.
  for (int n = 0; n < 6; ++n)
    for (int k = 6; k < 12; ++k)
      EXPECT_GT(m[size_t(n)].light, m[size_t(k)].light + 0.12) << "weak " << n << " vs strong " << k;
  for (int k = 12; k < 18; ++k) {
    EXPECT_LT(m[size_t(k)].sat, 0.15) << "steel " << k << " is grey";
    for (int n = 0; n < 12; ++n)
      EXPECT_GT(m[size_t(n)].sat, m[size_t(k)].sat + 0.12) << "wood " << n << " vs steel " << k;
  }
  EXPECT_LT(m[18].a, 0.85) << "glass is see-through";
  EXPECT_GT(m[18].b, m[18].r + 0.2) << "glass is cyan";
  // Here a is the mean alpha over the whole canvas, so clear margins count against a crate as much
  // as see-through parts do.
  for (int n = 0; n < 18; ++n) EXPECT_GT(m[size_t(n)].a, 0.95) << "crate " << n << " is solid";
}

TEST_F(baked_pictures, pictures_of_one_family_differ) {
  std::map<std::string, std::string> seen;
  for (int n = 0; n <= 18; ++n) {
    std::ifstream in(Root() / ("crates/crate" + std::to_string(n) + ".png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The file's bytes are the key, so emplace fails on an identical picture and hands back the
    // earlier crate for the message.
    auto [it, fresh] = seen.emplace(bytes, std::to_string(n));
    EXPECT_TRUE(fresh) << "crate" << n << " repeats crate" << it->second;
  }
}
