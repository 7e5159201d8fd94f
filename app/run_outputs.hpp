#pragma once
#include <cstdint>
#include <filesystem>

#include "app/options.hpp"

class engine;

// What a run writes as it goes, in a window or headless: the state dump every K frames (one file
// each), the screenshot at its frame, and both at the end when no frame was named.
class run_outputs {
 public:
  explicit run_outputs(const app_options& o) : o_(o) {}
  // After each stepped frame.
  void AfterFrame(engine& e);
  // At the end of the run; returns the run's exit status (1 if any write failed, the progress
  // could not be saved, or the screenshot's frame never came).
  int Finish(engine& e);
  // Where --dump-every writes frame `frame` of --dump FILE: the frame number before the extension.
  static std::filesystem::path EveryDumpPath(const std::filesystem::path& dump, int64_t frame);

 private:
  const app_options& o_;
  int status_ = 0;
  bool screenshotTaken_ = false;
};
