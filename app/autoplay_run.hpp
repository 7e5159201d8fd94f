#pragma once
#include <chrono>
#include <memory>

#include "app/options.hpp"

class engine;
class autoplayer;

// The autoplay in the app's frame loop: fed before each step, where scripted input goes, so
// what it touches is recorded and replayed like any other input.
class autoplay_run {
 public:
  explicit autoplay_run(const app_options& o);
  ~autoplay_run();
  bool on() const { return player_ != nullptr; }
  // Looks at the scene as the last frame left it and feeds this frame's touches.
  void BeforeStep(engine& e);
  // The run has played what --autoplay-levels asked for.
  bool done() const;

 private:
  std::unique_ptr<autoplayer> player_;
  int levels_ = 0;
  double minutes_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
