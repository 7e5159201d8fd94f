#include "autoplay/finger.hpp"

#include <algorithm>

#include "platform/io/input.hpp"

namespace {
// Frame times are sums of steps: allow for rounding when comparing them with a limit.
constexpr double kSlack = 1e-9;
}

void finger::Plan(const gesture& g, double decidedAt, double reaction) {
  planned_ = plan{g, decidedAt + std::max(reaction, kMinReaction)};
}

bool finger::MayStart(double now) const {
  if (int(starts_.size()) < kMostPerSecond) return true;
  // The oldest of the last three must be more than a second ago, so any one-second window holds
  // at most three presses.
  return now - starts_.front() > 1.0 + kSlack;
}

void finger::Frame(double now, input& in) {
  while (!starts_.empty() && now - starts_.front() > 1.0 + kSlack) starts_.pop_front();
  if (touching_) {
    ++frame_;
    const int frames = std::max(1, current_.frames);
    if (frame_ >= frames) {
      if (!current_.key.empty()) in.KeyRelease(current_.key);
      else in.Release(current_.to);
      touching_ = false;
      releasedAt_ = now;
    } else if (current_.key.empty()) {
      const float t = float(frame_) / float(frames);
      in.Move({current_.from.x + (current_.to.x - current_.from.x) * t,
               current_.from.y + (current_.to.y - current_.from.y) * t});
    }
    return;
  }
  if (!planned_ || now + kSlack < planned_->at || !MayStart(now)) return;
  current_ = planned_->g;
  planned_.reset();
  if (!current_.key.empty()) in.KeyPress(current_.key);
  else in.Press(current_.from);
  touching_ = true;
  frame_ = 0;
  starts_.push_back(now);
}
