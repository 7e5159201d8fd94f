// The freeze of a scene (a paused level): its objects get no frame step, routine or tap, its
// physics stands, its sounds wait; the persistent object and whatever runs when frozen go on. It
// takes hold and lets go between frames only, and a scene load ends it.
#include <gtest/gtest.h>

#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/io/input.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/sound/voice.hpp"
#include "tests/platform/core/test_behaviours.hpp"

namespace {
// Counts frame steps, routine steps and taps separately, so a test can tell which of them a freeze
// held back.
struct ticker : behaviour {
  int updates = 0, routineSteps = 0, taps = 0;
  void SetUp() override { StartResumable("count", Count()); }
  void FrameStep() override { ++updates; }
  void OnTap() override { ++taps; }
  // Counts once when started and once each time it is resumed, so routineSteps stands still for as
  // long as the routine is held.
  routine Count() {
    for (;;) {
      ++routineSteps;
      co_await next_frame();
    }
  }
};

struct FreezeTest : ::testing::Test {
  engine e{engine_options{}};
  scene& w = e.scene();
  void Frame() {
    e.input().BeginFrame();
    e.Step(1.0 / 60);
  }
  ticker& Ticker(const std::string& name, scene_object* parent = nullptr) {
    return w.Create(name, parent).AddBehaviour<ticker>();
  }
};

TEST_F(FreezeTest, OnlyThePersistentAndWhatRunsWhenFrozenGoOn) {
  ticker& level = Ticker("level");
  ticker& child = Ticker("child", &level.object());
  scene_object& keeper = w.Create("keeper");
  w.MarkPersistent(keeper);
  ticker& persistent = keeper.AddBehaviour<ticker>();
  scene_object& panel = w.Create("panel");
  // The flag is set on the panel alone while the ticker sits on its child, so the ten updates
  // expected below show that it covers what is underneath.
  panel.SetRunsWhenFrozen(true);
  ticker& underPanel = Ticker("button", &panel);
  scene_object& body = w.Create("debris");
  body.AddBehaviour<box_shape>().SetSize({1, 1});
  // With gravity off and a steady velocity along x, a physics step shows as a change in x.
  body.AddBehaviour<physics_body>().gravityScale = 0;
  body.FindBehaviour<physics_body>()->velocity = {6, 0};
  voice& sound = level.object().AddBehaviour<voice>();
  auto clip = std::make_shared<sound_clip>();
  // Far longer than the 13 frames of this test, about 0.22 seconds, so the sound cannot run out
  // and look stopped.
  clip->length = 10;
  sound.clip = clip;
  sound.Play();
  // Two frames get everything started, so the numbers noted below come from a scene at work.
  Frame();
  Frame();

  w.RequestFreeze(true);
  EXPECT_FALSE(w.frozen()) << "a freeze waits for the next frame";
  // Noted after the request but before the next frame. The freeze takes hold before that frame's
  // updates, so level gains nothing in any of the ten.
  const int levelUpdates = level.updates, levelSteps = level.routineSteps, childUpdates = child.updates;
  const int keeperUpdates = persistent.updates, panelUpdates = underPanel.updates;
  const vec3 at = body.transform().position();
  const double playedTo = sound.time();
  for (int f = 0; f < 10; ++f) Frame();

  EXPECT_TRUE(w.frozen());
  EXPECT_EQ(level.updates, levelUpdates);
  EXPECT_EQ(level.routineSteps, levelSteps);
  EXPECT_EQ(child.updates, childUpdates);
  EXPECT_EQ(persistent.updates, keeperUpdates + 10);
  EXPECT_EQ(underPanel.updates, panelUpdates + 10);
  EXPECT_EQ(body.transform().position().x, at.x) << "the physics stepped";
  EXPECT_EQ(sound.time(), playedTo);
  EXPECT_TRUE(sound.playing()) << "held, not stopped";

  w.RequestFreeze(false);
  // The release is also taken up before the updates of this frame, which is why level gains
  // exactly one.
  Frame();
  EXPECT_EQ(level.updates, levelUpdates + 1);
  EXPECT_GT(body.transform().position().x, at.x);
  EXPECT_GT(sound.time(), playedTo);
}

TEST_F(FreezeTest, AFrozenObjectIsNotTappedAndASceneLoadEndsTheFreeze) {
  ticker& target = Ticker("target");
  target.object().AddBehaviour<box_shape>().SetSize({4, 4});
  scene_object& view = w.Create("Main Camera");
  view.SetTag("MainCamera");
  view.AddBehaviour<camera>();
  // A tap takes two frames, the press in one and the release in the next, both at the same point.
  // The first tap, before the freeze, proves that this point hits the target.
  auto tap = [&] {
    e.input().BeginFrame();
    e.input().Press({640, 360});
    e.Step(1.0 / 60);
    e.input().BeginFrame();
    e.input().Release({640, 360});
    e.Step(1.0 / 60);
  };
  tap();
  ASSERT_EQ(target.taps, 1);
  w.RequestFreeze(true);
  // Lets the freeze take hold before the press, so the whole tap falls inside it.
  Frame();
  tap();
  EXPECT_EQ(target.taps, 1);

  // With no release requested and no frame in between, clearing the scene drops both the freeze in
  // force and the request behind it.
  w.Clear();
  EXPECT_FALSE(w.frozen());
  EXPECT_FALSE(w.freezeRequested());
}
}  // namespace
