#pragma once
#include <deque>
#include <optional>
#include <string>

#include "platform/core/math.hpp"

class input;

// One touch as a finger makes it: down at `from`, drawn to `to` over the frames between, up at
// `to`. A tap is a touch that barely moves.
struct gesture {
  vec2 from{};
  vec2 to{};
  int frames = 3;   // from the press to the release (at least 1)
  std::string key;  // a key pressed and let go instead of a touch, when named
};

// The only hand the player has. It turns gestures into presses, moves and releases on the input
// layer at a finger's pace: never sooner than a reaction after the decision, and never more than
// three touches in any one second.
class finger {
 public:
  static constexpr double kMinReaction = 0.15;  // seconds of frame time between seeing and touching
  static constexpr int kMostPerSecond = 3;

  // Queues the gesture to start `reaction` seconds (at least kMinReaction) after `decidedAt`.
  void Plan(const gesture& g, double decidedAt, double reaction);
  // A touch is down, or one is planned and not yet made.
  bool busy() const { return planned_.has_value() || touching_; }
  // When the last touch ended (or -1): the next decision is made after looking again.
  double releasedAt() const { return releasedAt_; }
  // Feeds this frame's part of the touch to `in`; `now` is the time at the start of the frame.
  void Frame(double now, input& in);
  // Drops a planned touch that has not started (a touch already down is finished).
  void CancelPlan() { planned_.reset(); }

 private:
  bool MayStart(double now) const;

  struct plan {
    gesture g;
    double at = 0;
  };
  std::optional<plan> planned_;
  bool touching_ = false;
  gesture current_;
  int frame_ = 0;
  double releasedAt_ = -1;
  std::deque<double> starts_;  // press times within the last second
};
