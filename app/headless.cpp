#include "app/headless.hpp"

#include <cstdio>
#include <fstream>

#include "app/game_setup.hpp"
#include "app/screenshot.hpp"
#include "platform/content/state_dump.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sdl_renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"

int RunHeadless(const app_options& o, const char* argv0) {
  RegisterGame();
  engine e(MakeEngineOptions(o, argv0));
  // Pictures come from the software renderer: no display needed, the same pixels everywhere.
  if (!o.screenshot.empty()) e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/false));
  input_script script;
  if (!o.inputFile.empty()) {
    std::string error;
    if (!script.Load(o.inputFile, &error)) {
      std::fprintf(stderr, "zantelo: %s\n", error.c_str());
      return 2;
    }
  }
  if (!e.LoadSceneNow(o.scene)) {
    std::fprintf(stderr, "zantelo: cannot load the scene '%s'\n", o.scene.c_str());
    return 1;
  }
  const int64_t frames = o.frames >= 0 ? o.frames : 600;
  const double step = 1.0 / o.fps;
  int status = 0;
  for (int64_t f = 1; f <= frames && !e.quitRequested(); ++f) {
    e.in().BeginFrame();
    script.Apply(f, e.in());
    e.Step(step);
    if (o.dumpEvery > 0 && !o.dump.empty() && f % o.dumpEvery == 0 && !WriteStateDump(e, o.dump)) status = 1;
    if (!o.screenshot.empty() && o.screenshotAt == f && !CaptureScreenshot(e, o.screenshot)) status = 1;
  }
  if (!o.screenshot.empty() && o.screenshotAt < 0 && !CaptureScreenshot(e, o.screenshot)) status = 1;
  if (!o.dump.empty() && !WriteStateDump(e, o.dump)) status = 1;
  e.Shutdown();
  return status;
}
