// Resident memory of the game in a real window (software GL under Xvfb on CI machines): at the
// title once it has settled, and after two minutes of play in each level named (every level by
// default), entered through the level splash as a player enters it. The autoplay plays, the hero
// kept alive, at a fixed 60 frames a second of game time. Sizes in MB
// of 10^6 bytes. bench/memory.sh runs one process per level.
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/memory_bench [--seconds S] [--detail] [level ...]
// --detail adds where the memory is: anonymous and mapped, malloc's heap, pictures by page group.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "autoplay/autoplayer.hpp"
#include "bench/support/window_game.hpp"
#include "platform/view/scene_view.hpp"
#include "hero/player.hpp"
#include "level/game_control.hpp"

namespace {
using bench_window::game;

void Run(game& g, int frames) {
  for (int f = 0; f < frames; ++f) g.Step();
}

// The autoplay plays the level, as the playtests play it, at a fixed 60 frames a second of game
// time, with the hero kept alive; returns the frames played: `frames`, or fewer where the level
// ended first (won, or left by the autoplay).
int Play(game& g, int frames, uint64_t seed, double& highestMB) {
  autoplayer player(seed);
  const std::string level = g.e->sceneName();
  int f = 0;
  highestMB = 0;
  for (; f < frames && g.e->sceneName() == level; ++f) {
    if (f % 30 == 0) highestMB = std::max(highestMB, bench_window::ResidentMB());
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_QUIT) std::exit(130);
    g.e->input().BeginFrame();
    player.Frame(scene_view(*g.e), g.e->input());
    if (scene_object* h = FirstTagged("Player"))
      if (::player* p = h->FindBehaviour<::player>()) p->health = p->healthMax;
    g.e->Step(1.0 / 60);
  }
  return f;
}

// What the drawing device holds of the game's pictures, four bytes a pixel.
double PicturesMB(game& g) { return double(g.e->renderer().TextureBytes()) / 1e6; }

// One line of /proc/self/status in MB.
double StatusMB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == field + ":") {
      long kib = 0;
      in >> kib;
      return kib * 1024.0 / 1e6;
    }
    std::getline(in, key);
  }
  return 0;
}

// Where the resident memory is: the heap malloc hands out, the rest of the anonymous memory (the
// software GL's textures and buffers are in the heap figure when it takes them from malloc), the
// mapped libraries, and the pictures on the device by atlas page or folder.
void Detail(game& g) {
  std::printf("    anon %.1f MB, files %.1f MB", StatusMB("RssAnon"), StatusMB("RssFile"));
#if defined(__GLIBC__)
  const struct mallinfo2 mi = mallinfo2();
  std::printf(", heap in use %.1f MB (of it mapped blocks %.1f MB), heap free %.1f MB", (mi.uordblks + mi.hblkhd) / 1e6,
              mi.hblkhd / 1e6, mi.fordblks / 1e6);
#endif
  std::printf("\n");
  // The largest mappings by what is resident of them.
  std::map<std::string, double> byMapping;
  {
    std::ifstream smaps("/proc/self/smaps");
    std::string line, name;
    while (std::getline(smaps, line)) {
      if (line.empty()) continue;
      if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
        const size_t at = line.find('/') != std::string::npos ? line.find('/') : line.find('[');
        name = at == std::string::npos ? "[anonymous]" : line.substr(at);
      } else if (line.starts_with("Rss:")) {
        byMapping[name] += std::atof(line.c_str() + 4) * 1024 / 1e6;
      }
    }
  }
  std::vector<std::pair<double, std::string>> mappings;
  for (const auto& [n, mb] : byMapping) mappings.emplace_back(mb, n);
  std::sort(mappings.rbegin(), mappings.rend());
  for (size_t i = 0; i < mappings.size() && i < 12; ++i)
    std::printf("      %-60s %5.1f MB\n", mappings[i].second.c_str(), mappings[i].first);
  std::map<std::string, std::pair<double, int>> byGroup;
  for (const auto& [file, bytes] : g.e->renderer().TexturesHeld()) {
    std::string f = file.substr(g.e->resources().assetDir().string().size() + 1);
    // Pages by their group; pictures of their own by their first two folders.
    std::string key =
        f.starts_with("atlas/") ? f.substr(0, f.find_last_of('-')) : f.substr(0, f.find('/', f.find('/') + 1));
    byGroup[key].first += bytes / 1e6;
    byGroup[key].second++;
  }
  for (const auto& [key, v] : byGroup) std::printf("      %-40s %5.1f MB in %d\n", key.c_str(), v.first, v.second);
}

bool WaitFor(game& g, const std::string& scene) {
  for (int i = 0; i < 60 * 30 && g.e->sceneName() != scene; ++i) g.Step();
  return g.e->sceneName() == scene;
}
}  // namespace

int main(int argc, char** argv) {
  int seconds = 120;
  bool detail = false;
  std::vector<std::string> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else if (a == "--detail") detail = true;
    else levels.push_back(a);
  }
  game g;
  if (!g.Open(1280, 720)) return 1;
  if (!EnterScene(*g.e, "splash") || !WaitFor(g, "title-screen")) return 1;
  Run(g, 300);
  std::printf("%-16s %6.1f MB (pictures %5.1f MB)\n", "title-screen", bench_window::ResidentMB(), PicturesMB(g));
  if (detail) Detail(g);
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
    Run(g, 30);
    if (g.e->sceneName() == "level-splash") SendGameSignal("loadLevel");
    if (!WaitFor(g, level)) return 1;
    // Measured where play stopped: in the level, or in the scene it ended in.
    double highest = 0;
    const int played = Play(g, 60 * seconds, 1, highest);
    const bool ended = played < 60 * seconds;
    // A level the autoplay won early is measured by its highest sample in play (every half second).
    std::printf("%-16s %6.1f MB (pictures %5.1f MB) after %d s of play%s\n", level.c_str(),
                ended ? highest : std::max(highest, bench_window::ResidentMB()), PicturesMB(g), played / 60,
                ended ? (", highest in play; then " + g.e->sceneName()).c_str() : "");
    if (detail) Detail(g);
    std::fflush(stdout);
  }
  g.e->scene().Clear();
  return 0;
}
