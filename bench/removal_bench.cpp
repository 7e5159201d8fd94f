// Removing many objects at the end of one frame, beside the floor of the same removal in a bare
// Box2D world: N bodies, one box each, destroyed one after another. Ours must grow linearly and
// stay within 1.5x of the floor; the ratios are printed at the end (best CPU time of each, so run
// with --benchmark_repetitions=N for the best of N, taken in turn).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/interleaved.hpp"
#include "platform/api.hpp"
#include "platform/physics/physics_components.hpp"

namespace {
struct busy : behaviour {
  float x = 0;
  void FrameStep() override { x += static_cast<float>(Time().delta); }
};

// N objects, each with a behaviour and a collider, a few tags and names among them, every tenth
// one a holder of the next nine, side by side; all removed at the end of one frame. The same
// objects without their colliders give the scene's own share, and the difference the physics
// world's, which is what the floor below stands beside.
void RemoveObjects(benchmark::State& state, bool colliders) {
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
      o.AddBehaviour<busy>();
      if (colliders) o.AddBehaviour<box_shape>();
    }
    e.Step(1.0 / 60);  // started and in the physics world
    for (auto& o : e.scene().objects()) e.scene().Remove(*o);
    state.ResumeTiming();
    e.scene().RemovePending();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
void BM_RemoveObjects(benchmark::State& state) { RemoveObjects(state, true); }
void BM_RemoveObjects_NoColliders(benchmark::State& state) { RemoveObjects(state, false); }

// The floor: as many kinematic bodies (what a code-moved collider is underneath), one box each,
// apart, stepped once, then destroyed.
void BM_Bare_RemoveBodies(benchmark::State& state) {
  const int64_t n = state.range(0);
  b2World world(b2Vec2(0, -9.81f));
  std::vector<b2Body*> bodies;
  for (auto _ : state) {
    state.PauseTiming();
    bodies.clear();
    for (int64_t i = 0; i < n; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      def.position.Set(2.0f * static_cast<float>(i), 0);
      b2Body* b = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      b->CreateFixture(&box, 0);
      bodies.push_back(b);
    }
    world.Step(1.0f / 60, 8, 3);
    state.ResumeTiming();
    for (b2Body* b : bodies) world.DestroyBody(b);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

#define REMOVAL_SIZES RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RemoveObjects)->REMOVAL_SIZES;
BENCHMARK(BM_RemoveObjects_NoColliders)->REMOVAL_SIZES;
BENCHMARK(BM_Bare_RemoveBodies)->REMOVAL_SIZES;

}  // namespace

int main(int argc, char** argv) {
  best_cpu_reporter reporter;
  if (!RunInterleaved(argc, argv, 3, reporter)) return 1;
  std::printf("\nRemoval against the bare Box2D floor (best CPU time, target <= 1.5x):\n");
  for (int n = 1 << 10; n <= 1 << 16; n *= 4) {
    std::string size = std::to_string(n);
    size.insert(size.begin(), '/');
    auto a = reporter.best.find("BM_RemoveObjects" + size), b = reporter.best.find("BM_Bare_RemoveBodies" + size);
    if (a == reporter.best.end() || b == reporter.best.end() || !(b->second > 0)) continue;
    const double ratio = a->second / b->second;
    std::printf("  %6d objects: %8.3f ms / %8.3f ms = %5.2fx%s", n, a->second, b->second, ratio,
                ratio <= 1.5 ? "" : "  MISSED");
    // The physics world's share: the same removal less that of the objects without colliders.
    if (auto c = reporter.best.find("BM_RemoveObjects_NoColliders" + size); c != reporter.best.end())
      std::printf("  (scene alone %.3f ms; colliders add %.3f ms = %.2fx the floor)", c->second, a->second - c->second,
                  (a->second - c->second) / b->second);
    std::printf("\n");
  }
  benchmark::Shutdown();
  return 0;
}
