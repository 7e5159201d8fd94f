#pragma once
// A small procedural composer: chords, bass, drums, melody and an arpeggio per level, rendered
// so that the loop body repeats exactly: the jump from the loop end back to the loop start
// lands on the same sample it left.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.hpp"

namespace bake {

constexpr int kMusicRate = 22050;

enum class mode { major, minor, dorian, mixolydian, harmonicMinor };
enum class groove { straight, fourFloor, halfTime, gallop, shuffle };
// The instrument palette of a family of levels: the factory's hard squares and clanking hats
// are not the harbour's soft triangles and organ.
enum class band { title, tutorial, industry, rail, harbour, road, warehouse, bonus };

struct track_plan {
  double loopEnd = 0, loopBack = 0;  // seconds: the game jumps from loopEnd back to loopBack
  int bars = 32;                     // bars in the loop body (sets the tempo), whole 8-bar sections
  int root = 57;                     // MIDI note of the key's root
  mode scale = mode::minor;
  groove beat = groove::straight;
  band palette = band::title;
  int lead = -1;  // lead voice other than the palette's: 0 pulse, 1 square, 2 triangle, 3 saw
  bool arp = true, pad = true;
  double energy = 0.7;  // busier drums and melody towards 1
  uint64_t seed = 1;
  bool bossLayer = false;  // the warehouse's second layer: heavier, same harmony
  double tail = 3.0;       // seconds rendered past the loop end
  // The track's own colour over its palette's (loudness.hpp Colour): dB of tilt, a bell.
  double tilt = 0, bellHz = 0, bellDb = 0;
};

// Every track the baker writes, by resource path (the tests check their loops).
const std::vector<std::pair<std::string, track_plan>>& Soundtrack();

// Bar length and tempo that follow from a plan.
double BarSeconds(const track_plan& s);
audio ComposeTrack(const track_plan& s);
// The fundamentals (Hz) of every melody and arpeggio note of the loop body.
std::vector<double> TuneFundamentals(const track_plan& s);

}  // namespace bake
