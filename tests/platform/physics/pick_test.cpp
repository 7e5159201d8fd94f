#include "physics_test_kit.hpp"
#include "platform/io/input.hpp"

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
  place("trigger", {20, 0}, 0).GetComponent<box_shape>()->SetTrigger(true);
  place("off", {30, 0}, -5).GetComponent<box_shape>()->SetEnabled(false);
  place("under-off", {30, 0}, 0);
  auto& holder = w.Create("holder");
  holder.transform().SetLocalPosition({40, 0, 0});
  place("inactive-parent", {0, 0}, -9).transform().SetParent(&holder.transform(), false);
  place("lower", {40, -1}, 0);

  struct pick_case {
    vec2 point;
    const char* expected;  // null: nothing
  };
  const pick_case cases[] = {
      {{-1, 0}, "back"},  {{0.5f, 0}, "front"}, {{2.2f, 0}, "front"},          {{10.2f, 0}, "same-depth-newer"},
      {{8.8f, 0}, "same-depth-older"}, {{20, 1}, "trigger"}, {{30, 0}, "under-off"}, {{5, 5}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
    scene_object* picked = physics.Pick(c.point);
    EXPECT_EQ(picked ? picked->name() : "nothing", c.expected ? c.expected : "nothing");
  }
  EXPECT_EQ(physics.Pick({40, 0})->name(), "inactive-parent");
  holder.SetActive(false);
  EXPECT_EQ(physics.Pick({40, 0})->name(), "lower");
}

TEST_F(PickTest, APressTapsTheBehavioursOfThePickedObjectOnly) {
  // No camera: screen pixels are world units, which keeps the arithmetic out of the way.
  auto& bomb = Body("bomb", {5, 5});
  bomb.GetComponent<physics_body>()->gravityScale = 0;
  auto& bombTaps = bomb.AddComponent<tap_counter>();
  auto& crate = Box("crate", {5, 5});
  crate.transform().SetLocalZ(1);  // behind the bomb
  auto& crateTaps = crate.AddComponent<tap_counter>();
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
}  // namespace
