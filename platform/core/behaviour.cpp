#include "platform/core/behaviour.hpp"

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"

behaviour::~behaviour() = default;

void behaviour::OnAttached() { object().owner().AddBehaviour(*this); }

void behaviour::OnDetached() {
  StopAllRoutines();
  routines_.clear();
  object().owner().RemoveBehaviour(*this);
}

void behaviour::StartRoutine(const std::string& name, routine r) {
  if (r.done()) return;
  routine::handle h = r.get();
  routines_.push_back({name, std::move(r), false});
  h.resume();
  // Finished before its first wait: nothing to keep (removed on the next step).
}

void behaviour::StopRoutine(const std::string& name) {
  for (auto& r : routines_)
    if (r.name == name) r.stopped = true;
  if (!stepping_) std::erase_if(routines_, [](const running& r) { return r.stopped; });
}

void behaviour::StopAllRoutines() {
  for (auto& r : routines_) r.stopped = true;
  if (!stepping_) routines_.clear();
}

bool behaviour::RoutineRunning(const std::string& name) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const running& r) { return r.name == name && !r.stopped && !r.root.done(); });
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
  while (h.done() && h.promise().parent) {
    routine::handle parent = h.promise().parent;
    parent.promise().child = {};
    parent.resume();  // destroys the finished sub-routine's frame with its awaiting temporary
    h = parent;
    if (r.stopped) break;
  }
  return true;
}

void behaviour::StepRoutines(double deltaTime, int64_t frame) {
  stepping_ = true;
  // Routines started while stepping join at the end and wait for the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped || routines_[i].root.done()) continue;
    Advance(routines_[i], deltaTime, frame);
  }
  stepping_ = false;
  std::erase_if(routines_, [](const running& r) { return r.stopped || r.root.done(); });
}
