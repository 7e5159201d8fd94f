// Frame times at scene changes, in a real window (software GL under Xvfb on CI machines): the
// splash, then for every level title → level splash → level → success screen → title, each change
// asked for by the signal the game's own buttons and level end send. Prints the worst frame of
// each change (from the request to the tenth frame of the new scene) and how many frames of the
// whole tour took over 33 and over 50 ms.
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/scene_change_bench [level ...]
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/window_game.hpp"
#include "hero/player.hpp"

namespace {
using bench_window::game;

struct change {
  std::string from, to;
  double worst = 0;
  int frames = 0;
};

class tour {
 public:
  explicit tour(game& g) : g_(g) {}

  // Steps until `done` holds or `limit` frames pass; false on the limit.
  bool Until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Sends `signal` and steps until the scene `to` has run ten frames; the change's worst frame is
  // kept.
  // A change the scene makes by itself (the splash's) is counted from a second before it.
  bool Change(const std::string& signal, const std::string& to) {
    change c{g_.e->sceneName(), to};
    size_t from = all_.size();
    // Asked again every two seconds: a request that comes while the last change is still
    // finishing is dropped, as the game drops a second tap on a button.
    bool arrived = false;
    for (int attempt = 0; attempt < 15 && !arrived; ++attempt) {
      if (!signal.empty()) SendGameSignal(signal);
      arrived = Until([&] { return g_.e->sceneName() == to; }, 120);
    }
    if (signal.empty()) from = std::max(from, all_.size() > 60 ? all_.size() - 60 : 0);
    Frames(10);
    for (size_t i = from; i < all_.size(); ++i) c.worst = std::max(c.worst, all_[i]);
    c.frames = static_cast<int>(all_.size() - from);
    changes_.push_back(c);
    if (!arrived) std::printf("  %s -> %s: never arrived\n", c.from.c_str(), to.c_str());
    return arrived;
  }
  const std::vector<change>& changes() const { return changes_; }
  const std::vector<double>& all() const { return all_; }

 private:
  void Frame() {
    if (scene_object* h = FirstTagged("Player"))
      if (player* p = h->FindBehaviour<player>()) p->health = p->healthMax;
    all_.push_back(g_.Step());
  }
  game& g_;
  std::vector<change> changes_;
  std::vector<double> all_;
};
}  // namespace

int main(int argc, char** argv) {
  game g;
  if (!g.Open(1280, 720)) return 1;
  if (!EnterScene(*g.e, "splash")) return 1;
  tour t(g);
  if (!t.Change("", "title-screen")) return 1;
  std::vector<std::string> levels(argv + 1, argv + argc);
  if (levels.empty()) levels = bench_window::LevelScenes();
  for (const std::string& level : levels) {
    if (!game::ChooseLevel(level)) {
      std::printf("  %s is not a level\n", level.c_str());
      continue;
    }
    t.Frames(30);
    if (!t.Change("loadSplash", "level-splash")) break;
    t.Frames(30);
    if (!t.Change(g.e->sceneName() == "level-splash" ? "loadLevel" : "", level)) break;
    t.Frames(90);
    if (!t.Change("successScene", "success-scene")) break;
    t.Frames(30);
    if (!t.Change("quitLevel", "title-screen")) break;
  }
  double worst = 0;
  for (const change& c : t.changes()) {
    std::printf("%-14s -> %-14s worst %6.1f ms over %d frames\n", c.from.c_str(), c.to.c_str(), c.worst, c.frames);
    worst = std::max(worst, c.worst);
  }
  std::vector<double> all = t.all();
  const long over33 = std::count_if(all.begin(), all.end(), [](double ms) { return ms > 33; });
  const long over50 = std::count_if(all.begin(), all.end(), [](double ms) { return ms > 50; });
  std::sort(all.begin(), all.end());
  std::printf("changes %zu, frames %zu, median %.1f ms, worst %.1f ms, over 33 ms: %ld, over 50 ms: %ld\n",
              t.changes().size(), all.size(), all.empty() ? 0.0 : all[all.size() / 2], worst, over33, over50);
  g.e->scene().Clear();
  return 0;
}
