#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

// A game script. The engine calls SetUp once before its first frame step, FrameStep every frame,
// OnContact when a physics contact begins, OnTap when its object's shape is tapped, OnClick
// when its interface button is clicked and OnEnginePause when the engine pauses.
class behaviour : public component {
 public:
  ~behaviour() override;

  virtual void SetUp() {}
  virtual void FrameStep() {}
  virtual void OnContact(scene_object& /*other*/) {}
  virtual void OnTap() {}
  virtual void OnClick() {}
  virtual void OnRemove() {}
  // The engine's own pause began (focus lost, page hidden); no frame is stepped until it ends.
  virtual void OnEnginePause() {}

  // Runs the routine at once up to its first wait; it then resumes between frames.
  void StartResumable(const std::string& name, routine r);
  // Stops every running routine of that name.
  void StopResumable(const std::string& name);
  void StopAllResumables();
  bool ResumableRunning(const std::string& name) const;
  bool hasRoutines() const { return !routines_.empty(); }

  bool started() const { return started_; }

  void OnAttached() override;
  void OnDetached() override;

 private:
  friend class scene;
  struct running {
    std::string name;
    routine root;
    bool stopped = false;
  };
  // Advances each routine whose wait is over.
  void StepRoutines(double deltaTime, int64_t frame);
  static bool Advance(running& r, double deltaTime, int64_t frame);
  void DropStopped();

  // Boxed, so references stay valid as routines start; empty, it allocates nothing (a deque
  // would, for every behaviour ever made).
  std::vector<std::unique_ptr<running>> routines_;
  bool started_ = false;
  // Routine code of this behaviour is on the stack (being stepped, or running up to its first
  // wait): stopped routines are only marked then, since erasing one would free a running frame.
  int busy_ = 0;
  int64_t createdFrame_ = 0;
};
