#include "app/headless.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/game_setup.hpp"
#include "platform/core/log.hpp"
#include "app/run_outputs.hpp"
#include "app/save_notice.hpp"
#include "level/scene_entry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"
#include "platform/io/preferences.hpp"

int RunHeadless(const app_options& o, const char* argv0) {
  RegisterGame();
  engine e(MakeEngineOptions(o, argv0));
  if (e.preferences().lockedOut())
    LogLine("another copy of the game is using " + e.preferences().folder().string() +
            "; this headless run reads its save but saves nothing");
  // Pictures come from the software renderer: no display needed, the same pixels everywhere.
  if (!o.screenshot.empty()) e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/false));
  if (!o.recordFile.empty())
    LogLine("--record " + o.recordFile + " was not written: a headless run has no live input to record");
  input_script script;
  if (!o.inputFile.empty()) {
    std::string error;
    if (!script.Load(o.inputFile, &error)) {
      std::fprintf(stderr, "zantelo: %s\n", error.c_str());
      return 2;
    }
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
  for (int64_t f = 1; f <= frames && !e.quitRequested(); ++f) {
    // Frame f starts no earlier than (f - 1) steps after the first, so game time keeps to the
    // real clock (a slow frame is caught up, not skipped).
    if (o.realtime) std::this_thread::sleep_until(start + std::chrono::duration<double>((f - 1) * step));
    e.input().BeginFrame();
    script.Apply(f, e.input());
    e.Step(step);
    outputs.AfterFrame(e);
    notice.AfterFrame(e);
  }
  const int status = outputs.Finish(e);
  e.Shutdown();
  return status;
}
