// The crate yard: plays a fixture scene of tests/crates/fixtures headless, the way the game would
// run a level of a given kind, so crates and machinery can be looked at without the level and
// hero. Takes the game's own headless options (so the film-strip tool can drive it) plus:
//   --level NAME   the story level to pretend ("Factory", "Loading Dock", "Bonus Level", ...)
//   --play F       from frame F on, play has begun (what the hero sets when it starts the level)
//   --hit F KIND   at frame F, a hit signal KIND ("slash", "destroy", ...) under every crate (in a
//                  real level, every crate that is not hanging from a claw or on the forks; KIND
//                  "fire" sets the wooden ones burning instead)
//   --real         --scene names a real level scene, entered as the game enters it (play begins
//                  through the hero's intro: give a tap with --input)
//   --no-thugs     no crate lets a thug out (so a hero left standing lives on)
//   --loot NAME    every loot draw is NAME ("orphan", "coin", ...)
// --scene names the fixture. Examples:
//   crate_yard --headless --scene claw-yard --level Factory --play 60 --frames 600 --screenshot a.png
//   crate_yard --headless --real --no-thugs --scene factory --input tap.txt --frames 7200 --screenshot b.png
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "app/run_outputs.hpp"
#include "crates/crate.hpp"
#include "level/game_control.hpp"
#include "level/scene_entry.hpp"
#include "platform/io/input_script.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "platform/content/scene_file.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/signals.hpp"

namespace {
// A real level as the game plays it, with the yard's own changes layered on.
int PlayRealLevel(engine& e, const app_options& o, bool thugs, const std::string& loot, int64_t hitAt,
                  const std::string& hitKind) {
  input_script script;
  std::string error;
  if (!o.inputFile.empty() && !script.Load(o.inputFile, &error)) {
    std::fprintf(stderr, "crate_yard: %s\n", error.c_str());
    return 2;
  }
  if (!EnterScene(e, o.scene)) {
    std::fprintf(stderr, "crate_yard: cannot load the scene '%s'\n", o.scene.c_str());
    return 1;
  }
  run_outputs outputs(o);
  const int64_t frames = o.frames >= 0 ? o.frames : 600;
  for (int64_t f = 1; f <= frames; ++f) {
    e.input().BeginFrame();
    script.Apply(f, e.input());
    if (f == hitAt)
      for (scene_object* c : AllTagged("crate")) {
        const scene_object* holder = c->parent();
        if (holder && (holder->HasTag("claw") || holder->name() == "lift-front")) continue;
        crate* k = c->FindBehaviour<crate>();
        if (hitKind != "fire") SendHit(*c, hitKind);
        else if (k && k->crateType == "wood") k->StartResumable("Burning", k->Burning());  // as a fireball's touch does
      }
    e.Step(1.0 / o.fps);
    if (f == 1 && !thugs) {
      game_control::enemyChance = 0;
      for (scene_object* c : AllTagged("crate"))
        if (crate* k = c->FindBehaviour<crate>()) k->StopResumable("SpawnEnemy");
    }
    if (f == 1 && !loot.empty()) {
      game_control::lootNames = {loot};
      game_control::lootChances = {100};
    }
    outputs.AfterFrame(e);
  }
  const int status = outputs.Finish(e);
  e.Shutdown();
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  std::string level = "Factory";
  int64_t playFrom = -1, hitAt = -1;
  std::string hitKind, loot;
  bool real = false, thugs = true;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--level") && i + 1 < argc) {
      level = argv[++i];
    } else if (!std::strcmp(argv[i], "--play") && i + 1 < argc) {
      // The lane controllers set themselves up in frame 1, stopping everything.
      playFrom = std::max<int64_t>(2, std::stoll(argv[++i]));
    } else if (!std::strcmp(argv[i], "--hit") && i + 2 < argc) {
      hitAt = std::stoll(argv[++i]);
      hitKind = argv[++i];
    } else if (!std::strcmp(argv[i], "--real")) {
      real = true;
    } else if (!std::strcmp(argv[i], "--no-thugs")) {
      thugs = false;
    } else if (!std::strcmp(argv[i], "--loot") && i + 1 < argc) {
      loot = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  std::string error;
  auto parsed = ParseOptions(static_cast<int>(rest.size()), rest.data(), error);
  if (!parsed) {
    std::fprintf(stderr, "crate_yard: %s\n", error.c_str());
    return 2;
  }
  app_options o = *parsed;
  if (!o.seedGiven) o.seed = 1, o.seedGiven = true;

  RegisterGame();
  engine e(MakeEngineOptions(o, argv[0]));
  if (!o.screenshot.empty()) e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/false));
  if (real) return PlayRealLevel(e, o, thugs, loot, hitAt, hitKind);

  // The story series at the level asked for: the persistent object reads it at its start.
  BuildLevelCatalogue();
  int progress = -1;
  for (size_t i = 0; i < game_fix::levelNames[1].size(); ++i)
    if (game_fix::levelNames[1][i] == level) progress = static_cast<int>(i);
  if (progress < 0) {
    std::fprintf(stderr, "crate_yard: no story level '%s'\n", level.c_str());
    return 2;
  }
  e.preferences().SetString("saveCreated", "true");
  e.preferences().SetInt(ProgressKey("Story Mode"), progress);
  game_fix::currentSeries = 1;
  game_control::isBonus = level == "Bonus Level";
  if (game_control::isBonus) game_control::lootChances = {0, 0, 0, 0, 100};

  // The persistent object, as the first scene would have made it.
  scene_object& music = CreateObject("music");
  music.AddBehaviour<voice>();
  CreateObject("music-child", &music).AddBehaviour<voice>().volume = 0;
  music.AddBehaviour<game_fix>();
  e.scene().FlushStarts();

  const std::string fixture = std::string(ZANTELO_YARD_FIXTURES) + "/" + o.scene + ".json";
  if (!LoadSceneFile(e.scene(), e.resources(), fixture)) {
    std::fprintf(stderr, "crate_yard: cannot load %s\n", fixture.c_str());
    return 1;
  }
  run_outputs outputs(o);
  const int64_t frames = o.frames >= 0 ? o.frames : 600;
  for (int64_t f = 1; f <= frames; ++f) {
    e.input().BeginFrame();
    if (f == playFrom) {
      game_control::gameStarted = true;
      claw_control::droppingCrates = forklift_control::droppingCrates = true;
      claw_control::clawSpeed = forklift_control::forkliftSpeed = 9;
    }
    if (f == hitAt)
      for (scene_object* c : AllTagged("crate")) SendHit(*c, hitKind);
    e.Step(1.0 / o.fps);
    outputs.AfterFrame(e);
  }
  const int status = outputs.Finish(e);
  e.Shutdown();
  return status;
}
