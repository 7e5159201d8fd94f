/*
 * Fits a run's options to an input script and gathers the facts a recording needs for its replay.
 * Load goes first and copies the script's settings into the options, refusing a user's choice that
 * disagrees. PrepareRecord then works from those options, so a replay can itself be recorded. Both
 * must finish before MakeEngineOptions reads the result. The run_script object owns any temporary
 * data folder, so it has to outlive the engine that uses it.
 */
#include "app/script_options.hpp"

#include <stdlib.h>

#include <chrono>
#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"

namespace fs = std::filesystem;

namespace {
std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The moment now as --clock takes it, in the device's local time with its offset.
std::string NowForClock() {
  wall_clock device;
  const int offset = device.UtcOffsetSeconds();
  // The offset is added before the split into date fields, so they show local time.
  const date_time t = wall_clock::FromUnixSeconds(device.UnixSeconds() + offset);
  // The sign is printed separately because whole hours can lose it: an offset of -1800 seconds is
  // -30 minutes, whose hour part is 0, and it must read "-00:30".
  const int minutes = offset / 60, absMinutes = minutes < 0 ? -minutes : minutes;
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, minutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
  return text;
}
}  // namespace

run_script::~run_script() {
  std::error_code ec;
  // Holds a path only if Load made the folder, so a folder named by --data-dir is not deleted. The
  // error_code form keeps a failed removal from throwing out of the destructor.
  if (!temporaryData_.empty()) fs::remove_all(temporaryData_, ec);
}

// On false the options may be partly overwritten, so the caller has to give up the run.
bool run_script::Load(app_options& o, std::string& error) {
  if (o.inputFile.empty()) return true;
  if (!script_.Load(o.inputFile, &error)) return false;
  if (!script_.warning().empty()) LogLine(script_.warning());
  const std::string& file = o.inputFile;
  if (const auto& s = script_.screen()) {
    if (o.screenGiven && (s->width != o.screenWidth || s->height != o.screenHeight)) {
      error = file + " was written for a " + Size(s->width, s->height) + " screen, not the " +
              Size(o.screenWidth, o.screenHeight) + " asked for (leave out --screen/--size to take its size)";
      return false;
    }
    o.screenWidth = s->width;
    o.screenHeight = s->height;
  }
  const input_run& run = script_.run();
  auto conflict = [&](const std::string& what, const std::string& recorded, const std::string& asked) {
    error = file + " was recorded with " + what + " " + recorded + ", not the " + asked +
            " asked for (leave the option out to replay it)";
    return false;
  };
  if (run.seed) {
    if (o.seedGiven && o.seed != *run.seed)
      return conflict("--seed", std::to_string(*run.seed), std::to_string(o.seed));
    o.seed = *run.seed;
    // Marking the seed as given makes MakeEngineOptions use it and stops PrepareRecord from
    // drawing a new one.
    o.seedGiven = true;
  }
  if (!run.scene.empty()) {
    // ParseOptions checked the scene on the command line; this one comes from the script and needs
    // the same test.
    if (run.scene.find('/') != std::string::npos || run.scene.find("..") != std::string::npos)
      return error = file + ": its scene is a path, not a scene name", false;
    if (o.sceneGiven && o.scene != run.scene) return conflict("--scene", run.scene, o.scene);
    o.scene = run.scene;
  }
  if (!run.clock.empty()) {
    if (wall_clock probe; !probe.ParseOverride(run.clock))
      return error = file + ": cannot read its clock " + run.clock, false;
    if (!o.clock.empty() && o.clock != run.clock) return conflict("--clock", run.clock, o.clock);
    o.clock = run.clock;
  }
  if (run.fps) {
    if (o.fpsGiven && o.fps != *run.fps) return conflict("--fps", std::to_string(*run.fps), std::to_string(o.fps));
    o.fps = *run.fps;
  }
  // An explicit --frames wins over the script's last frame, even if it is smaller.
  if (const auto end = script_.EndFrame(); end && o.frames < 0) o.frames = *end;
  if (run.save.empty()) return true;

  // A replay starts from the recorded save, never from (or over) a player's own.
  if (o.dataDir.empty()) {
    // mkdtemp replaces the six X characters in place, so afterwards the string holds the real
    // folder name.
    std::string pattern = (fs::temp_directory_path() / "zantelo-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      return error = "cannot make a data folder for the replay in " + fs::temp_directory_path().string(), false;
    temporaryData_ = pattern;
    o.dataDir = pattern;
  } else if (std::error_code ec; fs::exists(fs::path(o.dataDir) / "save.json", ec)) {
    error = file + " replays from its own save, and " + o.dataDir +
            " already holds one (give an empty folder, or leave out --data-dir)";
    return false;
  }
  if (run.save == "fresh") return true;
  // The save is looked up beside the script: runs/a.txt naming a.save.json reads runs/a.save.json,
  // so the two files must be moved together.
  const fs::path from = fs::path(file).parent_path() / run.save;
  std::error_code ec;
  // An error here is not tested by itself; if the folder is absent, the copy below fails and
  // reports it.
  fs::create_directories(o.dataDir, ec);
  if (!fs::is_regular_file(from, ec) || !fs::copy_file(from, fs::path(o.dataDir) / "save.json", ec))
    return error = file + ": cannot lay its save " + from.string() + " in " + o.dataDir, false;
  return true;
}

bool run_script::PrepareRecord(app_options& o, bool fixedStep, input_run& facts, std::string& error) {
  if (!o.seedGiven) {
    o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    o.seedGiven = true;
  }
  // The device's clock runs on in real time; a replay's runs on by frame time. Pinned at the start,
  // both runs see the same moments.
  if (o.clock.empty()) o.clock = NowForClock();
  facts.seed = o.seed;
  facts.scene = o.scene;
  facts.clock = o.clock;
  // A window run has no fixed step to state; RunDesktop records the step of each frame instead.
  if (fixedStep) facts.fps = o.fps;
  // The same folder rule as in MakeEngineOptions; if they differed, the recording would carry a
  // save the game did not start from.
  const fs::path data = o.dataDir.empty() ? preferences::DefaultFolder() : fs::path(o.dataDir);
  std::error_code ec;
  if (data.empty() || !fs::exists(data / "save.json", ec)) {
    facts.save = "fresh";
    return true;
  }
  const fs::path record(o.recordFile);
  const fs::path copy = record.parent_path() / (record.stem().string() + ".save.json");
  // Copied before the engine exists, so the copy holds the state before this run's own progress. A
  // copy left by an earlier recording of the same name is replaced.
  if (!fs::copy_file(data / "save.json", copy, fs::copy_options::overwrite_existing, ec))
    return error = "cannot copy the starting save " + (data / "save.json").string() + " to " + copy.string(), false;
  facts.save = copy.filename().string();
  return true;
}
