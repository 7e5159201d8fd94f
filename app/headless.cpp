#include "app/headless.hpp"

#include <cstdio>

#include "app/game_setup.hpp"
#include "app/run_outputs.hpp"
#include "level/scene_entry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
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
  if (!EnterScene(e, o.scene)) {
    std::fprintf(stderr, "zantelo: cannot load the scene '%s'\n", o.scene.c_str());
    return 1;
  }
  const int64_t frames = o.frames >= 0 ? o.frames : 600;
  const double step = 1.0 / o.fps;
  run_outputs outputs(o);
  for (int64_t f = 1; f <= frames && !e.quitRequested(); ++f) {
    e.input().BeginFrame();
    script.Apply(f, e.input());
    e.Step(step);
    outputs.AfterFrame(e);
  }
  const int status = outputs.Finish(e);
  e.Shutdown();
  return status;
}
