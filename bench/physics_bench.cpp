// Ray casts against a level's worth of shapes, and a step with many resting bodies, each next to
// the same work done by a bare Box2D world holding one fixture per shape (the yardstick). The
// ratios are printed at the end, from the best of three repetitions taken in turn (give
// --benchmark_repetitions=N for another count).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/support/interleaved.hpp"
#include "platform/api.hpp"
#include "platform/physics/physics_world.hpp"

namespace {
// Code-moved boxes, 3 across, 25 to a row 4 units apart (crates and borders): 500 fill a 25 x 20
// grid; 150 is nearer what a level holds.
vec2 GridAt(int i) { return {4.0f * static_cast<float>(i % 25), 4.0f * static_cast<float>(i / 25)}; }

void FillGrid(scene& w, int count) {
  for (int i = 0; i < count; ++i) {
    auto& o = w.Create("crate");
    o.transform().SetPositionInParent({GridAt(i), 0});
    o.AddBehaviour<box_shape>().SetSize({3, 3});
  }
}

b2Body* BareBox(b2World& world, b2BodyType type, vec2 at, vec2 size, float density = 0) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(at.x, at.y);
  b2Body* b = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(size.x / 2, size.y / 2);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = density;
  fd.friction = 0.4f;
  b->CreateFixture(&fd);
  return b;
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
    rays.push_back(
        {{1.3f * static_cast<float>(i % 16) * 4.7f, 1.7f * static_cast<float>(i / 16) * 9.1f}, dirs[i % 5], 3});
  return rays;
}

// Long rays across the grid (glass shatter, fall-out recovery, release landing spots).
std::vector<ray> LongRays() {
  std::vector<ray> rays;
  for (int i = 0; i < 16; ++i) rays.push_back({{-5, 1.0f + 4.0f * static_cast<float>(i)}, {1, 0}, 120});
  for (int i = 0; i < 16; ++i) rays.push_back({{1.0f + 6.0f * static_cast<float>(i), 90}, {0, -1}, 100});
  return rays;
}

// Into a list of its own (what a behaviour casting many probes keeps), or a new list per cast.
template <bool OwnList>
void RayCastAll(benchmark::State& state, const std::vector<ray>& rays) {
  engine e(engine_options{});
  FillGrid(e.scene(), static_cast<int>(state.range(0)));
  physics_world& p = e.physicsWorld();
  e.Step(1.0 / 60);
  size_t hits = 0;
  std::vector<raycast_hit> list;
  for (auto _ : state)
    for (const ray& r : rays) {
      if constexpr (OwnList) {
        p.RayCastAll(r.origin, r.direction, r.length, list);
        hits += list.size();
      } else {
        hits += p.RayCastAll(r.origin, r.direction, r.length).size();
      }
    }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rays.size()));
}

// Box2D's own ray cast, counting every hit it reports: no shapes around the origin, no sorting.
struct counting_query : b2RayCastCallback {
  size_t hits = 0;
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
    ++hits;
    return 1;
  }
};

void BareRayCast(benchmark::State& state, const std::vector<ray>& rays) {
  b2World world(b2Vec2(0, -9.81f));
  for (int i = 0; i < state.range(0); ++i) BareBox(world, b2_staticBody, GridAt(i), {3, 3});
  world.Step(1.0f / 60, 8, 3);
  counting_query q;
  for (auto _ : state)
    for (const ray& r : rays) {
      b2Vec2 from(r.origin.x, r.origin.y);
      world.RayCast(&q, from, from + r.length * b2Vec2(r.direction.x, r.direction.y));
    }
  benchmark::DoNotOptimize(q.hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rays.size()));
}

void BM_RayCastAll_Short(benchmark::State& s) { RayCastAll<false>(s, ShortProbes()); }
void BM_RayCastAll_Short_OwnList(benchmark::State& s) { RayCastAll<true>(s, ShortProbes()); }
void BM_Bare_RayCast_Short(benchmark::State& s) { BareRayCast(s, ShortProbes()); }
void BM_RayCastAll_Long(benchmark::State& s) { RayCastAll<false>(s, LongRays()); }
void BM_RayCastAll_Long_OwnList(benchmark::State& s) { RayCastAll<true>(s, LongRays()); }
void BM_Bare_RayCast_Long(benchmark::State& s) { BareRayCast(s, LongRays()); }
BENCHMARK(BM_RayCastAll_Short)->Arg(500)->Arg(150);
BENCHMARK(BM_RayCastAll_Short_OwnList)->Arg(500)->Arg(150);
BENCHMARK(BM_RayCastAll_Long_OwnList)->Arg(500)->Arg(150);
BENCHMARK(BM_Bare_RayCast_Short)->Arg(500)->Arg(150);
BENCHMARK(BM_RayCastAll_Long)->Arg(500)->Arg(150);
BENCHMARK(BM_Bare_RayCast_Long)->Arg(500)->Arg(150);

// The same grid with one box moved before every cast: the sync has something to do.
void BM_RayCastAll_Short_OneMoved(benchmark::State& state) {
  engine e(engine_options{});
  FillGrid(e.scene(), static_cast<int>(state.range(0)));
  physics_world& p = e.physicsWorld();
  auto rays = ShortProbes();
  scene_object& hero = *e.scene().objects()[static_cast<size_t>(state.range(0) / 2)];
  size_t hits = 0;
  float x = hero.transform().positionInParent().x;
  for (auto _ : state) {
    for (const ray& r : rays) {
      hero.transform().SetLocalX(x += 0.01f);
      hits += p.RayCastAll(r.origin, r.direction, r.length).size();
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rays.size()));
}
BENCHMARK(BM_RayCastAll_Short_OneMoved)->Arg(500);

// 200 simulated bodies resting two to a box on 100 code-moved boxes; the argument says whether
// the boxes move (a vehicle carrying its load) or stand still.
constexpr int kBoxes = 100, kBodies = 200;
vec2 BoxAt(int i) { return {6.0f * static_cast<float>(i), 0}; }
vec2 BodyAt(int i) { return {6.0f * static_cast<float>(i / 2) + (i % 2 ? 1.2f : -1.2f), 1.2f}; }
constexpr float kBoxSpeed = 0.02f * 60;  // units per second

void BM_Step_200BodiesOn100Boxes(benchmark::State& state) {
  engine e(engine_options{});
  scene& w = e.scene();
  std::vector<scene_object*> boxes;
  for (int i = 0; i < kBoxes; ++i) {
    auto& o = w.Create("border");
    o.transform().SetPositionInParent({BoxAt(i), 0});
    o.AddBehaviour<box_shape>().SetSize({5, 1});
    boxes.push_back(&o);
  }
  for (int i = 0; i < kBodies; ++i) {
    auto& o = w.Create("coin");
    o.transform().SetPositionInParent({BodyAt(i), 0});
    o.AddBehaviour<box_shape>().SetSize({1, 1});
    o.AddBehaviour<physics_body>();
  }
  physics_world& p = e.physicsWorld();
  for (int i = 0; i < 180; ++i) {
    p.Step(1.0 / 60);
    p.DeliverContacts();
  }
  const bool moving = state.range(0) != 0;
  for (auto _ : state) {
    if (moving)
      for (scene_object* b : boxes) b->transform().MoveLocal({kBoxSpeed / 60, 0, 0});
    p.Step(1.0 / 60);
    p.DeliverContacts();
  }
  state.SetItemsProcessed(state.iterations());
}

// The bare world's boxes are static, or kinematic with a velocity when they move.
void BM_Bare_Step_200BodiesOn100Boxes(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  b2World world(b2Vec2(0, -9.81f));
  for (int i = 0; i < kBoxes; ++i) {
    b2Body* b = BareBox(world, moving ? b2_kinematicBody : b2_staticBody, BoxAt(i), {5, 1});
    if (moving) b->SetLinearVelocity(b2Vec2(kBoxSpeed, 0));
  }
  for (int i = 0; i < kBodies; ++i) BareBox(world, b2_dynamicBody, BodyAt(i), {1, 1}, 1);
  for (int i = 0; i < 180; ++i) world.Step(1.0f / 60, 8, 3);
  for (auto _ : state) world.Step(1.0f / 60, 8, 3);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step_200BodiesOn100Boxes)->Arg(0)->Arg(1);
BENCHMARK(BM_Bare_Step_200BodiesOn100Boxes)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  best_cpu_reporter reporter;
  if (!RunInterleaved(argc, argv, 3, reporter)) return 1;
  struct pair {
    const char *what, *ours, *bare;
    double target;
  };
  const pair pairs[] = {
      {"short probes, 500 shapes", "BM_RayCastAll_Short/500", "BM_Bare_RayCast_Short/500", 1.2},
      {"short probes, 150 shapes", "BM_RayCastAll_Short/150", "BM_Bare_RayCast_Short/150", 1.2},
      {"long rays, 500 shapes", "BM_RayCastAll_Long/500", "BM_Bare_RayCast_Long/500", 1.4},
      {"long rays, 150 shapes", "BM_RayCastAll_Long/150", "BM_Bare_RayCast_Long/150", 1.4},
      {"short probes, 500 shapes, into a kept list", "BM_RayCastAll_Short_OwnList/500", "BM_Bare_RayCast_Short/500",
       1.2},
      {"short probes, 150 shapes, into a kept list", "BM_RayCastAll_Short_OwnList/150", "BM_Bare_RayCast_Short/150",
       1.2},
      {"long rays, 500 shapes, into a kept list", "BM_RayCastAll_Long_OwnList/500", "BM_Bare_RayCast_Long/500", 1.4},
      {"long rays, 150 shapes, into a kept list", "BM_RayCastAll_Long_OwnList/150", "BM_Bare_RayCast_Long/150", 1.4},
      {"short probes, 500 shapes, one moved per probe", "BM_RayCastAll_Short_OneMoved/500", "BM_Bare_RayCast_Short/500",
       0},
      {"step, 200 bodies on 100 resting boxes", "BM_Step_200BodiesOn100Boxes/0", "BM_Bare_Step_200BodiesOn100Boxes/0",
       1.5},
      {"step, 200 bodies on 100 moving boxes", "BM_Step_200BodiesOn100Boxes/1", "BM_Bare_Step_200BodiesOn100Boxes/1",
       1.3},
  };
  std::printf("\nAgainst a bare Box2D world with one fixture per shape (best CPU time):\n");
  for (const pair& p : pairs) {
    auto a = reporter.best.find(p.ours), b = reporter.best.find(p.bare);
    if (a == reporter.best.end() || b == reporter.best.end() || !(b->second > 0)) continue;
    const double ratio = a->second / b->second;
    if (p.target > 0)
      std::printf("  %-48s %6.2fx  (target <= %.1fx%s)\n", p.what, ratio, p.target,
                  ratio <= p.target ? "" : ", MISSED");
    else std::printf("  %-48s %6.2fx\n", p.what, ratio);
  }
  benchmark::Shutdown();
  return 0;
}
