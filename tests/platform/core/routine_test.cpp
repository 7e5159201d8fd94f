/*
 * Follows named routines on a behaviour as the engine's frames move them on. The owner adds a log
 * line at each stage of a coroutine, and the tests step the engine by 0.1 s and compare that log,
 * so its order shows when each body ran. The fixture's engine, object and behaviour are declared
 * in that order because each is made from the one before.
 */
#include <gtest/gtest.h>

#include "test_behaviours.hpp"

namespace {
struct routine_owner : behaviour {
  std::vector<std::string> log;
  routine Waits(double seconds) {
    log.push_back("begin");
    co_await wait_seconds(seconds);
    log.push_back("after wait");
    co_await next_frame();
    log.push_back("next frame");
  }
  routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await next_frame();
    }
  }
  routine Inner() {
    log.push_back("inner begin");
    co_await next_frame();
    log.push_back("inner end");
  }
  routine Outer() {
    log.push_back("outer begin");
    co_await Inner();
    log.push_back("outer end");
  }
  routine NoWait() {
    log.push_back("no wait");
    co_return;
  }
};

struct RoutineTest : ::testing::Test {
  engine e{engine_options{}};
  scene_object& obj = e.scene().Create("owner");
  routine_owner& r = obj.AddBehaviour<routine_owner>();
  void Frame() { e.Step(0.1); }
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
  r.StartResumable("w", r.Waits(0.25));
  EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
  r.StartResumable("n", r.NoWait());
  EXPECT_EQ(r.log.back(), "no wait");
  EXPECT_FALSE(r.ResumableRunning("n"));
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
  struct wait_case {
    double scale;
    int framesUntilDone;  // frames of 0.1 s real time until "after wait"
  };
  // With a wait of 0.25 s, scale 1 passes it on the third frame (0.1, 0.2, 0.3), scale 0.5 adds
  // 0.05 a frame and needs five, and scale 2 adds 0.2 and needs two.
  for (auto c : {wait_case{1.0, 3}, wait_case{0.5, 5}, wait_case{2.0, 2}}) {
    r.log.clear();
    e.time().scale = c.scale;
    r.StartResumable("w", r.Waits(0.25));
    int frames = 0;
    // The cap of 50 frames turns a wait that never ends into a failed comparison instead of a
    // hang.
    while (std::find(r.log.begin(), r.log.end(), "after wait") == r.log.end() && frames < 50) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilDone) << "time scale " << c.scale;
    Frame();
    EXPECT_EQ(r.log.back(), "next frame");
    r.StopAllResumables();
  }
}

TEST_F(RoutineTest, StopByNameAndEndWithTheOwner) {
  r.StartResumable("forever", r.Forever());
  r.StartResumable("other", r.Forever());
  Frame();
  // Each routine ticks once as it starts and once more in the frame: 2 + 2.
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick"), 4);
  r.StopResumable("forever");
  EXPECT_FALSE(r.ResumableRunning("forever"));
  EXPECT_TRUE(r.ResumableRunning("other"));
  Frame();
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "tick"), 5);
  Remove(obj);
  Frame();  // the owner goes at the end of this frame, and its routine with it
  EXPECT_EQ(e.scene().count(), 0u);
  Frame();
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  r.StartResumable("outer", r.Outer());
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer begin", "inner begin"}));
  // A single frame ends both: the outer routine carries on in the same step in which the inner one
  // finishes.
  Frame();
  EXPECT_EQ(r.log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
  EXPECT_FALSE(r.ResumableRunning("outer"));
}
}  // namespace
