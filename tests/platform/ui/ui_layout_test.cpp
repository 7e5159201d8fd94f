/*
 * Checks how UI rectangles are placed, first with LayoutRect alone on bare numbers and then
 * through a whole engine scene. The scene tests build a canvas with child objects, set its
 * scaleFactor, and read the results back in screen pixels with ScreenRectOf. Sizes are given in
 * canvas units, so a pixel expectation is the unit size times the scale factor and times any local
 * scale above it. The y axis grows upwards: anchor y 0 is the bottom edge and 1 the top.
 */
#include <gtest/gtest.h>

#include "platform/engine.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"

namespace {
// Compares edge by edge, so a failure tells which side moved; the label names the table row it
// came from.
void ExpectRect(const rect& r, float x0, float y0, float x1, float y1, const std::string& what) {
  EXPECT_FLOAT_EQ(r.xMin, x0) << what;
  EXPECT_FLOAT_EQ(r.yMin, y0) << what;
  EXPECT_FLOAT_EQ(r.xMax, x1) << what;
  EXPECT_FLOAT_EQ(r.yMax, y1) << what;
}

// The anchors pick a span of the parent, size is added to that span, and the pivot point of the
// result lands on the anchor point plus the offset. For the row with margins, the span is 800 by
// 400, size -20 by -40 leaves 780 by 380, and centring gives 10 to 790 and 20 to 380.
TEST(ui_layout, AnchorsPivotOffsetAndSize) {
  const rect parent{0, 0, 800, 400};
  struct row {
    const char* what;
    vec2 anchorFrom, anchorTo, pivot, position, size;
    rect expected;
  } rows[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 175, 450, 225}},
      {"offset from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {222, -78}, {10, 10}, {617, 117, 627, 127}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {50, 20}, {746, 376, 796, 396}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 40, 60}},
      {"stretched to the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 800, 400}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 790, 380}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {0, 330, 800, 390}},
  };
  for (const row& r : rows) {
    ui_rect u;
    u.anchorFrom = r.anchorFrom;
    u.anchorTo = r.anchorTo;
    u.pivot = r.pivot;
    u.offset = r.position;
    u.size = r.size;
    ExpectRect(LayoutRect(parent, u), r.expected.xMin, r.expected.yMin, r.expected.xMax, r.expected.yMax, r.what);
  }
  // Inside an offset parent the same rules apply from the parent's corner.
  ui_rect u;
  // Offset is left at its default, and the expected corner of exactly 100, 50 relies on that
  // default being zero.
  u.anchorFrom = u.anchorTo = {0, 0};
  u.pivot = {0, 0};
  u.size = {5, 5};
  ExpectRect(LayoutRect({100, 50, 200, 150}, u), 100, 50, 105, 55, "offset parent");
}

TEST(ui_layout, ScaleFactorScalesAndNestedRectanglesFollow) {
  engine e(engine_options{});
  e.screen() = {1280, 720};
  scene_object& c = e.scene().Create("CanvasScreenspace");
  auto& canvas = c.AddBehaviour<ui_canvas>();
  // The game's level scale: screen height / 768 × 1.4.
  canvas.scaleFactor = 720.0f / 768.0f * 1.4f;
  // The scale factor is 0.9375 × 1.4 = 1.3125, so the canvas measures about 975.2 by 548.6 units.
  // The screen height cancels out of the second figure, which is why it is 768 / 1.4 whatever the
  // window.
  vec2 size = CanvasSize(canvas, e.screen());
  EXPECT_NEAR(size.x, 1280 / canvas.scaleFactor, 1e-3);
  EXPECT_NEAR(size.y, 768 / 1.4, 1e-3);

  scene_object& panel = e.scene().Create("panel", &c);
  auto& pr = panel.AddBehaviour<ui_rect>();
  // Only the size is set: the checks for a centre at 640, 360 also hold the default anchors, pivot
  // and offset to the middle of the parent.
  pr.size = {200, 100};
  scene_object& button = e.scene().Create("button", &panel);
  auto& br = button.AddBehaviour<ui_rect>();
  br.anchorFrom = br.anchorTo = {1, 0};
  br.pivot = {1, 0};
  br.size = {40, 20};

  auto screenRect = [&](scene_object& o) {
    // A missing rectangle becomes one of zero width at -1, so the checks for a positive width fail
    // with a message instead of value() throwing.
    return ScreenRectOf(o, e.scene(), e.screen()).value_or(rect{-1, -1, -1, -1});
  };
  float k = canvas.scaleFactor;
  rect p = screenRect(panel);
  // 200 units at 1.3125 are 262.5 pixels; the button's 40 units below are 52.5.
  EXPECT_NEAR(p.width(), 200 * k, 1e-3);
  EXPECT_NEAR((p.xMin + p.xMax) / 2, 640, 1e-3);
  EXPECT_NEAR((p.yMin + p.yMax) / 2, 360, 1e-3);
  rect b = screenRect(button);
  EXPECT_NEAR(b.xMax, p.xMax, 1e-3);  // in the panel's bottom-right corner
  EXPECT_NEAR(b.yMin, p.yMin, 1e-3);
  EXPECT_NEAR(b.width(), 40 * k, 1e-3);

  // The panel's scale is taken about its pivot and carries its children with it.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // Both rectangles are read again because ScreenRectOf returns a value for the moment of the
  // call. Halving the panel gives 131.25 pixels and the button 26.25, still in the panel's corner.
  rect p2 = screenRect(panel), b2 = screenRect(button);
  EXPECT_NEAR(p2.width(), 100 * k, 1e-3);
  EXPECT_NEAR((p2.xMin + p2.xMax) / 2, 640, 1e-3);
  EXPECT_NEAR(b2.width(), 20 * k, 1e-3);
  EXPECT_NEAR(b2.xMax, p2.xMax, 1e-3);
  // A zero scale (an empty health bar) collapses the rectangle without NaNs.
  panel.transform().SetLocalScale({0, 1, 0});
  rect p3 = screenRect(panel);
  EXPECT_FLOAT_EQ(p3.width(), 0);
  EXPECT_FALSE(std::isnan(screenRect(button).xMin));

  // Hidden pieces have no rectangle.
  button.SetEnabled(false);
  EXPECT_FALSE(ScreenRectOf(button, e.scene(), e.screen()));
  canvas.SetEnabled(false);
  // The panel itself is still enabled; the disabled canvas above it is enough to leave it without
  // a rectangle.
  EXPECT_FALSE(ScreenRectOf(panel, e.scene(), e.screen()));
}

// A container with no ui_rect must hand its parent's whole area on to its children. The canvas is
// 200 by 100 units at scale 2, so the group covers all 400 by 200 pixels and the leaf's 10 units
// become 20.
TEST(ui_layout, ObjectsWithoutRectanglesFillTheirParent) {
  engine e(engine_options{});
  e.screen() = {400, 200};
  scene_object& c = e.scene().Create("canvas");
  c.AddBehaviour<ui_canvas>().scaleFactor = 2;
  scene_object& group = e.scene().Create("group", &c);  // a plain container
  scene_object& leaf = e.scene().Create("leaf", &group);
  auto& r = leaf.AddBehaviour<ui_rect>();
  r.anchorFrom = r.anchorTo = {0, 0};
  r.pivot = {0, 0};
  r.size = {10, 10};
  auto g = ScreenRectOf(group, e.scene(), e.screen());
  // Stops the test here when there is no rectangle, since the next line dereferences it.
  ASSERT_TRUE(g);
  ExpectRect(*g, 0, 0, 400, 200, "group");
  ExpectRect(ScreenRectOf(leaf, e.scene(), e.screen()).value(), 0, 0, 20, 20, "leaf");
  std::vector<placed_widget> placed;
  LayoutCanvas(*c.FindBehaviour<ui_canvas>(), CanvasSize(*c.FindBehaviour<ui_canvas>(), e.screen()), placed);
  // An assertion rather than an expectation, because the next line indexes the third element.
  ASSERT_EQ(placed.size(), 3u);  // canvas, group, leaf: parents before children
  EXPECT_EQ(placed[2].object, &leaf);
}
}  // namespace
