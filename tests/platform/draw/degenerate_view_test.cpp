// Views that the game or the window can reach but nobody designs for: an empty camera, a tiny or
// empty screen, a canvas scale of zero, texts that change every frame or grow and shrink.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/engine.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"

namespace fs = std::filesystem;

namespace {
// Tests that draw text skip themselves when this font is not installed.
const fs::path kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// False for infinities as well as NaN.
bool Finite(vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(const rect& r) { return Finite(vec2{r.xMin, r.yMin}) && Finite(vec2{r.xMax, r.yMax}); }

// The count includes "." and ".." and the descriptor opened for the listing itself, so only the
// difference between two calls means anything. It returns 0 if the folder cannot be opened.
int OpenFiles() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// Builds a small scene for each test: a camera, a red sprite at the origin, a centred screen
// button and a world-space bar. Tests then spoil single values through the kept pointers, which
// belong to the scene and are valid only while the engine lives.
class degenerate_view : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("zantelo-degenerate-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets/pics");
    ASSERT_TRUE(WritePng(dir_ / "assets/pics/red.png", rgba_image(8, 8, 0xff0000ff)));
    // Makes the 8×8 picture one world unit wide and high, with its pivot in the middle.
    std::ofstream(dir_ / "assets/pics/red.sprite.json") << R"({"size": [1, 1], "pivot": [0.5, 0.5]})";
    engine_options o;
    o.assetDir = dir_ / "assets";
    o.contentDir = dir_;
    o.screen = {64, 64};
    e_ = std::make_unique<engine>(o);
    e_->SetRenderer(MakeSoftwareRenderer(*e_));
    scene_object& cam = e_->scene().Create("Main Camera");
    cam.SetTag("MainCamera");
    cam_ = &cam.AddBehaviour<camera>();
    // The camera sees 4 units over 64 pixels, so a unit is 16 pixels and the red sprite covers
    // pixels 24 to 40 both ways.
    cam_->halfHeight = 2;
    cam_->backgroundColor = color::black();
    scene_object& s = e_->scene().Create("red");
    sprite_ = &s.AddBehaviour<sprite_view>();
    sprite_->sprite = e_->resources().Sprite("pics/red");

    // A screen-space button and a world-space one (a health bar's size).
    scene_object& screenCanvas = e_->scene().Create("canvas");
    screenCanvas_ = &screenCanvas.AddBehaviour<ui_canvas>();
    scene_object& b = e_->scene().Create("button", &screenCanvas);
    // Centred on the 64-pixel screen, the button spans pixels 16 to 48 and so hides the whole
    // sprite.
    b.AddBehaviour<ui_rect>().size = {32, 32};
    b.AddBehaviour<ui_image>();
    screenButton_ = &b.AddBehaviour<ui_button>();
    scene_object& worldCanvas = e_->scene().Create("bar");
    worldCanvas.transform().SetPositionInParent({1.5f, 1.5f, 0});
    auto& wc = worldCanvas.AddBehaviour<ui_canvas>();
    wc.screenSpace = false;
    wc.worldSize = {100, 20};
    scene_object& fill = e_->scene().Create("fill", &worldCanvas);
    fill.AddBehaviour<ui_rect>().size = {50, 10};
    fill.AddBehaviour<ui_image>();
    worldFill_ = &fill;
  }
  void TearDown() override {
    // The engine is destroyed before the folder that its resources come from is deleted.
    e_.reset();
    fs::remove_all(dir_);
  }
  // Returns false if saving or reading back fails, and then leaves out untouched.
  bool Shot(rgba_image* out = nullptr) {
    fs::path f = dir_ / "shot.png";
    // Without this, a picture from an earlier call could be read back and pass for the new one.
    fs::remove(f);
    if (!e_->renderer().SaveScreenshot(e_->scene(), f, 1)) return false;
    rgba_image img;
    if (!ReadPng(f, img)) return false;
    if (out) *out = img;
    return true;
  }

  fs::path dir_;
  std::unique_ptr<engine> e_;
  camera* cam_ = nullptr;
  sprite_view* sprite_ = nullptr;
  ui_canvas* screenCanvas_ = nullptr;
  ui_button* screenButton_ = nullptr;
  scene_object* worldFill_ = nullptr;
};

TEST_F(degenerate_view, EmptyViewsAndScalesDrawAndMapToFiniteNumbers) {
  struct row {
    const char* what;
    float halfHeight;
    float scaleFactor;
    screen_info screen;
  } rows[] = {
      {"orthographic size 0", 0, 1, {64, 64}}, {"negative orthographic size", -2, 1, {64, 64}},
      {"scale factor 0", 2, 0, {64, 64}},      {"negative scale factor", 2, -1, {64, 64}},
      {"scale factor NaN", 2, NAN, {64, 64}},  {"a 1x1 screen", 2, 1, {1, 1}},
      {"a 0x0 screen", 2, 1, {0, 0}},
  };
  // Each row sets all three values, so nothing spoiled by one row carries over to the next.
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    cam_->halfHeight = r.halfHeight;
    screenCanvas_->scaleFactor = r.scaleFactor;
    e_->screen() = r.screen;
    e_->Step(1.0 / 60);  // draws; must not crash or trip the sanitizers
    (void)Shot();        // may fail for an empty screen, but must not crash
    (void)IsOnScreen(*sprite_);
    const screen_info& s = e_->screen();
    EXPECT_TRUE(Finite(ScreenToWorld(e_->scene(), s, {10, 10})));
    EXPECT_TRUE(Finite(cam_->WorldToScreenPoint(s, {1, 1})));
    for (const scene_object* widget : {worldFill_, &screenButton_->object()}) {
      std::optional<rect> box = ScreenRectOf(*widget, e_->scene(), s);
      // Having no rectangle is an accepted answer; one that is returned must be finite.
      EXPECT_TRUE(!box || Finite(*box)) << widget->name();
    }
    (void)ButtonAt(e_->scene(), s, {32, 32});
  }
  // Back to a proper view, everything draws again.
  cam_->halfHeight = 2;
  screenCanvas_->scaleFactor = 1;
  // The button would otherwise cover the centre pixel, where the red sprite is probed below.
  screenButton_->object().SetEnabled(false);
  e_->screen() = {64, 64};
  rgba_image img;
  ASSERT_TRUE(Shot(&img));
  EXPECT_EQ(img.at(32, 32), 0xff0000ffu);
  EXPECT_EQ(img.at(2, 2), 0x000000ffu);
}

TEST_F(degenerate_view, AZeroScaleFactorCanvasStillPlacesItsButton) {
  // Treated as 1: the 32-pixel button sits in the middle of the 64-pixel screen.
  screenCanvas_->scaleFactor = 0;
  // The point (32, 32) lies inside the span 16 to 48 and (4, 4) outside. A scale really taken as 0
  // would shrink the button to nothing and miss both.
  EXPECT_EQ(ButtonAt(e_->scene(), e_->screen(), {32, 32}), screenButton_);
  EXPECT_EQ(ButtonAt(e_->scene(), e_->screen(), {4, 4}), nullptr);
}

TEST_F(degenerate_view, TextsThatChangeEveryFrameKeepTheCacheSmall) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "no DejaVu font installed";
  offscreen_target out;
  ASSERT_TRUE(out.Open(128, 64));
  text_cache& texts = out.target().texts;
  const std::string font = kFont.string();
  text_cache::rendered title = texts.Get(font, 24, "Score", 0, text_cache::align::left);
  ASSERT_NE(title.texture, nullptr);
  // A countdown with hundredths, drawn for half a minute next to a title that stays.
  for (int frame = 0; frame < 1800; ++frame) {
    // The title is asked for on every frame, so it must keep the very same texture while old
    // countdown texts are dropped around it.
    EXPECT_EQ(texts.Get(font, 24, "Score", 0, text_cache::align::left).texture, title.texture);
    // Gives a different string on each of the 1800 frames, from 30 s down in steps of 1/60 s, so a
    // cache that dropped nothing would grow by one entry a frame.
    texts.Get(font, 24, std::to_string(30.0 - frame / 60.0), 0, text_cache::align::left);
    texts.EndFrame();
    // Checked inside the loop, so a brief overshoot fails too and not only the final size.
    ASSERT_LE(texts.size(), text_cache::kMaxKept + 2) << "frame " << frame;
  }
}

TEST_F(degenerate_view, ATextEasedThroughManySizesOpensItsFontOnce) {
  if (!fs::exists(kFont)) GTEST_SKIP() << "no DejaVu font installed";
  offscreen_target out;
  ASSERT_TRUE(out.Open(128, 64));
  text_cache& texts = out.target().texts;
  texts.Get(kFont.string(), 10, "Go!", 0, text_cache::align::center);
  // Taken after the first text, so the opening of the font itself is already counted.
  const int before = OpenFiles();
  // A title that pops in: every pixel size from 1 to 400 once, and back.
  int lastHeight = 0;
  for (int px = 1; px <= 400; ++px) {
    text_cache::rendered r = texts.Get(kFont.string(), px, "Go!", 0, text_cache::align::center);
    ASSERT_NE(r.texture, nullptr) << px;
    // Equal heights are allowed because neighbouring sizes may round to the same one, but a taller
    // size must never come out lower.
    EXPECT_GE(r.height, lastHeight) << px;  // each size really is drawn at that size
    lastHeight = r.height;
    texts.EndFrame();
  }
  // Opening the font afresh for each size and keeping it open would add hundreds of descriptors;
  // two are tolerated.
  EXPECT_LE(OpenFiles(), before + 2);
  // Asks for a small size straight after 400 pixels: a height below 30 shows that the large size
  // did not stick.
  text_cache::rendered small = texts.Get(kFont.string(), 12, "Go!", 0, text_cache::align::center);
  ASSERT_NE(small.texture, nullptr);
  EXPECT_LT(small.height, 30);
}
}  // namespace
