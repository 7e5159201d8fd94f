/*
 * Writes a run's dumps and screenshots and gathers failures into one status, which goes from 0 to
 * 1 and not back. The frame loops call AfterFrame after a step, then Finish once, before the
 * engine is shut down.
 */
#include "app/run_outputs.hpp"

#include "app/screenshot.hpp"
#include "platform/core/log.hpp"
#include "platform/content/state_dump.hpp"
#include "platform/engine.hpp"
#include "platform/io/preferences.hpp"

// Just the last extension moves: "run.1.json" at frame 600 becomes "run.1-600.json".
std::filesystem::path run_outputs::EveryDumpPath(const std::filesystem::path& dump, int64_t frame) {
  return dump.parent_path() / (dump.stem().string() + "-" + std::to_string(frame) + dump.extension().string());
}

void run_outputs::AfterFrame(engine& e) {
  const int64_t frame = e.time().frame;
  // The test for a positive interval comes first, since a modulo by 0 is undefined.
  if (o_.dumpEvery > 0 && !o_.dump.empty() && frame % o_.dumpEvery == 0 &&
      !WriteStateDump(e, EveryDumpPath(o_.dump, frame)))
    status_ = 1;
  if (!o_.screenshot.empty() && o_.screenshotAt == frame) {
    // Set even if the capture fails, so Finish does not also report that the frame was not
    // reached.
    screenshotTaken_ = true;
    if (!CaptureScreenshot(e, o_.screenshot)) status_ = 1;
  }
}

int run_outputs::Finish(engine& e) {
  if (!o_.screenshot.empty() && o_.screenshotAt >= 0 && !screenshotTaken_) {
    LogLine("no screenshot was taken: the run ended at frame " + std::to_string(e.time().frame) +
            ", before --screenshot-at " + std::to_string(o_.screenshotAt));
    status_ = 1;
  }
  if (!o_.screenshot.empty() && o_.screenshotAt < 0 && !CaptureScreenshot(e, o_.screenshot)) status_ = 1;
  if (!o_.dump.empty() && !WriteStateDump(e, o_.dump)) status_ = 1;
  // A run whose progress is not on disk has failed, however well it played (the store's own line
  // says why when it goes).
  if (!e.preferences().Flush()) status_ = 1;
  return status_;
}
