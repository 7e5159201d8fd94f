// The game in a web page: the same engine and event pump as the desktop, stepped once per browser
// frame by emscripten_set_main_loop (a page must never block). The data folder is on IndexedDB
// (mounted and read by the page before main runs); it is written back after every save.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay_run.hpp"
#include "app/event_pump.hpp"
#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/run_outputs.hpp"
#include "app/save_notice.hpp"
#include "app/sdl_window.hpp"
#include "level/scene_entry.hpp"
#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine.hpp"
#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"
#include "platform/io/preferences.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/sound/audio_device.hpp"
#include "platform/sound/openal_device.hpp"
#include "platform/sound/sound_settings.hpp"

namespace fs = std::filesystem;

namespace {
// A frame longer than this (a background tab, a stall) advances the game by this much only.
constexpr double kMaxFrameSeconds = 0.25;

struct web_game {
  app_options options;
  sdl_window window;
  std::unique_ptr<engine> e;
  event_pump pump;
  input_recorder recorder;
  save_notice notice;
  std::unique_ptr<autoplay_run> play;  // ?autoplay: the autoplay plays in the page
  double last = 0;
  bool hidden = false;
  bool wasDirty = false;
  std::string scene;         // the scene of the last frame
  bool inLevel = false;      // it is a level: the back gesture pauses it
  bool backPending = false;  // the page's back gesture, given to the game as Escape
  bool firstFrame = true;
};
web_game* game = nullptr;

// Asks the page to copy the data folder to IndexedDB (it coalesces overlapping requests).
void SyncData() {
  EM_ASM({
    if (Module.zanteloSync) Module.zanteloSync();
  });
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* ev, void*) {
  if (!game || !game->e) return EM_FALSE;
  game->hidden = ev->hidden;
  if (ev->hidden) {
    // The page may be closed while hidden: save now rather than after the usual delay.
    game->e->preferences().Flush();
    SyncData();
  }
  return EM_FALSE;
}

void Frame() {
  web_game& g = *game;
  engine& e = *g.e;
  e.input().BeginFrame();
  if (g.recorder.recording()) {
    g.recorder.BeginFrame(e.time().frame + 1);
    const screen_info px = g.window.DrawableSize();
    g.recorder.SetScreen({px.width, px.height});
  }
  window_requests req = g.pump.Pump(g.window, e.input());
  if (g.backPending) {
    g.backPending = false;
    e.input().KeyPress("escape");
    e.input().KeyRelease("escape");  // down this frame, not held
  }
  if (req.toggleMute) e.audioDevice().SetMuted(!e.audioDevice().muted());
  e.screen() = g.window.DrawableSize();

  const double now = emscripten_get_now() / 1000.0;
  // Hiding the page pauses the game just as losing focus does.
  e.SetPaused(g.pump.wantsPause() || g.hidden);
  if (e.paused()) {
    if (req.redraw) e.renderer().Draw(e.scene());
    g.last = now;  // the pause does not count as frame time
    return;
  }
  const double dt = std::clamp(now - g.last, 0.0, kMaxFrameSeconds);
  g.last = now;
  g.play->BeforeStep(e);
  e.Step(dt);
  g.notice.AfterFrame(e);
  if (e.sceneName() != g.scene) {
    g.scene = e.sceneName();
    int series = 0, level = 0;
    g.inLevel = FindLevelScene(g.scene, series, level);
    // A history entry for the back gesture to take, instead of leaving the page.
    if (g.inLevel)
      EM_ASM({
        if (Module.zanteloLevelStarted) Module.zanteloLevelStarted();
      });
  }
  if (g.firstFrame) {
    g.firstFrame = false;
    EM_ASM({
      if (Module.zanteloFirstFrame) Module.zanteloFirstFrame();
    });
  }
  // A save just went to the data folder: write it through to IndexedDB at once.
  const bool dirty = e.preferences().dirty();
  if (g.wasDirty && !dirty) SyncData();
  g.wasDirty = dirty;
}

void SetUpSound(engine& e, const app_options& o, const fs::path& dataDir) {
  std::string why;
  if (auto a = MakeOpenAlAudio(&why)) e.SetAudio(std::move(a));
  else LogLine(why + "; the game runs silent");
  sound_settings s = sound_settings::Load(dataDir);
  std::error_code ec;
  if (!dataDir.empty() && !fs::exists(dataDir / "settings.json", ec)) s.Save(dataDir);
  e.audioDevice().SetVolumes(s.musicVolume, s.effectsVolume);
  e.audioDevice().SetMuted(o.mute);
}

EM_JS(void, ReportFailure, (const char* line), {
  if (Module.zanteloFailed) Module.zanteloFailed(UTF8ToString(line));
});

int Fail(const std::string& line) {
  std::fprintf(stderr, "zantelo: %s\n", line.c_str());
  ReportFailure(line.c_str());
  return 1;
}
}  // namespace

extern "C" {
// The test reads the input record back; the recorder writes through a buffer until closed.
EMSCRIPTEN_KEEPALIVE void zantelo_web_close_record() {
  if (game) {
    if (game->e) game->e->input().SetRecorder(nullptr);
    game->recorder.Close();
  }
}
// The page's test reads and writes the save record through these, as the game does.
EMSCRIPTEN_KEEPALIVE void zantelo_web_set_int(const char* key, int value) {
  if (game && game->e) game->e->preferences().SetInt(key, value);
}
EMSCRIPTEN_KEEPALIVE int zantelo_web_get_int(const char* key, int fallback) {
  return game && game->e ? game->e->preferences().GetInt(key, fallback) : fallback;
}
// Frames stepped so far (the test sees pausing through it).
EMSCRIPTEN_KEEPALIVE int zantelo_web_frame() { return game && game->e ? int(game->e->time().frame) : -1; }
// The back gesture: true when a level took it (as Escape, its pause), false to let the page go back.
EMSCRIPTEN_KEEPALIVE int zantelo_web_back() {
  if (!game || !game->e || !game->inLevel) return 0;
  game->backPending = true;
  return 1;
}
// Saves what is unsaved now (the page is going away).
EMSCRIPTEN_KEEPALIVE void zantelo_web_flush() {
  if (game && game->e && game->e->preferences().Flush()) SyncData();
}
}

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) return Fail(error);
  game = new web_game;  // lives as long as the page
  web_game& g = *game;
  g.options = *options;
  const app_options& o = g.options;

  RegisterGame();
  engine_options eo = MakeEngineOptions(o, "/zantelo");
  eo.assetDir = o.assetDir.empty() ? fs::path("/assets") : fs::path(o.assetDir);
  eo.contentDir = o.contentDir.empty() ? fs::path("/content") : fs::path(o.contentDir);
  eo.dataDir = o.dataDir.empty() ? fs::path("/data") : fs::path(o.dataDir);

  if (!g.window.Open(o.screenWidth, o.screenHeight, false, &error)) return Fail(error);
  eo.screen = g.window.DrawableSize();
  g.e = std::make_unique<engine>(eo);
  engine& e = *g.e;
  bool vsync = false;
  auto r = MakeWindowRenderer(e, g.window.handle(), true, &vsync, &error);
  if (!r) return Fail(error);
  e.SetRenderer(std::move(r));
  SetUpSound(e, o, eo.dataDir);
  if (!o.recordFile.empty()) {
    if (!g.recorder.Open(o.recordFile, {eo.screen.width, eo.screen.height}, &error)) return Fail(error);
    e.input().SetRecorder(&g.recorder);
  }
  // As on the desktop: a level or the title asked for comes with the first scene's persistent object.
  if (!EnterScene(e, o.scene)) return Fail("cannot load the scene '" + o.scene + "'");
  g.play = std::make_unique<autoplay_run>(o);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  g.last = emscripten_get_now() / 1000.0;
  // 0 frames per second: the browser's own frame rate (requestAnimationFrame).
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
