// Ray casts against a level's worth of shapes, and a step with many resting bodies.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/api.hpp"
#include "platform/physics/physics_world.hpp"

namespace {
// Code-moved boxes, 3 across, 25 to a row 4 units apart (crates and borders): 500 fill a 25 x 20
// grid; 150 is nearer what a level holds.
void FillGrid(scene& w, int count) {
  for (int i = 0; i < count; ++i) {
    auto& o = w.Create("crate");
    o.transform().SetLocalPosition({4.0f * static_cast<float>(i % 25), 4.0f * static_cast<float>(i / 25), 0});
    o.AddComponent<box_shape>().size = {3, 3};
  }
}

struct ray {
  vec2 origin, direction;
  float length;
};

// Short probes like the hero's and the thugs' (a few units), starting inside and between boxes.
std::vector<ray> ShortProbes() {
  std::vector<ray> rays;
  const vec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6f, -0.8f}};
  for (int i = 0; i < 64; ++i)
    rays.push_back({{1.3f * static_cast<float>(i % 16) * 4.7f, 1.7f * static_cast<float>(i / 16) * 9.1f}, dirs[i % 5], 3});
  return rays;
}

// Long rays across the grid (glass shatter, fall-out recovery, release landing spots).
std::vector<ray> LongRays() {
  std::vector<ray> rays;
  for (int i = 0; i < 16; ++i) rays.push_back({{-5, 1.0f + 4.0f * static_cast<float>(i)}, {1, 0}, 120});
  for (int i = 0; i < 16; ++i) rays.push_back({{1.0f + 6.0f * static_cast<float>(i), 90}, {0, -1}, 100});
  return rays;
}

template <bool Bare>
void RunRays(benchmark::State& state, const std::vector<ray>& rays) {
  engine e(engine_options{});
  FillGrid(e.scene(), static_cast<int>(state.range(0)));
  physics_world& p = e.physicsWorld();
  e.Step(1.0 / 60);
  size_t hits = 0;
  for (auto _ : state) {
    for (const ray& r : rays) {
      if constexpr (Bare) {
        hits += static_cast<size_t>(p.RayCastBare(r.origin, r.direction, r.length));
      } else {
        hits += p.RayCastAll(r.origin, r.direction, r.length).size();
      }
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rays.size()));
}

void BM_RayCastAll_Short(benchmark::State& s) { RunRays<false>(s, ShortProbes()); }
void BM_RayCastBare_Short(benchmark::State& s) { RunRays<true>(s, ShortProbes()); }
void BM_RayCastAll_Long(benchmark::State& s) { RunRays<false>(s, LongRays()); }
void BM_RayCastBare_Long(benchmark::State& s) { RunRays<true>(s, LongRays()); }
BENCHMARK(BM_RayCastAll_Short)->Arg(500)->Arg(150);
BENCHMARK(BM_RayCastBare_Short)->Arg(500)->Arg(150);
BENCHMARK(BM_RayCastAll_Long)->Arg(500)->Arg(150);
BENCHMARK(BM_RayCastBare_Long)->Arg(500)->Arg(150);

// The same grid with one box moved before every cast: the lazy sync has something to do.
void BM_RayCastAll_Short_500_OneMoved(benchmark::State& state) {
  engine e(engine_options{});
  FillGrid(e.scene(), 500);
  physics_world& p = e.physicsWorld();
  auto rays = ShortProbes();
  scene_object& hero = *e.scene().objects()[250];
  size_t hits = 0;
  float x = hero.transform().localPosition().x;
  for (auto _ : state) {
    for (const ray& r : rays) {
      hero.transform().SetLocalX(x += 0.01f);
      hits += p.RayCastAll(r.origin, r.direction, r.length).size();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rays.size()));
}
BENCHMARK(BM_RayCastAll_Short_500_OneMoved);

// 200 simulated bodies resting two to a box on 100 code-moved boxes; the argument says whether
// the boxes move (a vehicle carrying its load) or stand still.
void BM_Step_200BodiesOn100Boxes(benchmark::State& state) {
  engine e(engine_options{});
  scene& w = e.scene();
  std::vector<scene_object*> boxes;
  for (int i = 0; i < 100; ++i) {
    auto& o = w.Create("border");
    o.transform().SetLocalPosition({6.0f * static_cast<float>(i), 0, 0});
    o.AddComponent<box_shape>().size = {5, 1};
    boxes.push_back(&o);
  }
  for (int i = 0; i < 200; ++i) {
    auto& o = w.Create("coin");
    o.transform().SetLocalPosition({6.0f * static_cast<float>(i / 2) + (i % 2 ? 1.2f : -1.2f), 1.2f, 0});
    o.AddComponent<box_shape>().size = {1, 1};
    o.AddComponent<physics_body>();
  }
  physics_world& p = e.physicsWorld();
  for (int i = 0; i < 180; ++i) {
    p.Step(1.0 / 60);
    p.DeliverContacts();
  }
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    if (moving)
      for (scene_object* b : boxes) b->transform().MoveLocal({0.02f, 0, 0});
    p.Step(1.0 / 60);
    p.DeliverContacts();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step_200BodiesOn100Boxes)->Arg(0)->Arg(1);
}  // namespace

BENCHMARK_MAIN();
