#pragma once
// A real scene on a screen of a given shape, drawn by the software renderer, with the helpers the
// display tests share: widget rectangles in picture rows, shots with and without the texts, and
// the WCAG contrast of a colour against a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/game_control.hpp"
#include "platform/api.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/io/preferences.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"
#include "state/game_fix.hpp"
#include "tests/level/level_fixture.hpp"

namespace hud_test {

namespace fs = std::filesystem;

// A pixel rectangle of a picture: columns x0..x1 and rows y0..y1 from the top, ends excluded.
struct pixel_box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

inline double Channel(uint32_t v) {
  const double c = double(v & 0xff) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// Relative luminance of a 0xRRGGBBAA pixel.
inline double Luminance(uint32_t rgba) {
  return 0.2126 * Channel(rgba >> 24) + 0.7152 * Channel(rgba >> 16) + 0.0722 * Channel(rgba >> 8);
}
inline uint32_t Packed(const color& c) {
  auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xff;
}
inline double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class hud_world : public level_test::level_world {
 protected:
  void SetUp() override {
    level_world::SetUp();
    shots_ = TestTempFolder("hud");
    fs::create_directories(shots_);
  }
  void TearDown() override {
    level_world::TearDown();
    fs::remove_all(shots_);
  }

  // A fresh engine at `scene` on a screen of this size, drawn by the software renderer.
  void Enter(const std::string& scene, screen_info screen, const std::function<void(preferences&)>& prepare = {}) {
    e.reset();
    Fresh();
    level_world::Enter(scene, prepare, screen);
    e->SetRenderer(MakeSoftwareRenderer(*e, /*everyFrame=*/false));
  }

  rgba_image Shot() {
    rgba_image img;
    const fs::path f = shots_ / "shot.png";
    EXPECT_TRUE(e->renderer().SaveScreenshot(e->scene(), f, 1));
    EXPECT_TRUE(ReadPng(f, img));
    return img;
  }
  // The widget's rectangle in picture pixels (rows from the top), if it is shown.
  std::optional<pixel_box> Box(const scene_object& o) const {
    std::optional<rect> r = ScreenRectOf(o, e->scene(), e->screen());
    if (!r) return std::nullopt;
    const int h = e->screen().height;
    return pixel_box{int(std::lround(r->xMin)), int(std::lround(h - r->yMax)), int(std::lround(r->xMax)),
                     int(std::lround(h - r->yMin))};
  }
  // An object by name, or by "panel/name" where a name recurs under several panels.
  static scene_object* Named(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return Find(path);
    scene_object* panel = Find(path.substr(0, slash));
    return panel ? Under(*panel, path.substr(slash + 1)) : nullptr;
  }
  static scene_object* Under(scene_object& root, const std::string& name) {
    for (transform* c : root.transform().children()) {
      if (c->object().name() == name) return &c->object();
      if (scene_object* o = Under(c->object(), name)) return o;
    }
    return nullptr;
  }
  static ui_text* TextOf(const std::string& name) {
    scene_object* o = Named(name);
    return o ? o->FindBehaviour<ui_text>() : nullptr;
  }
  // Sets a shown text, at full opacity (the task and level texts fade in and out).
  static void Say(const std::string& name, const std::string& words) {
    ui_text* t = TextOf(name);
    ASSERT_NE(t, nullptr) << name;
    t->text = words;
    t->color.a = 1;
  }

  // Two shots of the screen: as it stands, and with the named texts emptied (then put back).
  // The pixels that differ are the texts' glyphs; the rest of each rectangle is its background.
  struct text_shots {
    rgba_image with, without;
  };
  text_shots ShotsOfTexts(const std::vector<std::string>& names) {
    text_shots s;
    s.with = Shot();
    std::vector<std::string> kept;
    for (const std::string& n : names) {
      ui_text* t = TextOf(n);
      kept.push_back(t ? t->text : "");
      if (t) t->text.clear();
    }
    s.without = Shot();
    for (size_t i = 0; i < names.size(); ++i)
      if (ui_text* t = TextOf(names[i])) t->text = kept[i];
    return s;
  }

  // The glyph pixels outside every one of `boxes`, and the box around them.
  struct strays {
    int count = 0;
    pixel_box around{1 << 30, 1 << 30, -1, -1};
  };
  static strays StrayGlyphs(const text_shots& s, const std::vector<pixel_box>& boxes) {
    strays out;
    for (int y = 0; y < s.with.height; ++y)
      for (int x = 0; x < s.with.width; ++x) {
        if (s.with.at(x, y) == s.without.at(x, y)) continue;
        bool held = false;
        for (const pixel_box& b : boxes) held = held || b.Holds(x, y);
        if (held) continue;
        ++out.count;
        out.around = {std::min(out.around.x0, x), std::min(out.around.y0, y), std::max(out.around.x1, x + 1),
                      std::max(out.around.y1, y + 1)};
      }
    return out;
  }

 private:
  fs::path shots_;
};

}  // namespace hud_test
