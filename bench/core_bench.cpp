// Scene-model costs: tag lookups (must not grow with untagged objects), template copies and one
// frame of many behaviours. Removal has its own benchmark (removal_bench).
#include <benchmark/benchmark.h>

#include "platform/api.hpp"
#include "platform/content/scene_file.hpp"
#include "platform/resources/template_data.hpp"

namespace {
// A minimal behaviour whose frame step does one addition, so the timings show the engine's cost
// rather than the behaviour's. Template copies get it by its registered name, and the frame
// benchmark adds it directly. Each benchmark builds its own engine, so no scene objects carry over
// between them.
struct busy : behaviour {
  float x = 0;
  void FrameStep() override { x += static_cast<float>(Time().delta); }
};

void BM_FindWithTag(benchmark::State& state) {
  engine e{engine_options{}};
  for (int i = 0; i < 50; ++i) e.scene().Create("crate").SetTag("crate");
  for (int64_t i = 0; i < state.range(0); ++i) e.scene().Create("scenery");
  // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the lookup. The
  // same 50 crates match at each range, so only the untagged count varies.
  for (auto _ : state) benchmark::DoNotOptimize(e.scene().AllTagged("crate"));
  state.SetLabel(std::to_string(state.range(0)) + " untagged objects");
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10000)->Arg(100000);

void BM_InstantiateTemplate(benchmark::State& state) {
  // Registered before any copy is made, because the template's JSON names the component by this
  // string.
  register_component<busy>("busy");
  engine e{engine_options{}};
  auto data = std::make_shared<template_data>();
  data->file = "bench";
  data->root = nlohmann::json::parse(R"({"name": "crate", "tag": "crate", "components": [{"type": "busy"}],
      "children": [{"name": "lid", "position": [0, 1, 0]}, {"name": "shadow", "position": [0, -1, 0]}]})");
  template_asset tmpl{"prefabs/bench", data};
  for (auto _ : state) {
    benchmark::DoNotOptimize(InstantiateTemplate(e.scene(), e.resources(), tmpl));
    // Keeps the scene from growing with the iteration count; the clearing is left out of the
    // timing.
    if (e.scene().count() > 30000) {
      state.PauseTiming();
      for (auto& o : e.scene().objects()) e.scene().Remove(*o);
      // Runs only after the walk over the objects has ended.
      e.scene().RemovePending();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTemplate);

void BM_FrameOf1000Behaviours(benchmark::State& state) {
  engine e{engine_options{}};
  for (int i = 0; i < 1000; ++i) e.scene().Create("b").AddBehaviour<busy>();
  // One untimed step first, so first-frame work stays out of the measurement.
  e.Step(1.0 / 60);
  for (auto _ : state) e.Step(1.0 / 60);
}
BENCHMARK(BM_FrameOf1000Behaviours);
}  // namespace

BENCHMARK_MAIN();
