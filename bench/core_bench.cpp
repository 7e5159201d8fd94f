// Scene-model costs: tag lookups (must not grow with untagged objects), template copies, one
// frame of many behaviours, and removing many objects at once (must grow linearly).
#include <benchmark/benchmark.h>

#include "platform/api.hpp"
#include "platform/content/scene_file.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/resources/template_data.hpp"

namespace {
struct busy : behaviour {
  float x = 0;
  void Update() override { x += static_cast<float>(Time().delta); }
};

void BM_FindWithTag(benchmark::State& state) {
  engine e{engine_options{}};
  for (int i = 0; i < 50; ++i) e.scene().Create("crate").SetTag("crate");
  for (int64_t i = 0; i < state.range(0); ++i) e.scene().Create("scenery");
  for (auto _ : state) benchmark::DoNotOptimize(e.scene().FindAllWithTag("crate"));
  state.SetLabel(std::to_string(state.range(0)) + " untagged objects");
}
BENCHMARK(BM_FindWithTag)->Arg(100)->Arg(10000)->Arg(100000);

void BM_InstantiateTemplate(benchmark::State& state) {
  register_component<busy>("busy");
  engine e{engine_options{}};
  auto data = std::make_shared<template_data>();
  data->file = "bench";
  data->root = nlohmann::json::parse(R"({"name": "crate", "tag": "crate", "components": [{"type": "busy"}],
      "children": [{"name": "lid", "position": [0, 1, 0]}, {"name": "shadow", "position": [0, -1, 0]}]})");
  template_asset tmpl{"prefabs/bench", data};
  for (auto _ : state) {
    benchmark::DoNotOptimize(InstantiateTemplate(e.scene(), e.resources(), tmpl));
    if (e.scene().count() > 30000) {
      state.PauseTiming();
      for (auto& o : e.scene().objects()) e.scene().Destroy(*o);
      e.scene().RemovePending();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTemplate);

// N objects, each with a behaviour and a collider, a few tags and names among them, every tenth
// one a holder of the next nine, side by side; all removed at the end of one frame.
void BM_RemoveObjects(benchmark::State& state) {
  engine e{engine_options{}};
  const int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    scene_object* holder = nullptr;
    for (int64_t i = 0; i < n; ++i) {
      auto& o = e.scene().Create("crate" + std::to_string(i % 7), i % 10 ? holder : nullptr);
      if (i % 10 == 0) holder = &o;
      o.transform().SetPosition({2.0f * static_cast<float>(i), 0, 0});  // apart: no contacts
      o.SetTag(i % 3 ? "crate" : "loot");
      o.AddComponent<busy>();
      o.AddComponent<box_shape>();
    }
    e.Step(1.0 / 60);  // started and in the physics world
    for (auto& o : e.scene().objects()) e.scene().Destroy(*o);
    state.ResumeTiming();
    e.scene().RemovePending();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_RemoveObjects)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

void BM_FrameOf1000Behaviours(benchmark::State& state) {
  engine e{engine_options{}};
  for (int i = 0; i < 1000; ++i) e.scene().Create("b").AddComponent<busy>();
  e.Step(1.0 / 60);
  for (auto _ : state) e.Step(1.0 / 60);
}
BENCHMARK(BM_FrameOf1000Behaviours);
}  // namespace

BENCHMARK_MAIN();
