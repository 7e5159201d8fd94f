/*
 * Checks which button a pointer gesture clicks on scaled, nested and stacked canvases. The fixture
 * puts two overlapping buttons in an engine's scene, each with a click counter on the same object.
 * Gestures are written to the fixture's own input and handed straight to the ui layer with the
 * scene and screen, so no engine step runs. One layer serves all the gestures of a test, which
 * lets a press from one dispatch meet its release in a later one. The topmost-button test queries
 * ButtonAt directly, without input.
 */
#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "platform/engine.hpp"
#include "platform/io/input.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"
#include "platform/ui/ui_layer.hpp"

namespace {
// The count only grows, so a test must zero it before a gesture it wants to measure.
struct click_counter : behaviour {
  int clicks = 0;
  void OnClick() override { ++clicks; }
};

// A 1000×500 screen, a canvas at scale factor 2, and two buttons: "a" 100×50 reference pixels
// in the middle (screen 400..600 × 200..300) and "b" overlapping its right half, drawn later.
class ui_buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    e_.screen() = {1000, 500};
    scene_object& c = e_.scene().Create("CanvasScreenspace");
    canvas_ = &c.AddBehaviour<ui_canvas>();
    canvas_->scaleFactor = 2;
    a_ = &Button("a", {0, 0});
    // Created after a, which puts it on top where they overlap. Its offset of 50 is 100 pixels at
    // scale 2, so it spans 500..700 across and shares 500..600 with a.
    b_ = &Button("b", {50, 0});
  }
  click_counter& Button(const char* name, vec2 offset) {
    scene_object& o = e_.scene().Create(name, &canvas_->object());
    auto& r = o.AddBehaviour<ui_rect>();
    r.offset = offset;
    r.size = {100, 50};
    o.AddBehaviour<ui_button>();
    return o.AddBehaviour<click_counter>();
  }
  // One press at `from` and a release at `to` a frame later (or in the same frame).
  void Gesture(vec2 from, vec2 to, bool sameFrame = false) {
    in_.BeginFrame();
    in_.Press(from);
    if (sameFrame) {
      in_.Release(to);
      layer_.DispatchPointer(e_.scene(), in_, e_.screen());
      return;
    }
    // The press needs a dispatch of its own before the next BeginFrame, so that the layer sees
    // press and release in separate frames.
    layer_.DispatchPointer(e_.scene(), in_, e_.screen());
    in_.BeginFrame();
    in_.Move(to);
    in_.Release(to);
    layer_.DispatchPointer(e_.scene(), in_, e_.screen());
  }

  engine e_{engine_options{}};
  input in_;
  ui_layer layer_;
  ui_canvas* canvas_ = nullptr;
  click_counter* a_ = nullptr;
  click_counter* b_ = nullptr;
};

// Across, x = 420 lies on a alone, 550 on both buttons and 650 on b alone; the expected counts
// follow from that.
TEST_F(ui_buttons, ClickNeedsPressAndReleaseOnTheSameButton) {
  struct row {
    const char* what;
    vec2 from, to;
    bool sameFrame;
    int a, b;
  } rows[] = {
      {"tap inside a", {420, 250}, {420, 250}, false, 1, 0},
      {"tap in one frame", {420, 250}, {420, 250}, true, 1, 0},
      {"drag within a", {410, 210}, {480, 290}, false, 1, 0},
      {"overlap goes to the later, upper b", {550, 250}, {550, 250}, false, 0, 1},
      {"press outside, release inside", {100, 100}, {420, 250}, false, 0, 0},
      {"press inside, release outside", {420, 250}, {100, 100}, false, 0, 0},
      {"press on a, release on b", {420, 250}, {650, 250}, false, 0, 0},
      {"edge of the rectangle counts", {400, 200}, {400, 200}, false, 1, 0},
      {"just outside", {399, 250}, {399, 250}, false, 0, 0},
  };
  for (const row& r : rows) {
    a_->clicks = b_->clicks = 0;
    Gesture(r.from, r.to, r.sameFrame);
    EXPECT_EQ(a_->clicks, r.a) << r.what;
    EXPECT_EQ(b_->clicks, r.b) << r.what;
  }
}

TEST_F(ui_buttons, OnlyUsableButtonsOnShownCanvasesAreClicked) {
  // Taps at x = 420, left of b's edge at 500, so b can't take the click even when a's parent
  // changes. Each switch below is turned back on before the next is tried, leaving one cause for
  // each zero.
  auto tapA = [&] {
    a_->clicks = 0;
    Gesture({420, 250}, {420, 250});
    return a_->clicks;
  };
  ui_button* button = a_->object().FindBehaviour<ui_button>();
  button->interactable = false;
  EXPECT_EQ(tapA(), 0);
  button->interactable = true;
  EXPECT_EQ(tapA(), 1);

  canvas_->SetEnabled(false);
  EXPECT_EQ(tapA(), 0);
  canvas_->SetEnabled(true);
  canvas_->object().SetEnabled(false);
  EXPECT_EQ(tapA(), 0);
  canvas_->object().SetEnabled(true);
  a_->object().SetEnabled(false);
  EXPECT_EQ(tapA(), 0);
  a_->object().SetEnabled(true);
  a_->SetEnabled(false);  // a disabled behaviour hears nothing
  EXPECT_EQ(tapA(), 0);
  a_->SetEnabled(true);

  // A canvas nested inside the main one (a panel) hides its buttons when switched off.
  scene_object& panel = e_.scene().Create("panel", &canvas_->object());
  ui_canvas& panelCanvas = panel.AddBehaviour<ui_canvas>();
  a_->object().transform().SetParent(&panel.transform(), false);
  EXPECT_EQ(tapA(), 1);
  panelCanvas.SetEnabled(false);
  EXPECT_EQ(tapA(), 0);
  EXPECT_FALSE(ScreenRectOf(a_->object(), e_.scene(), e_.screen()));
  panelCanvas.SetEnabled(true);
  a_->object().transform().SetParent(&canvas_->object().transform(), false);

  // Made unusable while held: the release does nothing.
  in_.BeginFrame();
  in_.Press({420, 250});
  layer_.DispatchPointer(e_.scene(), in_, e_.screen());
  button->interactable = false;
  in_.BeginFrame();
  in_.Release({420, 250});
  layer_.DispatchPointer(e_.scene(), in_, e_.screen());
  // The count is still 0 from the last tapA, which reset it and saw no click.
  EXPECT_EQ(a_->clicks, 0);
  button->interactable = true;

  // The scale factor moves the button: at 1 it spans 450..550 across.
  canvas_->scaleFactor = 1;
  a_->clicks = 0;
  Gesture({420, 250}, {420, 250});
  EXPECT_EQ(a_->clicks, 0);
  // At scale 1, b starts at x = 500, so 460 hits a alone.
  Gesture({460, 250}, {460, 250});
  EXPECT_EQ(a_->clicks, 1);
}

TEST_F(ui_buttons, ButtonAtFindsTheTopmost) {
  EXPECT_EQ(ButtonAt(e_.scene(), e_.screen(), {420, 250}), a_->object().FindBehaviour<ui_button>());
  EXPECT_EQ(ButtonAt(e_.scene(), e_.screen(), {550, 250}), b_->object().FindBehaviour<ui_button>());
  EXPECT_EQ(ButtonAt(e_.scene(), e_.screen(), {10, 10}), nullptr);
  // A second canvas with a higher sorting order lies on top of the first.
  scene_object& top = e_.scene().Create("overlay");
  top.AddBehaviour<ui_canvas>().drawOrder = 1;
  scene_object& cover = e_.scene().Create("cover", &top);
  cover.AddBehaviour<ui_rect>().size = {2000, 2000};
  auto& coverButton = cover.AddBehaviour<ui_button>();
  EXPECT_EQ(ButtonAt(e_.scene(), e_.screen(), {420, 250}), &coverButton);
  // The cover was created last, so creation order alone would keep it on top; a is found again
  // only because drawOrder ranks canvases first.
  top.FindBehaviour<ui_canvas>()->drawOrder = -1;
  EXPECT_EQ(ButtonAt(e_.scene(), e_.screen(), {420, 250}), a_->object().FindBehaviour<ui_button>());
}
}  // namespace
