// The soundtrack: the title music and one track per level scene, with the loop points the
// game jumps between, plus the warehouse's boss layer that plays in step with its track.
#include <iterator>

#include "catalogue.hpp"
#include "music.hpp"

namespace bake {

namespace {

struct entry {
  const char* path;
  track_plan plan;
};

track_plan T(double end, double back, int bars, int root, mode m, groove g, band palette, bool arp, double energy,
             uint64_t seed) {
  track_plan s;
  s.palette = palette;
  s.loopEnd = end;
  s.loopBack = back;
  s.bars = bars;
  s.root = root;
  s.scale = m;
  s.beat = g;
  s.arp = arp;
  s.energy = energy;
  s.seed = seed;
  return s;
}

}  // namespace

const std::vector<std::pair<std::string, track_plan>>& Soundtrack() {
  static const std::vector<std::pair<std::string, track_plan>> all = [] {
    std::vector<std::pair<std::string, track_plan>> t = {
        // Loop points are the game's own (title music and the level catalogue).
        {"soundtrack/main-track", T(134.99, 0.16, 72, 57, mode::minor, groove::straight, band::title, true, 0.7, 101)},
        {"soundtrack/tutorial-level",
         T(100.229, 50.142, 24, 60, mode::major, groove::straight, band::tutorial, true, 0.45, 102)},
        {"soundtrack/factory",
         T(71.4095, 28.2845, 24, 62, mode::minor, groove::fourFloor, band::industry, true, 0.8, 103)},
        {"soundtrack/loading-dock",
         T(136.05, 8.055, 48, 64, mode::dorian, groove::straight, band::industry, true, 0.7, 104)},
        {"soundtrack/road-train",
         T(136.05, 8.055, 56, 55, mode::mixolydian, groove::gallop, band::road, false, 0.85, 105)},
        {"soundtrack/freight-yard", T(112.05, 0.05, 40, 59, mode::minor, groove::shuffle, band::rail, true, 0.65, 106)},
        {"soundtrack/freight-train",
         T(60.055, 0.045, 40, 64, mode::minor, groove::gallop, band::rail, true, 0.95, 107)},
        {"soundtrack/whaves", T(112.05, 0.05, 72, 65, mode::major, groove::shuffle, band::harbour, true, 0.55, 108)},
        {"soundtrack/cargo-ship",
         T(136.05, 8.055, 64, 62, mode::major, groove::halfTime, band::harbour, true, 0.6, 109)},
        {"soundtrack/shipyard", T(112.05, 0.05, 80, 55, mode::dorian, groove::straight, band::harbour, true, 0.7, 110)},
        {"soundtrack/semi-trucks",
         T(136.05, 8.055, 88, 60, mode::minor, groove::fourFloor, band::road, true, 0.85, 111)},
        {"soundtrack/warehouse",
         T(78.055, 0.055, 32, 54, mode::harmonicMinor, groove::straight, band::warehouse, true, 0.7, 112)},
        {"soundtrack/bonus-level",
         T(65.055, 1.055, 40, 67, mode::major, groove::fourFloor, band::bonus, true, 0.9, 113)},
    };
    // Each track its own colour, in the order above: tilt (dB), bell (Hz, dB).
    const double colours[][3] = {{-2, 2000, 4}, {-1, 1000, 8}, {3, 2000, -4}, {-1, 1000, 8}, {1, 2000, -8},
                                 {-2, 350, 4},  {4, 1400, -8}, {3, 500, -8},  {3, 1000, 8},  {-2, 2800, -8},
                                 {4, 350, -8},  {-2, 500, 8},  {4, 500, 4}};
    for (size_t i = 0; i < t.size() && i < std::size(colours); ++i) {
      t[i].second.tilt = colours[i][0];
      t[i].second.bellHz = colours[i][1];
      t[i].second.bellDb = colours[i][2];
    }
    // The boss layer: same tempo, key, chords and length as the warehouse track, heavier.
    track_plan boss = t[11].second;
    boss.bossLayer = true;
    boss.lead = 3;
    boss.tilt = 2, boss.bellHz = 500, boss.bellDb = 8;
    t.push_back({"soundtrack/warehouse-boss", boss});
    return t;
  }();
  return all;
}

void AddMusic(catalogue& cat) {
  cat.Family("music");
  for (auto& [path, plan] : Soundtrack()) {
    const track_plan* s = &plan;
    cat.Sound(path, [s] { return ComposeTrack(*s); });
  }
}

}  // namespace bake
