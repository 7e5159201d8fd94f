#pragma once
#include <string>
#include <vector>

#include "platform/core/math.hpp"

// The fixed catalogue of series and levels.
struct level_entry {
  std::string name;
  int typeIndex;         // into game_fix::levelTypes
  std::string thugKind;  // "indoor" or "outdoor"
  vec2 trackLoop;        // music loop point: (end, back-to) in seconds
};
struct series_entry {
  std::string name;
  std::vector<level_entry> levels;
};
const std::vector<series_entry>& LevelCatalogue();

// Fills the catalogue fields of game_fix (series names, level names, kinds, thugs, loop points).
void BuildLevelCatalogue();

// "Loading Dock" -> "loading-dock": a level's scene name, and the stem of a progress key.
std::string SceneNameOf(const std::string& name);
// "Story Mode" -> "story-mode_progress".
std::string ProgressKey(const std::string& seriesName);
// Saved progress counts on without end, but the level arithmetic (difficulty, goals, the bonus
// level's time, the level number) needs a range: held to 0 .. kMaxProgress wherever it is read, a
// million levels (about a hundred thousand rounds of the story) no player reaches.
inline constexpr int kMaxProgress = 1000000;
int ClampProgress(long long progress);
// progress + levels, saturating at the bound.
int AddProgress(int progress, int levels);
// A progress that counts past the end of a series, reduced into it (never negative).
int ReduceProgress(long long progress, int levelCount);
// The two-digit display number of the level at `progress`; the story series gives its bonus
// level the number of the level before it.
std::string LevelNumberText(long long progress, int levelCount, bool isStory);
