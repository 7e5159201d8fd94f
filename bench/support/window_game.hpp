#pragma once
// The game in a real window with sound, as the desktop runs it, for benchmarks that measure what
// a player's machine sees: frame times at scene changes, resident memory.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "app/sdl_window.hpp"
#include "level/scene_entry.hpp"
#include "platform/core/registry.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine.hpp"
#include "platform/io/input.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/sound/audio_device.hpp"
#include "platform/sound/openal_device.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/signals.hpp"

namespace bench_window {

// Resident memory of this process in MB (10^6 bytes).
inline double ResidentMB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long kib = 0;
  while (in >> key) {
    if (key == "VmRSS:") {
      in >> kib;
      break;
    }
    std::getline(in, key);
  }
  return kib * 1024.0 / 1e6;
}

struct game {
  sdl_window window;
  std::unique_ptr<engine> e;

  bool Open(int width, int height) {
    RegisterGame();
    game_fix::RestoreStartValues();
    component_registry::instance().RestoreAllClassFields();
    std::string error;
    if (!window.Open(width, height, false, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.clock = "2026-03-01T12:00:00Z";
    o.seed = 1;
    o.screen = window.DrawableSize();
    e = std::make_unique<engine>(o);
    auto r = MakeWindowRenderer(*e, window.handle(), false, nullptr, &error);
    if (!r) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    e->SetRenderer(std::move(r));
    if (auto a = MakeOpenAlAudio(&error)) e->SetAudio(std::move(a));
    return true;
  }

  // One frame of the real time since the last, as the desktop steps it; returns its cost in ms.
  double Step() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) std::exit(130);  // the window closed, or the run was stopped
    const auto now = std::chrono::steady_clock::now();
    const double dt = started_ ? std::min(std::chrono::duration<double>(now - last_).count(), 0.25) : 1.0 / 60;
    started_ = true;
    last_ = now;
    e->input().BeginFrame();
    e->Step(dt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
  }

  // Makes the level whose scene is `scene` the current one, as picking it would.
  static bool ChooseLevel(const std::string& scene) {
    int series = 0, level = 0;
    if (!FindLevelScene(scene, series, level)) return false;
    game_fix::currentSeries = series;
    const size_t s = static_cast<size_t>(series);
    if (s < game_fix::levelProgress.size()) {
      int& progress = game_fix::levelProgress[s];
      const int count = static_cast<int>(game_fix::levelNames[s].size());
      progress = progress - ReduceProgress(progress, count) + level;
    }
    game_fix::UpdateLevels();
    return SceneNameOf(game_fix::levelName) == scene;
  }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

// Every level scene in catalogue order.
inline std::vector<std::string> LevelScenes() {
  std::vector<std::string> out;
  for (const auto& series : game_fix::levelNames)
    for (const std::string& n : series) {
      const std::string s = SceneNameOf(n);
      if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
  return out;
}

}  // namespace bench_window
