#include "app/desktop.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/autoplay_run.hpp"
#include "app/event_pump.hpp"
#include "app/game_setup.hpp"
#include "app/run_outputs.hpp"
#include "app/save_notice.hpp"
#include "app/script_options.hpp"
#include "level/scene_entry.hpp"
#include "app/sdl_window.hpp"
#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/audio_device.hpp"
#include "platform/sound/openal_device.hpp"
#include "platform/sound/sound_settings.hpp"

namespace fs = std::filesystem;

namespace {
// A frame longer than this (a stall, a breakpoint) advances the game by this much only.
constexpr double kMaxFrameSeconds = 0.25;

int Fail(const std::string& line, int status = 1) {
  std::fprintf(stderr, "zantelo: %s\n", OneLine(line).c_str());
  return status;
}

void SetUpSound(engine& e, const app_options& o, const fs::path& dataDir) {
  std::string why;
  if (auto a = MakeOpenAlAudio(&why)) e.SetAudio(std::move(a));
  else LogLine(why + "; the game runs silent");
  std::error_code ec;
  sound_settings s = sound_settings::Load(dataDir);
  // Written once with the defaults, so a player can find the file and edit it.
  if (!dataDir.empty() && !fs::exists(dataDir / "settings.json", ec)) s.Save(dataDir);
  e.audioDevice().SetVolumes(s.musicVolume, s.effectsVolume);
  e.audioDevice().SetMuted(o.mute);
}
}  // namespace

int RunDesktop(const app_options& given, const char* argv0) {
  std::string error;
  // A script plays along with the mouse, by frame number as --record writes it (frames here last
  // as long as the display takes, so timings follow the frames, not the clock). A bad one is
  // refused before any window opens; its first line sets the window's size.
  app_options o = given;
  run_script script;
  input_run facts;
  if (!script.Load(o, error) || (!o.recordFile.empty() && !script.PrepareRecord(o, false, facts, error)))
    return Fail(error, 2);
  RegisterGame();
  engine_options eo = MakeEngineOptions(o, argv0);
  std::error_code ec;
  if (!fs::is_directory(eo.assetDir, ec))
    return Fail("the asset folder " + eo.assetDir.string() +
                " is missing (build the 'assets' target or pass --assets DIR)");
  if (!fs::is_directory(eo.contentDir, ec))
    return Fail("the content folder " + eo.contentDir.string() + " is missing (pass --content DIR)");

  sdl_window window;
  if (!window.Open(o.screenWidth, o.screenHeight, o.fullscreen, &error)) return Fail(error);
  eo.screen = window.DrawableSize();
  if (const auto& s = script.script().screen(); s && (s->width != eo.screen.width || s->height != eo.screen.height))
    LogLine("the window draws " + std::to_string(eo.screen.width) + "x" + std::to_string(eo.screen.height) +
            " pixels, not the " + std::to_string(s->width) + "x" + std::to_string(s->height) + " of " + o.inputFile +
            ": its touches land as on that screen, but the game may not play the same");

  engine e(eo);
  if (e.preferences().lockedOut())
    return Fail("another copy of the game is already running on " + eo.dataDir.string() +
                " (one game per data folder)");
  bool vsync = false;
  auto r = MakeWindowRenderer(e, window.handle(), true, &vsync, &error);
  if (!r) return Fail(error);
  e.SetRenderer(std::move(r));
  // The device must be in place before the first scene: voices join the device they find.
  SetUpSound(e, o, eo.dataDir);

  input_recorder recorder;
  if (!o.recordFile.empty()) {
    if (!recorder.Open(o.recordFile, {eo.screen.width, eo.screen.height}, facts, &error)) return Fail(error, 2);
    e.input().SetRecorder(&recorder);
  }
  if (!EnterScene(e, o.scene)) return Fail("cannot load the scene '" + o.scene + "'");

  autoplay_run play(o);
  event_pump pump;
  const double frequency = double(SDL_GetPerformanceFrequency());
  const double minFrame = vsync ? 0.0 : 1.0 / window.RefreshRate();
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 deadline = last;  // without vsync: when the next frame may start
  int64_t stepped = 0;
  bool wasPaused = false;
  int64_t scriptFrame = -1;
  run_outputs outputs(o);
  save_notice notice;
  while (!e.quitRequested() && (o.frames < 0 || stepped < o.frames)) {
    // Input that comes while the game is paused waits for its next frame, as the record has it.
    if (!wasPaused) e.input().BeginFrame();
    if (recorder.recording()) {
      recorder.BeginFrame(e.time().frame + 1);
      const screen_info px = window.DrawableSize();
      recorder.SetScreen({px.width, px.height});
    }
    window_requests req = pump.Pump(window, e.input());
    if (req.quit) break;
    // Once per frame, however long a pause holds it.
    if (scriptFrame != e.time().frame + 1) script.script().Apply(scriptFrame = e.time().frame + 1, e.input());
    if (req.toggleFullscreen) window.ToggleFullscreen();
    if (req.toggleMute) e.audioDevice().SetMuted(!e.audioDevice().muted());
    e.screen() = window.DrawableSize();

    e.SetPaused(pump.wantsPause());
    wasPaused = e.paused();
    if (e.paused()) {
      if (req.redraw) e.renderer().Draw(e.scene());
      SDL_WaitEventTimeout(nullptr, 100);
      last = deadline = SDL_GetPerformanceCounter();  // the pause does not count as frame time
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::clamp(double(now - last) / frequency, 0.0, kMaxFrameSeconds);
    last = now;
    // A replay takes the recorded steps (or the recorded fixed step of a headless run), so its
    // game runs as the recorded one did.
    if (const auto& fps = script.script().run().fps) dt = 1.0 / *fps;
    dt = script.script().StepAt(e.time().frame + 1).value_or(dt);
    if (recorder.recording()) recorder.Step(dt);
    play.BeforeStep(e);  // not while paused: the player waits with the game
    e.Step(dt);
    ++stepped;

    outputs.AfterFrame(e);
    notice.AfterFrame(e);
    if (play.done()) break;
    // Without vsync the loop paces itself to the display's rate.
    if (minFrame > 0) {
      deadline += static_cast<Uint64>(minFrame * frequency);
      Uint64 t = SDL_GetPerformanceCounter();
      if (deadline > t) SDL_Delay(static_cast<Uint32>(double(deadline - t) * 1000 / frequency));
      else deadline = t;  // behind: carry on rather than rush to catch up
    }
  }
  recorder.End(e.time().frame);
  e.input().SetRecorder(nullptr);
  const int status = outputs.Finish(e);
  e.Shutdown();
  return status;
}
