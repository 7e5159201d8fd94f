// A crowded yard: 30 thugs, 200 crates and 10 explosions, the hero among them, and the same yard
// 2, 4 and 8 times as wide with as many times the crowd. Each iteration is one frame of logic and
// physics (no drawing); the counters give the median and the 99th percentile of a frame in
// milliseconds, by the wall clock and by this thread's processor time. The yard is rebuilt every
// 10 s of game time, before the explosions have worn the crowd down. At the end the growth of the
// median processor time per doubling of the crowd is printed (linear growth is 2x).
// The level cases time a minute of a real level in play the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "level/scene_entry.hpp"
#include "platform/core/registry.hpp"
#include "platform/io/input.hpp"
#include "rules/blows.hpp"
#include "state/signals.hpp"
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "tests/support/level_fields_reset.hpp"
#include "enemies/thug.hpp"
#include "hero/player.hpp"
#include "platform/api.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"

namespace {
constexpr float kDt = 1.0f / 60;

// This thread's processor time in milliseconds: on a shared machine the wall clock also counts
// the time other programs held the processor.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void Percentiles(benchmark::State& state, std::vector<double>& ms, const std::string& prefix) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return;
  state.counters[prefix + "median_ms"] = ms[ms.size() / 2];
  state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

std::unique_ptr<engine> BuildYard(int scale) {
  const float k = static_cast<float>(scale);
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.screen = {1280, 720};
  game_fix::RestoreStartValues();
  ResetLevelFields();
  auto e = std::make_unique<engine>(o);
  LoadAssetCatalogue();
  game_control::gameStarted = game_control::canStart = true;
  game_control::ceilingHeight = 40;

  auto box = [](const std::string& name, const std::string& tag, vec2 at, vec2 size) -> scene_object& {
    scene_object& b = CreateObject(name);
    if (!tag.empty()) b.SetTag(tag);
    b.transform().SetPosition({at.x, at.y, 0});
    b.AddBehaviour<box_shape>().SetSize(size);
    return b;
  };
  // One floor piece per yard's width: a single long floor would touch more shapes than a twin
  // reports at once.
  std::vector<scene_object*> floors;
  for (int j = 0; j < scale; ++j)
    floors.push_back(&box("floor-border", "", {(static_cast<float>(j) - 0.5f * (k - 1)) * 320, -0.5f}, {320, 1}));
  auto floorUnder = [&](float x) -> scene_object& {
    const int j = static_cast<int>(std::floor(x / 320 + 0.5f * k));
    return *floors[static_cast<size_t>(std::clamp(j, 0, scale - 1))];
  };
  // Real crates (their own probes, hits and breaking) in stacks of four across the field, with
  // room between the stacks to run along.
  const template_ptr crate = Resources().Template("prefabs/crate");
  for (int i = 0; i < 200 * scale; ++i) {
    const int column = i / 4, row = i % 4;
    const float x = -125 * k + static_cast<float>(column) * 5;
    if (scene_object* c = CopyTemplate(crate, {x, 1.5f + 3 * static_cast<float>(row), 0})) c->SetName("crate-wood");
  }
  // The hero on the floor in the middle, thugs spread around it.
  scene_object* hero = CopyTemplate(Resources().Template("prefabs/player"), {2.5f, 0, -1});
  e->scene().FlushStarts();
  if (player* p = hero->FindBehaviour<player>()) {
    p->landedFromStartA = true;
    p->transform().SetParent(&floorUnder(p->transform().position().x).transform());
  }
  for (int i = 0; i < 30 * scale; ++i) {
    // In the gaps between the stacks, leaving the hero's to the hero.
    const float x = -72.5f * k + 5.0f * static_cast<float>(i + (i >= 15 * scale ? 1 : 0)) - 2.5f * (k - 1);
    scene_object* t = CopyTemplate(Resources().Template("prefabs/thug"), {x, 0, 0});
    t->SetName("thug");
  }
  e->scene().FlushStarts();
  for (scene_object* t : AllTagged("thug")) {
    t->transform().SetParent(&floorUnder(t->transform().position().x).transform());
    t->FindBehaviour<thug>()->thugState = "idle";
  }
  // Explosions at fixed points above the stacks: in reach of some thugs, seen by all.
  for (int i = 0; i < 10 * scale; ++i) {
    scene_object& x = CreateObject("explosion");
    x.SetTag("explosion");
    x.transform().SetPosition({-100 * k + 10 + 20.0f * static_cast<float>(i), 6, 0});
  }
  return e;
}

void BM_CrowdFrame(benchmark::State& state) {
  RegisterGame();
  const int scale = static_cast<int>(state.range(0));
  std::unique_ptr<engine> e = BuildYard(scale);
  std::vector<double> ms, cpu;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) {
      state.PauseTiming();
      e.reset();
      e = BuildYard(scale);
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadMs();
    game_fix::myDeltaTime = kDt;
    e->Step(kDt);
    cpu.push_back(ThreadMs() - cpuStart);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Percentiles(state, ms, "");
  Percentiles(state, cpu, "cpu_");
  e.reset();
  game_fix::RestoreStartValues();
  ResetLevelFields();
}
BENCHMARK(BM_CrowdFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1800)->Unit(benchmark::kMillisecond);

// N crates dropped at one spot onto a floor: each crate's ground probe starts inside all the others.
// A probe that listed and sorted every crate below it made this cost grow as N squared log N.
void BM_CratePile(benchmark::State& state) {
  RegisterGame();
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  game_fix::RestoreStartValues();
  ResetLevelFields();
  auto e = std::make_unique<engine>(o);
  LoadAssetCatalogue();
  game_control::gameStarted = game_control::canStart = true;
  scene_object& floor = CreateObject("floor-border");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddBehaviour<box_shape>().SetSize({320, 1});
  const template_ptr crate = Resources().Template("prefabs/crate");
  for (int64_t i = 0; i < state.range(0); ++i)
    if (scene_object* c = CopyTemplate(crate, {0, 1.5f, 0})) c->SetName("crate-wood");
  e->scene().FlushStarts();
  std::vector<double> cpu;
  for (auto _ : state) {
    const double start = ThreadMs();
    game_fix::myDeltaTime = kDt;
    e->Step(kDt);
    cpu.push_back(ThreadMs() - start);
  }
  Percentiles(state, cpu, "cpu_");
  e.reset();
  game_fix::RestoreStartValues();
  ResetLevelFields();
}
BENCHMARK(BM_CratePile)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Iterations(60)->Unit(benchmark::kMillisecond);

// A real level in play, entered as `--scene` enters it and started with a touch: in the warehouse
// the boss stage at once (the horde, its bombs and music), elsewhere three thugs leaping out near
// the hero. Thugs fall to scripted blows ten seconds after they come, and the hero is kept alive,
// so a minute of the level runs as a busy round would.
void BM_LevelPlay(benchmark::State& state, const char* scene) {
  RegisterGame();
  game_fix::RestoreStartValues();
  component_registry::instance().RestoreAllClassFields();
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.clock = "2026-03-01T12:00:00Z";
  engine e(o);
  if (!EnterScene(e, scene)) {
    state.SkipWithError("cannot load the scene");
    return;
  }
  auto step = [&](bool press, bool release) {
    e.input().BeginFrame();
    if (press) e.input().Press({640, 200});
    if (release) e.input().Release({640, 200});
    e.Step(kDt);
  };
  for (int f = 0; f < 600 && !game_control::canStart; ++f) step(false, false);
  step(true, false);
  step(false, true);
  for (int f = 0; f < 1200 && !game_control::gameStarted; ++f) step(false, false);
  scene_object* heroObject = FirstTagged("Player");
  player* hero = heroObject ? heroObject->FindBehaviour<player>() : nullptr;
  if (!game_control::gameStarted || !hero) {
    state.SkipWithError("play did not start");
    return;
  }
  step(false, false);
  if (game_control::isBossStage) {
    game_control::orphans = game_control::orphanGoal;
  } else {
    const vec3 h = heroObject->transform().position();
    for (float dx : {-6.0f, 6.0f, 10.0f})
      if (scene_object* t = CopyTemplate(Resources().Template("prefabs/thug"), {h.x + dx, h.y + 0.5f, -2}))
        t->SetName("thug-crate");
  }
  std::vector<double> ms, cpu;
  int64_t frame = 0;
  std::vector<std::pair<object_ref, int64_t>> seen;
  for (auto _ : state) {
    state.PauseTiming();
    hero->health = hero->healthMax;
    for (scene_object* t : AllTagged("thug")) {
      thug* b = t->FindBehaviour<thug>();
      if (!b || b->isDead) continue;
      auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first.get() == t; });
      if (it == seen.end()) seen.emplace_back(t, frame);
      else if (frame - it->second > 600 && HitsUnder(*t).empty()) SendHit(*t, blows::slashCritical, {3, 3, 0});
    }
    ++frame;
    e.input().BeginFrame();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadMs();
    e.Step(kDt);
    cpu.push_back(ThreadMs() - cpuStart);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Percentiles(state, ms, "");
  Percentiles(state, cpu, "cpu_");
  state.counters["thugs_seen"] = static_cast<double>(seen.size());
}
BENCHMARK_CAPTURE(BM_LevelPlay, warehouse_boss_stage, "warehouse")->Iterations(3600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, road_train, "road-train")->Iterations(3600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelPlay, freight_train, "freight-train")->Iterations(3600)->Unit(benchmark::kMillisecond);
// Keeps each crowd size's median processor time per frame, for the growth per doubling.
class growth_reporter : public benchmark::ConsoleReporter {
 public:
  std::vector<std::pair<int, double>> crowd;  // scale, median ms
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.run_name.str();
      if (r.error_occurred || name.rfind("BM_CrowdFrame/", 0) != 0) continue;
      auto it = r.counters.find("cpu_median_ms");
      if (it != r.counters.end()) crowd.emplace_back(std::stoi(name.substr(14)), it->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  growth_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::sort(reporter.crowd.begin(), reporter.crowd.end());
  if (reporter.crowd.size() > 1) std::printf("\nCrowd growth per doubling (median processor time, target <= 2.2x):\n");
  for (size_t i = 1; i < reporter.crowd.size(); ++i) {
    const auto& [a, ta] = reporter.crowd[i - 1];
    const auto& [b, tb] = reporter.crowd[i];
    if (b != 2 * a || !(ta > 0)) continue;
    const double g = tb / ta;
    std::printf("  %dx -> %dx: %.3f -> %.3f ms, %.2fx%s\n", a, b, ta, tb, g, g <= 2.2 ? "" : "  MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
