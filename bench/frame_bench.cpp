// The cost of one whole frame of the real game, headless: the splash and the title scene with
// the real content and assets, null drawing and silent sound.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"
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
// The splash lasts a few seconds: time its frames only.
BENCHMARK_CAPTURE(BM_RealSceneFrame, splash, "splash", 10)->Iterations(120);
BENCHMARK_CAPTURE(BM_RealSceneFrame, title, "title-screen", 600);
}  // namespace

BENCHMARK_MAIN();
