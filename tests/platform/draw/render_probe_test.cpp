// Offscreen renders of tiny hand-built scenes, checked pixel by pixel. The screen is 64×64 and the
// camera sees 4×4 world units around the origin, so one unit is 16 pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/mesh_view.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/engine.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/ui/ui_components.hpp"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kWhite = 0xffffffff,
                   kYellow = 0xffff00ff;
constexpr uint32_t kBackground = 0x000000ff;

// A picture of four quadrants: bottom-left, bottom-right, top-left, top-right.
rgba_image Quadrants(int size, uint32_t bl, uint32_t br, uint32_t tl, uint32_t tr) {
  rgba_image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool top = y < size / 2, right = x >= size / 2;
      img.at(x, y) = top ? (right ? tr : tl) : (right ? br : bl);
    }
  return img;
}

class render_probe : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zantelo-draw-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets/pics");
    fs::create_directories(dir_ / "content");
    Picture("red", rgba_image(8, 8, kRed));
    Picture("blue", rgba_image(8, 8, kBlue));
    Picture("white", rgba_image(8, 8, kWhite));
    Picture("quads", Quadrants(8, kRed, kGreen, kBlue, kYellow));
    Picture("wide", rgba_image(16, 8, kGreen), "[2, 1]", "[0.5, 0.5]");
    Picture("leftpivot", Quadrants(8, kRed, kGreen, kRed, kGreen), "[1, 1]", "[0, 0.5]");
    engine_options o;
    o.assetDir = dir_ / "assets";
    o.contentDir = dir_ / "content";
    o.screen = {64, 64};
    e_ = std::make_unique<engine>(o);
    e_->SetRenderer(MakeSoftwareRenderer(*e_));
    scene_object& cam = e_->scene().Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPositionInParent({0, 0, -10});
    auto& c = cam.AddBehaviour<camera>();
    c.halfHeight = 2;
    c.backgroundColor = color::black();
  }
  void TearDown() override {
    e_.reset();
    fs::remove_all(dir_);
  }

  // A 1×1-unit sprite (unless told otherwise) with its pivot in the middle.
  void Picture(const std::string& name, const rgba_image& img, const char* size = "[1, 1]",
               const char* pivot = "[0.5, 0.5]") {
    ASSERT_TRUE(WritePng(dir_ / "assets/pics" / (name + ".png"), img));
    std::ofstream(dir_ / "assets/pics" / (name + ".sprite.json"))
        << "{\"size\": " << size << ", \"pivot\": " << pivot << "}";
  }
  sprite_view& Sprite(const std::string& pic, vec3 at) {
    scene_object& o = e_->scene().Create(pic);
    o.transform().SetPositionInParent(at);
    auto& s = o.AddBehaviour<sprite_view>();
    s.sprite = e_->resources().Sprite("pics/" + pic);
    EXPECT_TRUE(s.sprite) << pic;
    return s;
  }
  rgba_image Shot(int scale = 1) {
    rgba_image img;
    fs::path f = dir_ / "shot.png";
    EXPECT_TRUE(e_->renderer().SaveScreenshot(e_->scene(), f, scale));
    EXPECT_TRUE(ReadPng(f, img));
    return img;
  }
  // The pixel at world point (x, y).
  static uint32_t At(const rgba_image& img, float x, float y, int scale = 1) {
    int px = static_cast<int>((x + 2) * 16 * scale), py = static_cast<int>((2 - y) * 16 * scale);
    return img.at(px, py);
  }

  fs::path dir_;
  std::unique_ptr<engine> e_;
};

TEST_F(render_probe, SpriteLandsWhereTheCameraPutsIt) {
  Sprite("red", {1, 1, 0});
  rgba_image img = Shot();
  ASSERT_EQ(img.width, 64);
  EXPECT_EQ(At(img, 1, 1), kRed);
  EXPECT_EQ(At(img, 0.55f, 0.55f), kRed);
  EXPECT_EQ(At(img, 1.45f, 1.45f), kRed);
  EXPECT_EQ(At(img, 0.4f, 1), kBackground);
  EXPECT_EQ(At(img, 1, 1.6f), kBackground);
  EXPECT_EQ(At(img, -1, -1), kBackground);
}

TEST_F(render_probe, CameraPositionSizeAndBackground) {
  Sprite("red", {5, 3, 0});
  scene_object* cam = e_->scene().FirstTagged("MainCamera");
  cam->transform().SetPositionInParent({4, 2, -10});  // the sprite sits one unit up-right of the centre
  cam->FindBehaviour<camera>()->backgroundColor = {0, 0, 1, 1};
  rgba_image img = Shot();
  EXPECT_EQ(At(img, 1, 1), kRed);
  EXPECT_EQ(At(img, -1, -1), kBlue);
  // Twice the orthographic size halves everything: the unit sprite now spans 8 pixels.
  cam->FindBehaviour<camera>()->halfHeight = 4;
  img = Shot();
  EXPECT_EQ(img.at(32 + 8, 32 - 8), kRed);
  EXPECT_EQ(img.at(32 + 13, 32 - 8), kBlue);
}

TEST_F(render_probe, NearerZAndHigherOrderDrawOnTop) {
  struct row {
    float redZ;
    int redOrder;
    float blueZ;
    int blueOrder;
    uint32_t top;
  } rows[] = {
      {0, 0, -1, 0, kBlue},                        // smaller z is nearer
      {-1, 0, 0, 0, kRed},  {2, 5, 1, -5, kBlue},  // z wins over sorting order
      {0, 1, 0, 0, kRed},                          // same z: the higher order
      {0, 0, 0, 1, kBlue},
  };
  for (const row& r : rows) {
    sprite_view& red = Sprite("red", {0, 0, r.redZ});
    red.drawOrder = r.redOrder;
    sprite_view& blue = Sprite("blue", {0, 0, r.blueZ});
    blue.drawOrder = r.blueOrder;
    EXPECT_EQ(At(Shot(), 0, 0), r.top) << r.redZ << " " << r.redOrder << " " << r.blueZ << " " << r.blueOrder;
    e_->scene().Remove(red.object());
    e_->scene().Remove(blue.object());
    e_->scene().RemovePending();
  }
}

TEST_F(render_probe, MirroringRotationScaleAndPivot) {
  struct row {
    const char* pic;
    bool mirrorX, mirrorY;
    float rotation;
    vec3 scale;
    vec2 probe;
    uint32_t expected;
  } rows[] = {
      {"quads", false, false, 0, {1, 1, 1}, {-0.25f, -0.25f}, kRed},
      {"quads", false, false, 0, {1, 1, 1}, {0.25f, 0.25f}, kYellow},
      {"quads", true, false, 0, {1, 1, 1}, {-0.25f, -0.25f}, kGreen},
      {"quads", false, true, 0, {1, 1, 1}, {-0.25f, -0.25f}, kBlue},
      {"quads", true, true, 0, {1, 1, 1}, {-0.25f, -0.25f}, kYellow},
      {"quads", false, false, 90, {1, 1, 1}, {0.25f, -0.25f}, kRed},  // a quarter turn anticlockwise
      {"quads", false, false, 0, {2, 2, 1}, {-0.75f, -0.75f}, kRed},
      {"quads", false, false, 0, {-1, 1, 1}, {-0.25f, -0.25f}, kGreen},  // a negative scale mirrors too
      {"wide", false, false, 90, {1, 1, 1}, {0, 0.8f}, kGreen},          // two units tall once turned
      {"wide", false, false, 90, {1, 1, 1}, {0.8f, 0}, kBackground},
      // The pivot at the left edge: the picture extends right, and mirrored it extends left.
      {"leftpivot", false, false, 0, {1, 1, 1}, {0.75f, 0}, kGreen},
      {"leftpivot", false, false, 0, {1, 1, 1}, {-0.25f, 0}, kBackground},
      {"leftpivot", true, false, 0, {1, 1, 1}, {-0.75f, 0}, kGreen},
      {"leftpivot", true, false, 0, {1, 1, 1}, {0.25f, 0}, kBackground},
  };
  for (const row& r : rows) {
    sprite_view& s = Sprite(r.pic, {0, 0, 0});
    s.mirrorX = r.mirrorX;
    s.mirrorY = r.mirrorY;
    s.transform().SetLocalRotation(r.rotation);
    s.transform().SetLocalScale(r.scale);
    EXPECT_EQ(At(Shot(), r.probe.x, r.probe.y), r.expected)
        << r.pic << " flip " << r.mirrorX << r.mirrorY << " rot " << r.rotation << " scale " << r.scale.x;
    e_->scene().Remove(s.object());
    e_->scene().RemovePending();
  }
}

TEST_F(render_probe, ColourOpacityIsClampedAndBlended) {
  struct row {
    color c;
    uint32_t expected;
  } rows[] = {
      {{1, 1, 1, 1}, kWhite},      {{1, 0, 0, 1}, kRed},
      {{2, -1, 1, 1}, 0xff00ffff},                                   // outside 0..1 clamps
      {{1, 1, 1, 0}, kBackground}, {{1, 1, 1, -0.7f}, kBackground},  // the hero's flicker goes below zero: invisible
      {{1, 1, 1, 1.5f}, kWhite},
  };
  for (const row& r : rows) {
    sprite_view& s = Sprite("white", {0, 0, 0});
    s.color = r.c;
    EXPECT_EQ(At(Shot(), 0, 0), r.expected) << r.c.r << " " << r.c.g << " " << r.c.b << " " << r.c.a;
    e_->scene().Remove(s.object());
    e_->scene().RemovePending();
  }
  // Half opacity over black: about half grey.
  sprite_view& s = Sprite("white", {0, 0, 0});
  s.color = {1, 1, 1, 0.5f};
  uint32_t p = At(Shot(), 0, 0);
  int r = int(p >> 24);
  EXPECT_NEAR(r, 128, 2);
}

TEST_F(render_probe, HiddenSpritesDrawNothing) {
  sprite_view& a = Sprite("red", {0, 0, 0});
  a.SetEnabled(false);
  sprite_view& b = Sprite("blue", {1, 1, 0});
  scene_object& parent = e_->scene().Create("parent");
  parent.SetEnabled(false);
  b.transform().SetParent(&parent.transform());
  rgba_image img = Shot();
  EXPECT_EQ(At(img, 0, 0), kBackground);
  EXPECT_EQ(At(img, 1, 1), kBackground);
}

TEST_F(render_probe, MeshTextureCoordinatesAndTint) {
  auto mat = std::make_shared<material>();
  mat->texture = e_->resources().Texture("pics/quads");
  ASSERT_TRUE(mat->texture);
  scene_object& o = e_->scene().Create("debris");
  auto& m = o.AddBehaviour<mesh_view>();
  // A unit square showing only the top-right quarter of the texture (uv origin bottom-left).
  m.vertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  m.uv = {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  m.material = mat;
  rgba_image img = Shot();
  EXPECT_EQ(At(img, -0.4f, -0.4f), kYellow);
  EXPECT_EQ(At(img, 0.4f, 0.4f), kYellow);
  // The bottom-left quarter instead, moved and scaled by its object.
  m.uv = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
  o.transform().SetPositionInParent({1, -1, 0});
  o.transform().SetLocalScale({2, 2, 1});
  img = Shot();
  EXPECT_EQ(At(img, 1.9f, -1.9f), kRed);
  EXPECT_EQ(At(img, 0.1f, -0.1f), kRed);
  EXPECT_EQ(At(img, 0, 0.5f), kBackground);
  // The material's colour tints it; fading it out hides it.
  mat->tint = {0, 1, 0, 1};
  EXPECT_EQ(At(Shot(), 1, -1), 0x000000ffu);  // red through a green tint is black
  mat->tint = {1, 1, 1, 0};
  EXPECT_EQ(At(Shot(), 1, -1), kBackground);
}

TEST_F(render_probe, ScreenshotAtTwiceTheSize) {
  Sprite("red", {1, 1, 0});
  rgba_image img = Shot(2);
  ASSERT_EQ(img.width, 128);
  ASSERT_EQ(img.height, 128);
  EXPECT_EQ(At(img, 1, 1, 2), kRed);
  EXPECT_EQ(At(img, 1.45f, 1.45f, 2), kRed);
  EXPECT_EQ(At(img, 1.55f, 1, 2), kBackground);
}

TEST_F(render_probe, VisibleOnScreenFollowsTheView) {
  struct row {
    vec3 at;
    bool visible;
  } rows[] = {
      {{0, 0, 0}, true}, {{2.4f, 0, 0}, true}, {{2.6f, 0, 0}, false}, {{0, -2.6f, 0}, false}, {{-2.4f, 2.4f, 0}, true}};
  for (const row& r : rows) {
    sprite_view& s = Sprite("red", r.at);
    EXPECT_EQ(IsOnScreen(s), r.visible) << r.at.x << "," << r.at.y;
    s.SetEnabled(false);
    EXPECT_FALSE(IsOnScreen(s));
    e_->scene().Remove(s.object());
    e_->scene().RemovePending();
  }
}

TEST_F(render_probe, InterfaceImagesOnScreenAndInTheWorld) {
  // A screen-space canvas at scale factor 2: a 8×8 reference-pixel image anchored to the top
  // right corner with a 4-pixel margin covers screen pixels 40..56 across, 8..24 down.
  scene_object& canvasObj = e_->scene().Create("CanvasScreenspace");
  auto& canvas = canvasObj.AddBehaviour<ui_canvas>();
  canvas.scaleFactor = 2;
  scene_object& img = e_->scene().Create("corner", &canvasObj);
  auto& r = img.AddBehaviour<ui_rect>();
  r.anchorFrom = r.anchorTo = {1, 1};
  r.pivot = {1, 1};
  r.offset = {-4, -4};
  r.size = {8, 8};
  auto& image = img.AddBehaviour<ui_image>();
  image.color = {1, 0, 0, 1};
  // Drawn over the world even though a sprite is nearer.
  Sprite("blue", {1, 1, -5}).transform().SetLocalScale({2, 2, 1});
  rgba_image shot = Shot();
  EXPECT_EQ(shot.at(48, 16), kRed);
  EXPECT_EQ(shot.at(55, 9), kRed);
  EXPECT_EQ(shot.at(58, 16), kBlue);  // outside the image, the sprite
  // The shared material colour multiplies; a disabled canvas draws nothing.
  auto mat = std::make_shared<material>();
  mat->tint = {0, 1, 1, 1};
  image.material = mat;
  image.color = {1, 1, 1, 1};
  EXPECT_EQ(Shot().at(48, 16), 0x00ffffff);
  canvas.SetEnabled(false);
  EXPECT_EQ(Shot().at(48, 16), kBlue);
  canvas.SetEnabled(true);
  canvasObj.SetEnabled(false);
  EXPECT_EQ(Shot().at(48, 16), kBlue);

  // A world-space canvas (a health bar): 100×20 pixels at 100 pixels a unit, on an object at
  // (-1, -1); its fill is scaled to half from its left edge.
  scene_object& thug = e_->scene().Create("thug");
  thug.transform().SetPositionInParent({-1, -1, 0});
  scene_object& bar = e_->scene().Create("CanvasHealth", &thug);
  auto& wc = bar.AddBehaviour<ui_canvas>();
  wc.screenSpace = false;
  wc.worldSize = {100, 20};
  wc.worldPixelsPerUnit = 100;
  scene_object& fill = e_->scene().Create("healthBar", &bar);
  auto& fr = fill.AddBehaviour<ui_rect>();
  fr.anchorFrom = {0, 0};
  fr.anchorTo = {1, 1};
  fr.pivot = {0, 0.5f};
  fr.size = {0, 0};
  fill.AddBehaviour<ui_image>().color = {0, 1, 0, 1};
  fill.transform().SetLocalScale({0.5f, 1, 0});
  shot = Shot();
  EXPECT_EQ(At(shot, -1.4f, -1), kGreen);
  EXPECT_EQ(At(shot, -1.1f, -1), kGreen);
  EXPECT_EQ(At(shot, -0.8f, -1), kBackground);  // past the half-filled bar
  EXPECT_EQ(At(shot, -1.2f, -1.2f), kBackground);
  // Nearer sprites cover it; the canvas sits at its object's z.
  Sprite("blue", {-1.2f, -1, -1});
  EXPECT_EQ(At(Shot(), -1.2f, -1), kBlue);
}

// A multiplying tint keeps what lies behind it, scaled by colour × picture + 1 − opacity; the
// sprites drawn after it (sharing its picture) cover as usual.
TEST_F(render_probe, AMultiplyingTintScalesWhatLiesBehindIt) {
  Picture("grey", rgba_image(8, 8, 0xc8c8c8ff));
  sprite_view& below = Sprite("grey", {0, 0, 1});
  below.transform().SetLocalScale({4, 4, 1});
  sprite_view& tint = Sprite("white", {0, 0, -1});
  tint.transform().SetLocalScale({2, 4, 1});
  tint.color = {0.3f, 0.1f, 0, 0.2f};
  tint.multiply = true;
  Sprite("white", {-1.5f, 1.5f, -2}).color = {1, 1, 1, 1};  // after it, sharing its picture
  const rgba_image shot = Shot();
  const uint32_t tinted = At(shot, 0, 0), plain = At(shot, 1.5f, -1.5f);
  EXPECT_EQ(plain, 0xc8c8c8ffu);
  // 200 × (1.1, 0.9, 0.8), the red held at 255.
  EXPECT_NEAR(int(tinted >> 24), 220, 3);
  EXPECT_NEAR(int(tinted >> 16 & 0xff), 180, 3);
  EXPECT_NEAR(int(tinted >> 8 & 0xff), 160, 3);
  EXPECT_EQ(At(shot, -1.5f, 1.5f), kWhite);
}

TEST_F(render_probe, ButtonsThatCannotBeUsedAreDimmed) {
  scene_object& canvasObj = e_->scene().Create("CanvasScreenspace");
  canvasObj.AddBehaviour<ui_canvas>();
  scene_object& b = e_->scene().Create("buttonPlay", &canvasObj);
  b.AddBehaviour<ui_rect>().size = {20, 20};
  b.AddBehaviour<ui_image>().color = color::white();
  auto& button = b.AddBehaviour<ui_button>();
  // An icon on the button, and a red badge on the icon, dim with it.
  scene_object& icon = e_->scene().Create("buttonPlay-icon", &b);
  icon.AddBehaviour<ui_rect>().size = {8, 8};
  icon.AddBehaviour<ui_image>().color = color::white();
  scene_object& badge = e_->scene().Create("badge", &icon);
  badge.AddBehaviour<ui_rect>().size = {2, 2};
  badge.AddBehaviour<ui_image>().color = {1, 0, 0, 1};
  const rgba_image on = Shot();
  EXPECT_EQ(on.at(24, 24), kWhite);  // the button
  EXPECT_EQ(on.at(29, 29), kWhite);  // the icon
  EXPECT_EQ(on.at(32, 32), kRed);    // the badge
  button.interactable = false;
  const rgba_image off = Shot();
  // Each layer at 0.78 × 0.5 over the one below: the button over black, the icon over the
  // button, the badge over the icon.
  auto channel = [](uint32_t p, int shift) { return int(p >> shift & 0xff); };
  EXPECT_NEAR(channel(off.at(24, 24), 24), 100, 3);
  EXPECT_NEAR(channel(off.at(29, 29), 24), 149, 3);
  EXPECT_NEAR(channel(off.at(32, 32), 24), 174, 3);
  EXPECT_NEAR(channel(off.at(32, 32), 16), 74, 3);
}
}  // namespace

namespace {
// Columns of the shot that hold any lit pixel, within rows y0..y1.
std::pair<int, int> LitColumns(const rgba_image& img, int y0, int y1) {
  int lo = img.width, hi = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < img.width; ++x)
      if ((img.at(x, y) >> 8) != 0) lo = std::min(lo, x), hi = std::max(hi, x);
  return {lo, hi};
}

TEST_F(render_probe, TextsDrawInTheirRectangleAlignedAndScaled) {
  const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(font)) GTEST_SKIP() << "no DejaVu font installed";
  fs::create_directories(dir_ / "assets/fonts");
  fs::copy_file(font, dir_ / "assets/fonts/text.ttf");
  e_->screen() = {256, 64};
  scene_object& canvasObj = e_->scene().Create("CanvasScreenspace");
  auto& canvas = canvasObj.AddBehaviour<ui_canvas>();
  scene_object& label = e_->scene().Create("label", &canvasObj);
  auto& r = label.AddBehaviour<ui_rect>();
  r.anchorFrom = {0, 0};
  r.anchorTo = {1, 1};
  r.size = {0, 0};
  auto& text = label.AddBehaviour<ui_text>();
  text.text = "Hi";
  text.fontSize = 20;
  text.color = {1, 0, 0, 1};

  struct row {
    const char* alignment;
    int minLo, maxLo, minHi, maxHi;
  } rows[] = {{"left", 0, 4, 10, 40}, {"right", 216, 250, 251, 255}, {"center", 110, 127, 128, 146}};
  for (const row& a : rows) {
    text.alignment = a.alignment;
    auto [lo, hi] = LitColumns(Shot(), 0, 64);
    EXPECT_GE(lo, a.minLo) << a.alignment;
    EXPECT_LE(lo, a.maxLo) << a.alignment;
    EXPECT_GE(hi, a.minHi) << a.alignment;
    EXPECT_LE(hi, a.maxHi) << a.alignment;
  }
  // The text keeps its colour (red here) and grows with the scale factor.
  text.alignment = "left";
  rgba_image small = Shot();
  canvas.scaleFactor = 2;
  rgba_image big = Shot();
  auto [lo1, hi1] = LitColumns(small, 0, 64);
  auto [lo2, hi2] = LitColumns(big, 0, 64);
  EXPECT_NEAR(double(hi2 - lo2), 2.0 * (hi1 - lo1), 4.0);
  bool anyRed = false;
  for (uint32_t p : big.pixels) anyRed |= (p >> 24) > 200 && ((p >> 16) & 0xff) == 0;
  EXPECT_TRUE(anyRed);
  // A missing font draws nothing and does not stop the frame.
  text.font = "fonts/none";
  auto [lo3, hi3] = LitColumns(Shot(), 0, 64);
  EXPECT_EQ(hi3, -1);
}
}  // namespace

namespace {
TEST_F(render_probe, PicturesLargerThanTheScreenKeepTheirMapping) {
  // Far past the screen on every side, as a splash picture or a backdrop is.
  Picture("big", Quadrants(1536, kRed, kGreen, kBlue, kYellow), "[12, 12]");
  e_->screen() = {1280, 720};
  Sprite("big", {0, 0, 0});
  scene_object* big = e_->scene().Find("big");
  auto probe = [](const rgba_image& img, vec2 at) {
    return img.at(static_cast<int>(640 + at.x * 180), static_cast<int>(360 - at.y * 180));
  };
  rgba_image img = Shot();
  EXPECT_EQ(probe(img, {-1, -1}), kRed);
  EXPECT_EQ(probe(img, {1, -1}), kGreen);
  EXPECT_EQ(probe(img, {-1, 1}), kBlue);
  EXPECT_EQ(probe(img, {1, 1}), kYellow);
  EXPECT_EQ(probe(img, {-3.4f, -1.9f}), kRed);  // near the screen's corners
  EXPECT_EQ(probe(img, {3.4f, 1.9f}), kYellow);
  // Turned by 30°: the local points (1, -1) and (-1, 1) land at (±1.37, ∓0.37).
  big->transform().SetLocalRotation(30);
  img = Shot();
  EXPECT_EQ(probe(img, {1.37f, -0.37f}), kGreen);
  EXPECT_EQ(probe(img, {-1.37f, 0.37f}), kBlue);
  EXPECT_EQ(probe(img, {0.37f, 1.37f}), kYellow);
}
}  // namespace
