// Resident memory of the game in a real window (software GL under Xvfb on CI machines): at the
// title once it has settled, and after two minutes of play in each level named (every level by
// default), entered through the level splash as a player enters it. Play is a touch now and then,
// slashes and jumps, the hero kept alive, at a fixed 60 frames a second of game time. Sizes in MB
// of 10^6 bytes. bench/memory.sh runs one process per level.
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/memory_bench [--seconds S] [level ...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/window_game.hpp"
#include "hero/player.hpp"
#include "level/game_control.hpp"

namespace {
using bench_window::game;

void Run(game& g, int frames, bool play) {
  for (int f = 0; f < frames; ++f) {
    if (play) {
      input& in = g.e->input();
      const int beat = f % 240;
      in.BeginFrame();
      if (beat == 0 || beat == 30 || beat == 90 || beat == 150 || beat == 210) in.Press({820, 300});
      if (beat == 1 || beat == 31 || beat == 91 || beat == 151 || beat == 211) in.Release({820, 300});
      if (beat == 120) in.Press({640, 300});
      if (beat == 121) in.Move({700, 380});
      if (beat == 122) in.Release({760, 460});
      if (scene_object* h = FindWithTag("Player"))
        if (player* p = h->GetComponent<player>()) p->health = p->healthMax;
      g.e->Step(1.0 / 60);
    } else {
      g.Step();
    }
  }
}

// What the drawing device holds of the game's pictures, four bytes a pixel.
double PicturesMB(game& g) { return double(g.e->renderer().TextureBytes()) / 1e6; }

bool WaitFor(game& g, const std::string& scene) {
  for (int i = 0; i < 60 * 30 && g.e->sceneName() != scene; ++i) g.Step();
  return g.e->sceneName() == scene;
}
}  // namespace

int main(int argc, char** argv) {
  int seconds = 120;
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else levels.push_back(a);
  }
  game g;
  if (!g.Open(1280, 720)) return 1;
  if (!EnterScene(*g.e, "splash") || !WaitFor(g, "title-screen")) return 1;
  Run(g, 300, false);
  std::printf("%-16s %6.1f MB (pictures %5.1f MB)\n", "title-screen", bench_window::ResidentMB(), PicturesMB(g));
  if (levels.empty()) levels = bench_window::LevelScenes();
  for (const std::string& level : levels) {
    if (g.e->sceneName() != "title-screen") {
      SendGameSignal("quitLevel");
      if (!WaitFor(g, "title-screen")) return 1;
    }
    if (!game::ChooseLevel(level)) {
      std::printf("%-16s is not a level\n", level.c_str());
      continue;
    }
    SendGameSignal("loadSplash");
    if (!WaitFor(g, "level-splash")) return 1;
    Run(g, 30, false);
    if (g.e->sceneName() == "level-splash") SendGameSignal("loadLevel");
    if (!WaitFor(g, level)) return 1;
    Run(g, 60 * seconds, true);
    std::printf("%-16s %6.1f MB (pictures %5.1f MB) after %d s of play\n", level.c_str(), bench_window::ResidentMB(),
                PicturesMB(g), seconds);
    std::fflush(stdout);
  }
  g.e->scene().Clear();
  return 0;
}
