// The cost of one whole frame of the real game, headless: the splash and the title scene with
// the real content and assets, null drawing and silent sound.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "state/game_fix.hpp"

namespace {
void BM_RealSceneFrame(benchmark::State& state, const char* scene, int warmup) {
  RegisterGame();
  game_fix::RestoreStartValues();
  auto data = std::filesystem::temp_directory_path() / "zantelo-frame-bench";
  std::filesystem::remove_all(data);
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.dataDir = data;
  o.clock = "2026-03-01T12:00:00Z";
  {
    engine e(o);
    e.LoadSceneNow("splash");
    for (int i = 0; i < warmup; ++i) e.Step(1.0 / 60);
    state.SetLabel(scene + std::string(" (") + e.sceneName() + ")");
    for (auto _ : state) e.Step(1.0 / 60);
  }
  game_fix::RestoreStartValues();
  std::filesystem::remove_all(data);
}
// The frames around the change from the splash to the title, drawn in software as a window
// would draw them: the longest frame is what the player sees as a stall.
void BM_SplashToTitleChange(benchmark::State& state) {
  RegisterGame();
  auto data = std::filesystem::temp_directory_path() / "zantelo-frame-bench";
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.dataDir = data;
  o.clock = "2026-03-01T12:00:00Z";
  o.screen = {1280, 720};
  double longest = 0, change = 0, typical = 0;
  for (auto _ : state) {
    game_fix::RestoreStartValues();
    std::filesystem::remove_all(data);
    engine e(o);
    e.SetRenderer(MakeSoftwareRenderer(e, true));
    e.LoadSceneNow("splash");
    for (int i = 0; i < 1200 && e.sceneName() != "title-screen"; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      e.Step(1.0 / 60);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      longest = std::max(longest, ms);
      if (e.sceneName() == "title-screen") change = ms;
    }
    std::vector<double> after;
    for (int i = 0; i < 9; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      e.Step(1.0 / 60);
      after.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      longest = std::max(longest, after.back());
    }
    std::sort(after.begin(), after.end());
    typical = after[after.size() / 2];
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["change_frame_ms"] = change;
  // Software drawing alone costs this much a frame; what the change adds is the difference.
  state.counters["title_frame_ms"] = typical;
  game_fix::RestoreStartValues();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_SplashToTitleChange)->Iterations(1)->Unit(benchmark::kMillisecond);

// The splash lasts a few seconds: time its frames only.
BENCHMARK_CAPTURE(BM_RealSceneFrame, splash, "splash", 10)->Iterations(120);
BENCHMARK_CAPTURE(BM_RealSceneFrame, title, "title-screen", 600);
}  // namespace

BENCHMARK_MAIN();
