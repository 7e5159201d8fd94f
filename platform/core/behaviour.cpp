#include "platform/core/behaviour.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"

behaviour::~behaviour() = default;

void behaviour::OnAttached() { object().owner().AddBehaviour(*this); }

void behaviour::OnDetached() {
  // The scene never removes objects while routine code runs (removal and scene loads wait for
  // the frame end), so no frame freed here is on the stack.
  assert(busy_ == 0);
  routines_.clear();
  object().owner().RemoveBehaviour(*this);
}

void behaviour::StartResumable(const std::string& name, routine r) {
  if (r.done()) return;
  routine::handle h = r.get();
  routines_.push_back(std::make_unique<running>(running{name, std::move(r), false}));
  ++busy_;
  h.resume();
  --busy_;
  // Stopped from inside itself, or finished before its first wait: nothing to keep.
  DropStopped();
}

void behaviour::DropStopped() {
  if (busy_ == 0)
    std::erase_if(routines_, [](const std::unique_ptr<running>& r) { return r->stopped || r->root.done(); });
}

void behaviour::StopResumable(const std::string& name) {
  for (auto& r : routines_)
    if (r->name == name) r->stopped = true;
  DropStopped();
}

void behaviour::StopAllResumables() {
  for (auto& r : routines_) r->stopped = true;
  DropStopped();
}

bool behaviour::ResumableRunning(const std::string& name) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const std::unique_ptr<running>& r) {
    return r->name == name && !r->stopped && !r->root.done();
  });
}

bool behaviour::Advance(running& r, double deltaTime, int64_t frame) {
  using kind = routine::promise_type::wait_kind;
  routine::handle h = r.root.get();
  while (h.promise().child) h = h.promise().child;
  auto& p = h.promise();
  if (p.armedFrame >= frame) return false;  // began waiting this frame
  if (p.wait == kind::seconds) {
    p.remaining -= deltaTime;
    if (p.remaining > 1e-9) return false;
  }
  p.wait = kind::none;
  h.resume();
  // A finished sub-routine hands control straight back to the routine that awaited it.
  // A routine stopped from inside its sub-routine does not get control back.
  while (h.done() && h.promise().parent && !r.stopped) {
    routine::handle parent = h.promise().parent;
    parent.promise().child = {};
    parent.resume();  // destroys the finished sub-routine's frame with its awaiting temporary
    h = parent;
  }
  return true;
}

void behaviour::StepRoutines(double deltaTime, int64_t frame) {
  ++busy_;
  // Routines started while stepping join at the end and wait for the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    running& r = *routines_[i];
    if (r.stopped || r.root.done()) continue;
    Advance(r, deltaTime, frame);
  }
  --busy_;
  DropStopped();
}
