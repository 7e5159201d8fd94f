// Each level scene, started as `--scene` starts it and played headless for 60 s of game time: a
// touch once the intro allows it, then a slash every half second and a jump every four seconds,
// with the hero kept alive so the round stays busy (crates keep coming, thugs keep fighting). It
// prints the median and 99th percentile of a frame's logic and physics (this thread's processor
// time, and the wall clock's 99th percentile beside it), and separately of drawing
// it on the software renderer (one frame in ten, timed apart), with the objects and physics bodies
// per frame and the frames timed. The warehouse is played at its boss stage. A level that ends (the
// bonus level's clock) or a round that is over (a hero lost off a vehicle all the same) stops the
// timing: what follows is a success or death screen, not play.
//   build/release/bench/level_bench [scene ...]
// (Ray casts and contacts per frame need counters in the physics world; not reported yet.)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "hero/player.hpp"
#include "level/game_control.hpp"
#include "level/scene_entry.hpp"
#include "platform/core/registry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/engine.hpp"
#include "platform/io/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "state/game_fix.hpp"

namespace {
using clock_type = std::chrono::steady_clock;

// This thread's processor time in milliseconds: on a shared machine the wall clock also counts the
// time other programs held the processor, which swamps a 99th percentile.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

void RunScene(const std::string& scene) {
  game_fix::RestoreStartValues();
  component_registry::instance().RestoreAllClassFields();
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  o.clock = "2026-03-01T12:00:00Z";
  o.seed = 1;
  engine e(o);
  // Drawn by hand after each step, so the two costs are timed apart.
  std::unique_ptr<renderer> software = MakeSoftwareRenderer(e, /*everyFrame=*/true);
  if (!EnterScene(e, scene)) {
    std::printf("%-16s cannot be loaded\n", scene.c_str());
    return;
  }
  // Up to the end of the intro, untimed: the level waits at "Touch to Start".
  for (int f = 0; f < 1200 && !game_control::canStart && !game_control::gameStarted; ++f) {
    e.input().BeginFrame();
    e.Step(1.0 / 60);
  }
  std::vector<double> logic, logicCpu, draw;
  double objects = 0, bodies = 0;
  const int frames = 60 * 60;
  for (int f = 0; f < frames; ++f) {
    e.input().BeginFrame();
    // A touch (taps are slashes once play runs), and now and then a swipe up and to the right.
    const int beat = f % 240;
    if (beat == 0 || beat == 30 || beat == 90 || beat == 150 || beat == 210) e.input().Press({820, 300});
    if (beat == 1 || beat == 31 || beat == 91 || beat == 151 || beat == 211) e.input().Release({820, 300});
    if (beat == 120) e.input().Press({640, 300});
    if (beat == 121) e.input().Move({700, 380});
    if (beat == 122) e.input().Release({760, 460});
    if (scene_object* h = FirstTagged("Player"))
      if (player* p = h->FindBehaviour<player>()) p->health = p->healthMax;
    // The warehouse's round is its boss stage: the goal met at once brings the horde on.
    if (game_control::gameStarted && game_control::isBossStage && !game_control::startedBossStage)
      game_control::orphans = game_control::orphanGoal;
    if (game_control::levelFinished || game_control::roundOver) break;
    const auto t0 = clock_type::now();
    const double cpu0 = ThreadMs();
    e.Step(1.0 / 60);
    logicCpu.push_back(ThreadMs() - cpu0);
    const auto t1 = clock_type::now();
    logic.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    // Software drawing is slow: one frame in ten gives its figures.
    if (f % 10 == 0) {
      software->Draw(e.scene());
      draw.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t1).count());
    }
    objects += static_cast<double>(e.scene().count());
    bodies += e.physicsWorld().BodyCount();
  }
  const double timed = static_cast<double>(std::max<size_t>(logic.size(), 1));
  std::printf(
      "%-16s logic+physics median %.3f ms p99 %.3f ms (processor time; wall p99 %.3f ms) | drawing median %.3f ms p99 "
      "%.3f ms | %.0f objects, %.0f bodies | %zu frames%s\n",
      scene.c_str(), Percentile(logicCpu, 0.5), Percentile(logicCpu, 0.99), Percentile(logic, 0.99),
      Percentile(draw, 0.5), Percentile(draw, 0.99), objects / timed, bodies / timed, logic.size(),
      game_control::startedBossStage ? ", boss stage" : "");
}
}  // namespace

int main(int argc, char** argv) {
  RegisterGame();
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) scenes.emplace_back(argv[i]);
  if (scenes.empty())
    scenes = {"tutorial-level", "factory",    "loading-dock", "road-train",  "freight-yard", "freight-train",
              "whaves",         "cargo-ship", "shipyard",     "semi-trucks", "warehouse",    "bonus-level"};
  for (const std::string& s : scenes) RunScene(s);
  return 0;
}
