#include "physics_test_kit.hpp"
#include "platform/io/input.hpp"
#include "platform/ui/ui_components.hpp"

namespace {
using PickTest = PhysicsTest;

struct tap_counter : behaviour {
  int taps = 0;
  void OnTap() override { ++taps; }
};

TEST_F(PickTest, APointPicksTheShapeNearestTheCameraThenTheNewest) {
  auto place = [&](const char* name, vec2 at, float z, vec2 size = {3, 3}) -> scene_object& {
    auto& o = Box(name, at, size);
    o.transform().SetLocalZ(z);
    return o;
  };
  place("back", {0, 0}, 0);
  place("front", {1, 0}, -2);
  place("same-depth-older", {10, 0}, 0);
  place("same-depth-newer", {10.5f, 0}, 0);
  place("trigger", {20, 0}, 0).FindBehaviour<box_shape>()->SetTrigger(true);
  place("off", {30, 0}, -5).FindBehaviour<box_shape>()->SetEnabled(false);
  place("under-off", {30, 0}, 0);
  auto& holder = w.Create("holder");
  holder.transform().SetPositionInParent({40, 0, 0});
  place("inactive-parent", {0, 0}, -9).transform().SetParent(&holder.transform(), false);
  place("lower", {40, -1}, 0);

  struct pick_case {
    vec2 point;
    const char* expected;  // null: nothing
  };
  const pick_case cases[] = {
      {{-1, 0}, "back"},
      {{0.5f, 0}, "front"},
      {{2.2f, 0}, "front"},
      {{10.2f, 0}, "same-depth-newer"},
      {{8.8f, 0}, "same-depth-older"},
      {{20, 1}, "trigger"},
      {{30, 0}, "under-off"},
      {{5, 5}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
    scene_object* picked = physics.Pick(c.point);
    EXPECT_EQ(picked ? picked->name() : "nothing", c.expected ? c.expected : "nothing");
  }
  EXPECT_EQ(physics.Pick({40, 0})->name(), "inactive-parent");
  holder.SetEnabled(false);
  EXPECT_EQ(physics.Pick({40, 0})->name(), "lower");
}

TEST_F(PickTest, APressTapsTheBehavioursOfThePickedObjectOnly) {
  // No camera: screen pixels are world units, which keeps the arithmetic out of the way.
  auto& bomb = Body("bomb", {5, 5});
  bomb.FindBehaviour<physics_body>()->gravityScale = 0;
  auto& bombTaps = bomb.AddBehaviour<tap_counter>();
  auto& crate = Box("crate", {5, 5});
  crate.transform().SetLocalZ(1);  // behind the bomb
  auto& crateTaps = crate.AddBehaviour<tap_counter>();
  e.input().Press({5, 5});
  Frames(1);
  e.input().BeginFrame();
  EXPECT_EQ(bombTaps.taps, 1);
  EXPECT_EQ(crateTaps.taps, 0);
  e.input().Release({5, 5});
  e.input().BeginFrame();
  e.input().Press({6.2f, 5});  // beside the bomb, still on the crate
  Frames(1);
  EXPECT_EQ(bombTaps.taps, 1);
  EXPECT_EQ(crateTaps.taps, 1);
}

struct click_counter : behaviour {
  int clicks = 0;
  void OnClick() override { ++clicks; }
};

TEST_F(PickTest, APressOnAButtonIsTheInterfacesAloneNotATapInTheWorld) {
  // No camera: screen pixels are world units. A 20×20 pixel button at screen (50, 50) above a
  // crate that covers the same spot and more.
  e.screen() = {100, 100};
  auto& crate = Box("crate", {50, 50}, {60, 60});
  auto& crateTaps = crate.AddBehaviour<tap_counter>();
  scene_object& canvas = w.Create("CanvasScreenspace");
  canvas.AddBehaviour<ui_canvas>();
  scene_object& pause = w.Create("buttonPause", &canvas);
  pause.AddBehaviour<ui_rect>().size = {20, 20};
  auto& button = pause.AddBehaviour<ui_button>();
  auto& picture = pause.AddBehaviour<ui_image>();
  auto& clicks = pause.AddBehaviour<click_counter>();
  struct press_case {
    const char* name;
    vec2 at;
    bool dimmed, hidden;
    int taps;
    bool onInterface;
    int clicks;  // the layer still clicks a hidden panel's button: the game's buttons check opacity
  };
  // A panel hidden through its picture's opacity (as the game hides its panels) is not in the way.
  const press_case cases[] = {
      {"on the button", {50, 50}, false, false, 0, true, 1},
      {"on a dimmed button", {52, 48}, true, false, 0, true, 0},
      {"on a hidden panel's button", {50, 50}, false, true, 1, false, 1},
      {"beside the button", {70, 70}, false, false, 1, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    button.interactable = !c.dimmed;
    picture.color.a = c.hidden ? 0 : 1;
    crateTaps.taps = clicks.clicks = 0;
    e.input().BeginFrame();
    e.input().Press(c.at);
    Frames(1);
    e.input().BeginFrame();
    e.input().Release(c.at);
    Frames(1);
    EXPECT_EQ(crateTaps.taps, c.taps);
    EXPECT_EQ(clicks.clicks, c.clicks);
    EXPECT_EQ(e.input().pressOnInterface(), c.onInterface);
  }
}
}  // namespace
