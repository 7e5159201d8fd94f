#include "app/headless.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/game_setup.hpp"
#include "platform/core/log.hpp"
#include "app/run_outputs.hpp"
#include "app/save_notice.hpp"
#include "app/script_options.hpp"
#include "level/scene_entry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"
#include "platform/io/preferences.hpp"

int RunHeadless(const app_options& given, const char* argv0) {
  // The script comes first: its first line and a record's facts may set the run.
  app_options o = given;
  run_script script;
  std::string error;
  input_run facts;
  if (!script.Load(o, error) || (!o.recordFile.empty() && !script.PrepareRecord(o, true, facts, error))) {
    std::fprintf(stderr, "zantelo: %s\n", error.c_str());
    return 2;
  }
  RegisterGame();
  engine e(MakeEngineOptions(o, argv0));
  if (e.preferences().lockedOut())
    LogLine("another copy of the game is using " + e.preferences().folder().string() +
            "; this headless run reads its save but saves nothing");
  // Pictures come from the software renderer: no display needed, the same pixels everywhere.
  if (!o.screenshot.empty()) e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/false));
  // What reaches the input is recorded, the script's events as a player's would be.
  input_recorder recorder;
  if (!o.recordFile.empty()) {
    if (!recorder.Open(o.recordFile, {o.screenWidth, o.screenHeight}, facts, &error)) {
      std::fprintf(stderr, "zantelo: %s\n", error.c_str());
      return 2;
    }
    e.input().SetRecorder(&recorder);
  }
  if (!EnterScene(e, o.scene)) {
    LogLine("cannot load the scene '" + o.scene + "'");
    return 1;
  }
  const int64_t frames = o.frames >= 0 ? o.frames : 600;
  const double step = 1.0 / o.fps;
  run_outputs outputs(o);
  save_notice notice;
  const auto start = std::chrono::steady_clock::now();
  int64_t f = 1;
  for (; f <= frames && !e.quitRequested(); ++f) {
    // Frame f starts no earlier than (f - 1) steps after the first, so game time keeps to the
    // real clock (a slow frame is caught up, not skipped).
    if (o.realtime) std::this_thread::sleep_until(start + std::chrono::duration<double>((f - 1) * step));
    e.input().BeginFrame();
    if (recorder.recording()) recorder.BeginFrame(f);
    script.script().Apply(f, e.input());
    // A recorded window run's frames keep their own steps.
    e.Step(script.script().StepAt(f).value_or(step));
    outputs.AfterFrame(e);
    notice.AfterFrame(e);
  }
  recorder.End(f - 1);
  e.input().SetRecorder(nullptr);
  const int status = outputs.Finish(e);
  e.Shutdown();
  return status;
}
