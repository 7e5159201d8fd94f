/*
 * Runs the persistent object's work for one frame in a fixed order, from music and photo mode
 * through game speed and clock to saving, signals and rewards. The free functions at the top
 * compute loop points, frame times and file names from their arguments, and the methods apply them
 * to the class-wide fields. gameSpeed is eased, zeroed in photo mode, and handed to the engine as
 * its time scale.
 */
#include "state/frame_step.hpp"

#include <string>

#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/save_record.hpp"

namespace fs = std::filesystem;

double LoopedPosition(double position, float loopEnd, float loopBack) {
  // Keeps the overshoot instead of jumping to the exact loop point: with a loop from 134.99 back
  // to 0.16, position 135.20 becomes 0.37.
  if (loopEnd > loopBack && position > loopEnd) return position + (loopBack - loopEnd);
  return position;
}

float ClampedFrameTime(double engineDelta, float minFrameSkip) {
  // A frame of 0.1 s is 10 frames a second; with a minimum of 15 it counts as 1/15 s. A delta of
  // zero skips the division and stays zero.
  if (engineDelta > 0 && minFrameSkip > 1.0 / engineDelta) return 1.0f / minFrameSkip;
  return static_cast<float>(engineDelta);
}

fs::path NextScreenshotFile(const fs::path& dataFolder) {
  const fs::path folder = dataFolder / "screenshots";
  std::error_code ec;
  for (int n = 1;; ++n) {
    fs::path file = folder / ("screenshot" + std::to_string(n) + ".png");
    if (!fs::exists(file, ec)) return file;
  }
}

namespace {
// Compares only the part after the last slash, and it must match exactly.
bool IsMainTrack(const voice& v) {
  if (!v.clip) return false;
  const std::string& path = v.clip->path;
  const size_t slash = path.find_last_of('/');
  return path.substr(slash == std::string::npos ? 0 : slash + 1) == "main-track";
}

void TakeScreenshot() {
  // Always inside the data folder: the name is ours, never one from outside.
  const fs::path data = Preferences().folder();
  if (data.empty()) return;
  std::error_code ec;
  fs::create_directories(data / "screenshots", ec);
  if (ec) {
    LogLine("cannot create " + (data / "screenshots").string() + ": " + ec.message());
    return;
  }
  const fs::path file = NextScreenshotFile(data);
  SaveScreenshot(file, 2);  // written whole or not at all; a failure says why in one line
}

void ShowScreenCanvas(bool on) {
  if (scene_object* canvasObject = Find("CanvasScreenspace"))
    if (ui_canvas* c = canvasObject->FindBehaviour<ui_canvas>()) c->SetEnabled(on);
}
}  // namespace

void game_fix::FrameStep() { RunFixedStep(); }

void game_fix::RunFixedStep() {
  LoopMusic();
  RunPhotoMode();
  // Closes a fifth of the gap per call, whatever the frame's length: from 0 towards 1 it goes 0.2,
  // 0.36, 0.488.
  gameSpeed += (targetGameSpeed - gameSpeed) * 0.2f;
  if (cameraMode) {
    // Overrides the easing on each call, so the game stands still and picks up speed gradually
    // once photo mode ends.
    gameSpeed = 0;
    if (Input().KeyDown("space")) TakeScreenshot();
  }
  Time().scale = gameSpeed;
  SetFrameTime();
  UpdateLevels();
  UpdateTime();
  RefreshWaits();
  SavePrefs();
  ServeSignal();
  PayPendingRewards();
  ExchangeCash();
  ListActivePowerups();
}

void game_fix::LoopMusic() {
  if (!music) return;
  if (IsMainTrack(*music)) {
    const double now = music->time();
    const double looped = LoopedPosition(now, mainTrackLoop.x, mainTrackLoop.y);
    if (looped != now) music->SetTime(looped);
    return;
  }
  const double now = music->time();
  const double looped = LoopedPosition(now, levelTrackLoop.x, levelTrackLoop.y);
  if (looped == now) return;
  music->SetTime(looped);
  // The second voice jumps along with the first, which keeps the two layers in step.
  if (music_child) music_child->SetTime(music->time());
}

void game_fix::RunPhotoMode() {
  if (!Input().KeyDown("c")) return;
  cameraMode = !cameraMode;
  // Turning it on also sets game_control.cameraTargetZoom to 12 once the level controller exists.
  ShowScreenCanvas(!cameraMode);
}

void game_fix::SetFrameTime() { myDeltaTime = ClampedFrameTime(Time().delta, minFrameSkip); }

void game_fix::ListActivePowerups() {
  // Rebuilt from the saved slots each time, so an emptied slot drops out. Two filled slots give,
  // for example, "<loot_magnet><damage_increase>".
  activePowerups.clear();
  for (int slot = 0; slot < 4; ++slot) {
    const std::string name = Preferences().GetString(PowerupSlotKey(slot));
    if (!name.empty()) activePowerups += "<" + name + ">";
  }
}
