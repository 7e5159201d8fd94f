#include <gtest/gtest.h>

#include "test_behaviours.hpp"

// Routines stopped, or owners removed, at awkward moments: every coroutine frame must be destroyed
// exactly once, never while it runs.
namespace {
// Counts live coroutine frames: one lives in each routine below while it is suspended.
struct frame_counter {
  static inline int live = 0;
  frame_counter() { ++live; }
  ~frame_counter() { --live; }
  frame_counter(const frame_counter&) = delete;
  frame_counter& operator=(const frame_counter&) = delete;
};

struct stopper : behaviour {
  std::vector<std::string> log;
  routine StopsItselfFirst() {
    frame_counter alive;
    StopResumable("self");
    log.push_back("still running");
    co_await next_frame();
    log.push_back("resumed");  // never: it was stopped
  }
  routine StopsEverythingFirst() {
    frame_counter alive;
    StopAllResumables();
    log.push_back("still running");
    co_await next_frame();
    log.push_back("resumed");
  }
  routine Inner(bool stopOuter) {
    frame_counter alive;
    co_await next_frame();
    if (stopOuter) StopResumable("outer");
    log.push_back("inner end");
  }
  routine Outer(bool stopOuter) {
    frame_counter alive;
    co_await Inner(stopOuter);
    log.push_back("outer after inner");
    co_await next_frame();
    log.push_back("outer end");
  }
  routine Spawner() {
    frame_counter alive;
    // Starting routines while being stepped, and stopping the new one from inside it.
    StartResumable("self", StopsItselfFirst());
    co_await next_frame();
  }
};

struct RoutineHazardTest : ::testing::Test {
  void SetUp() override { frame_counter::live = 0; }
  engine e{engine_options{}};
  scene_object& obj = e.scene().Create("owner");
  stopper& s = obj.AddBehaviour<stopper>();
  void Frame() { e.Step(0.1); }
};

TEST_F(RoutineHazardTest, ARoutineThatStopsItselfBeforeItsFirstWaitIsDestroyedOnceAfterItSuspends) {
  s.StartResumable("self", s.StopsItselfFirst());
  EXPECT_FALSE(s.ResumableRunning("self"));
  EXPECT_EQ(frame_counter::live, 0);
  s.StartResumable("self", s.StopsEverythingFirst());
  EXPECT_EQ(frame_counter::live, 0);
  Frame();
  Frame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"still running", "still running"}));
}

TEST_F(RoutineHazardTest, StoppingFromInsideASubRoutineEndsTheOuterOneToo) {
  s.StartResumable("outer", s.Outer(true));
  EXPECT_EQ(frame_counter::live, 2);
  Frame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner end"}));
  EXPECT_FALSE(s.ResumableRunning("outer"));
  EXPECT_EQ(frame_counter::live, 0);
  Frame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"inner end"}));
}

TEST_F(RoutineHazardTest, StoppingOrRemovingTheOwnerWhileASubRoutineWaitsFreesBothFrames) {
  s.StartResumable("outer", s.Outer(false));
  EXPECT_EQ(frame_counter::live, 2);
  s.StopResumable("outer");
  EXPECT_EQ(frame_counter::live, 0);
  s.StartResumable("outer", s.Outer(false));
  s.StartResumable("spawner", s.Spawner());
  Frame();
  EXPECT_EQ(frame_counter::live, 1);  // outer, now past its inner one; the spawner has ended
  Remove(obj);
  Frame();
  EXPECT_EQ(frame_counter::live, 0);
}
}  // namespace
