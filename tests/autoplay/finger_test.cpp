// The finger keeps a person's pace whatever the player asks of it.
#include "autoplay/finger.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/io/input.hpp"

namespace {
constexpr double kStep = 1.0 / 60;

struct touch_log {
  std::vector<int> presses, releases;
};

// Runs the finger for `frames` frames, planning `g` whenever it is free and `keepPlanning` says so.
touch_log Touches(finger& f, int frames, const gesture& g, double reaction, bool keepPlanning) {
  touch_log log;
  input in;
  double now = 0;
  for (int frame = 0; frame < frames; ++frame, now += kStep) {
    in.BeginFrame();
    if (keepPlanning && !f.busy()) f.Plan(g, now, reaction);
    f.Frame(now, in);
    if (in.pointerPressed()) log.presses.push_back(frame);
    if (in.pointerReleased()) log.releases.push_back(frame);
  }
  return log;
}

TEST(finger, NoTouchComesSoonerThanAReaction) {
  struct reaction_case {
    double asked;
    int firstPress;  // frames after the decision
  };
  // Asked for less, it still waits 0.15 s (9 frames at 60 fps); asked for more, it waits that.
  for (const reaction_case c :
       {reaction_case{0, 9}, reaction_case{0.1, 9}, reaction_case{0.15, 9}, reaction_case{0.3, 18}}) {
    SCOPED_TRACE(c.asked);
    finger f;
    gesture tap{{100, 100}, {101, 100}, 3};
    f.Plan(tap, 0, c.asked);
    const touch_log log = Touches(f, 40, tap, c.asked, false);
    ASSERT_EQ(log.presses.size(), 1u);
    EXPECT_EQ(log.presses[0], c.firstPress);
    ASSERT_EQ(log.releases.size(), 1u);
    EXPECT_EQ(log.releases[0], c.firstPress + 3) << "released after its frames";
  }
}

TEST(finger, AtMostThreeTouchesInAnySecond) {
  finger f;
  // A quick tap planned again the moment the finger is free, for ten seconds.
  const touch_log log = Touches(f, 600, gesture{{10, 10}, {10, 10}, 1}, 0, true);
  ASSERT_GE(log.presses.size(), 20u) << "it keeps tapping";
  for (size_t i = 3; i < log.presses.size(); ++i)
    EXPECT_GT(log.presses[i] - log.presses[i - 3], 60) << "press " << i << " at frame " << log.presses[i];
}

TEST(finger, ASwipeMovesAlongItsLineBeforeTheRelease) {
  finger f;
  input in;
  f.Plan(gesture{{100, 100}, {220, 160}, 4}, 0, 0);
  std::vector<vec2> at;
  double now = 0;
  for (int frame = 0; frame < 20; ++frame, now += kStep) {
    in.BeginFrame();
    f.Frame(now, in);
    if (in.pointerHeld() || in.pointerReleased()) at.push_back(in.pointerPosition());
  }
  ASSERT_EQ(at.size(), 5u);  // the press, three moves, the release
  EXPECT_FLOAT_EQ(at.front().x, 100);
  EXPECT_FLOAT_EQ(at[2].x, 160);
  EXPECT_FLOAT_EQ(at[2].y, 130);
  EXPECT_FLOAT_EQ(at.back().x, 220);
  EXPECT_FLOAT_EQ(at.back().y, 160);
}
}  // namespace
