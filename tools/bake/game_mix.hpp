#pragma once
// The baked sounds as the game plays them: each effect at the volume its one-shot is given, the
// music voices at game_fix.musicVolume and through the boss stage's crossfades. The loudness
// targets of the mix are measured here, on the baked audio, without running the game.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "music.hpp"

namespace bake {

constexpr double kMusicVolume = 0.6;                   // game_fix.musicVolume
constexpr double kBossMixVolume = kMusicVolume * 0.8;  // both voices once the boss music settles

// The loudest volume the game gives an effect's one-shot (the star's trail is quiet, the dying
// heartbeat under the music; voices above 1 are held at 1).
double PlayVolume(const std::string& effect);

struct effect_level {
  std::string name;            // without "sfx/"
  double full = 0, phone = 0;  // short-term loudness of the file, full band and phone band
  double inPlay = 0;           // full band at the play volume
};
std::vector<effect_level> EffectLevels();
// Where the effects sit in play: the median of their short-term peaks at their play volumes.
double EffectsInPlay(const std::vector<effect_level>& levels);

// The part of a track the player hears over and over: from the loop-back to the loop end.
std::vector<float> LoopBody(const audio& track, const track_plan& plan);
// The music's typical (median momentary) loudness in play at a voice volume.
double MusicInPlay(const audio& track, const track_plan& plan, double volume = kMusicVolume);

// A minute of the warehouse's boss stage, at the effects' rate: the level track and the boss
// layer from play position `start`, crossfaded as the boss stage does (the layer comes in over
// 2 s, both settle to kBossMixVolume at half the horde, 25 s in), over the stage's effects: the
// field's crates breaking at its start, a seeded stream of fighting, three bombs at half the
// horde, health, each effect at its play volume.
std::vector<float> BossStageMinute(const audio& level, const audio& boss, const track_plan& plan, double start);

// The loudness of every sound, full band and phone band (the table of docs/art/sound.md).
// `only` limits it to the paths starting so ("sfx/", "soundtrack/").
void PrintLoudnessTable(std::FILE* out, const std::string& only = "");

}  // namespace bake
