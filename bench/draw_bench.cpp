// Frame cost of 2,000 sprites through the scene renderer (software, 1280×720) against the same
// quads sent to SDL_RenderGeometry in one bare batch. The ratio is the renderer's overhead:
// gathering, sorting, transforms and batching. Three repetitions are taken in turn by default and
// the best time of each side gives the printed ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "bench/support/bare_batch.hpp"
#include "bench/support/interleaved.hpp"
#include "platform/draw/camera.hpp"
#include "platform/render/png_io.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/engine.hpp"

namespace fs = std::filesystem;

namespace {
constexpr int kSprites = 2000;

struct sprite_scene {
  fs::path dir;
  std::unique_ptr<engine> e;
  std::vector<draw_vertex> quads;  // the same sprites as bare quads, far to near

  sprite_scene(int pictures, bool turned) {
    dir = fs::temp_directory_path() / "zantelo-draw-bench";
    fs::create_directories(dir / "assets/pics");
    for (int p = 0; p < pictures; ++p) {
      rgba_image img(48, 48);
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)  // a rounded blob with soft edges, like most of the art
          img.at(x, y) = (0x40302000u * uint32_t(p + 1)) |
                         uint32_t(std::max(0, 255 - ((x - 24) * (x - 24) + (y - 24) * (y - 24)) / 3));
      std::string name = "pics/p" + std::to_string(p);
      WritePng(dir / "assets" / (name + ".png"), img);
      std::ofstream(dir / "assets" / (name + ".sprite.json")) << "{\"size\": [0.6, 0.6], \"pivot\": [0.5, 0.5]}";
    }
    engine_options o;
    o.assetDir = dir / "assets";
    o.contentDir = dir;
    o.screen = {1280, 720};
    e = std::make_unique<engine>(o);
    e->SetRenderer(MakeSoftwareRenderer(*e));
    scene_object& cam = e->scene().Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPositionInParent({0, 0, -10});
    cam.AddBehaviour<camera>().halfHeight = 5;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.7f, 4.7f), z(-5, 5), turn(0, 360);
    for (int i = 0; i < kSprites; ++i) {
      scene_object& o = e->scene().Create("s");
      o.transform().SetPositionInParent({x(rng), y(rng), z(rng)});
      float angle = turn(rng);
      if (turned) o.transform().SetLocalRotation(angle);
      auto& s = o.AddBehaviour<sprite_view>();
      s.sprite = e->resources().Sprite("pics/p" + std::to_string(i % pictures));
    }
    std::vector<draw_item> items;
    CollectDrawItems(e->scene(), items);
    world_view view = world_view::Of(MainCamera(e->scene()), e->screen(), 1);
    draw_vertex q[4];
    for (auto& item : items)
      if (SpriteQuad(*static_cast<sprite_view*>(item.what), view, q)) quads.insert(quads.end(), q, q + 4);
  }
  ~sprite_scene() {
    e.reset();
    fs::remove_all(dir);
  }
};

// Seconds per frame with one picture, upright and turned, for the ratios printed at the end.
double g_scene[2] = {0, 0}, g_bare[2] = {0, 0};  // best seconds per frame over the repetitions
void KeepBest(double& best, double t) {
  if (best <= 0 || t < best) best = t;
}

void BM_SceneRenderer(benchmark::State& state) {
  sprite_scene s(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) s.e->renderer().Draw(s.e->scene());
  double per =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  if (state.range(0) == 1) KeepBest(g_scene[state.range(1)], per);
  state.counters["sprites"] = kSprites;
}
// Arguments: pictures the sprites share, whether they are turned.
BENCHMARK(BM_SceneRenderer)->Args({1, 0})->Args({4, 0})->Args({1, 1})->Args({4, 1})->Unit(benchmark::kMillisecond);

// The renderer's own share: gathering, sorting and making the quads, without rasterising.
void BM_GatherAndSort(benchmark::State& state) {
  sprite_scene s(4, true);
  std::vector<draw_item> items;
  std::vector<draw_vertex> quads;
  for (auto _ : state) {
    CollectDrawItems(s.e->scene(), items);
    world_view view = world_view::Of(MainCamera(s.e->scene()), s.e->screen(), 1);
    // Keeps the capacity, so later frames don't pay for growing the list again.
    quads.clear();
    draw_vertex q[4];
    for (auto& item : items)
      if (SpriteQuad(*static_cast<sprite_view*>(item.what), view, q)) quads.insert(quads.end(), q, q + 4);
    benchmark::DoNotOptimize(quads.data());
  }
}
BENCHMARK(BM_GatherAndSort)->Unit(benchmark::kMicrosecond);

void BM_BareGeometryBatch(benchmark::State& state) {
  sprite_scene s(1, state.range(0) != 0);
  bare_geometry_batch bare(1280, 720, s.dir / "assets/pics/p0.png");
  if (!bare.ok()) {
    state.SkipWithError("no software renderer");
    return;
  }
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) bare.Draw(s.quads);
  KeepBest(g_bare[state.range(0)], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                                       double(state.iterations()));
  state.counters["quads"] = double(s.quads.size() / 4);
}
BENCHMARK(BM_BareGeometryBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  InitializeInterleaved(argc, argv, 3);
  benchmark::RunSpecifiedBenchmarks();
  for (int turned = 0; turned < 2; ++turned)
    if (g_scene[turned] > 0 && g_bare[turned] > 0)
      std::printf("scene renderer / bare batch, %s, best of each: %.2f ms / %.2f ms = %.2f\n",
                  turned ? "turned" : "upright", g_scene[turned] * 1e3, g_bare[turned] * 1e3,
                  g_scene[turned] / g_bare[turned]);
  benchmark::Shutdown();
  return 0;
}
