/*
 * Keeps the fixed level table and turns saved progress into the fields that describe the current
 * level. BuildLevelCatalogue copies the table into parallel vectors of game_fix, where the same
 * series and level index leads to name, type, thugs and loop point. UpdateLevels builds them if
 * they are empty, holds the progress in range, reduces it to a level index and looks that level
 * up. It reads currentSeries and levelProgress, so it has to run again after either changes.
 */
#include "state/level_catalogue.hpp"

#include <algorithm>

#include <cassert>
#include <cctype>

#include "state/game_fix.hpp"
#include "state/save_keys.hpp"

// Built on the first call, so FreshRecord can read it before BuildLevelCatalogue has run.
const std::vector<series_entry>& LevelCatalogue() {
  static const std::vector<series_entry> kCatalogue = {
      {"Tutorial", {{"Tutorial Level", 0, "indoor", {100.229f, 50.142f}}}},
      {"Story Mode",
       {
           {"Factory", 1, "indoor", {71.4095f, 28.2845f}},
           {"Loading Dock", 2, "indoor", {136.05f, 8.055f}},
           {"Road Train", 3, "indoor", {136.05f, 8.055f}},
           {"Freight Yard", 1, "outdoor", {112.05f, 0.05f}},
           {"Freight Train", 3, "outdoor", {60.055f, 0.045f}},
           {"Whaves", 1, "outdoor", {112.05f, 0.05f}},
           {"Cargo Ship", 3, "outdoor", {136.05f, 8.055f}},
           {"Shipyard", 2, "outdoor", {112.05f, 0.05f}},
           {"Semi Trucks", 3, "indoor", {136.05f, 8.055f}},
           {"Warehouse", 2, "indoor", {78.055f, 0.055f}},
           {"Bonus Level", 4, "indoor", {65.055f, 1.055f}},
       }},
  };
  return kCatalogue;
}

void BuildLevelCatalogue() {
  // Assigned, not appended to: a second start in the same process must not repeat the series.
  game_fix::seriesNames.clear();
  game_fix::levelNames.clear();
  game_fix::levelTypeAssignments.clear();
  game_fix::levelThugs.clear();
  game_fix::levelTrackLoops.clear();
  for (const series_entry& s : LevelCatalogue()) {
    std::vector<std::string> names, thugs;
    std::vector<int> types;
    std::vector<vec2> loops;
    for (const level_entry& l : s.levels) {
      names.push_back(l.name);
      types.push_back(l.typeIndex);
      thugs.push_back(l.thugKind);
      loops.push_back(l.trackLoop);
    }
    game_fix::seriesNames.push_back(s.name);
    game_fix::levelNames.push_back(std::move(names));
    game_fix::levelTypeAssignments.push_back(std::move(types));
    game_fix::levelThugs.push_back(std::move(thugs));
    game_fix::levelTrackLoops.push_back(std::move(loops));
  }
}

std::string SceneNameOf(const std::string& name) {
  std::string out = name;
  for (char& c : out) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Renaming a series changes its key, and CheckSaveRecord then refuses older saves that lack the
// new one.
std::string ProgressKey(const std::string& seriesName) { return SceneNameOf(seriesName) + save_keys::progressSuffix; }

namespace {
// Rounds down where plain division rounds towards zero: -1 / 11 is 0 with remainder -1, so this
// gives -1. b must not be 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int ClampProgress(long long progress) { return static_cast<int>(std::clamp<long long>(progress, 0, kMaxProgress)); }

int AddProgress(int progress, int levels) { return ClampProgress(static_cast<long long>(progress) + levels); }

// With the 11 story levels, progress 11 gives 0 and -1 gives -1 + 11 = 10.
int ReduceProgress(long long progress, int levelCount) {
  if (levelCount <= 0) return 0;
  return static_cast<int>(progress - FloorDiv(progress, levelCount) * levelCount);
}

std::string LevelNumberText(long long progress, int levelCount, bool isStory) {
  long long c = progress + 1;
  // One number is dropped per bonus level reached: with 11 levels, progress 9 and 10 both give
  // "10", and progress 11 gives 12 - 1 = "11".
  if (isStory && levelCount > 0) c -= FloorDiv(progress + 1, levelCount);
  return c < 10 ? "0" + std::to_string(c) : std::to_string(c);
}

void game_fix::UpdateLevels() {
  if (seriesNames.empty()) BuildLevelCatalogue();
  const int seriesCount = static_cast<int>(seriesNames.size());
  assert(currentSeries >= 0 && currentSeries < seriesCount && "no such series");
  if (currentSeries < 0 || currentSeries >= seriesCount) currentSeries = currentSeries < 0 ? 0 : seriesCount - 1;
  // Only grows, so progress already loaded is kept and added series start at 0.
  if (levelProgress.size() < seriesNames.size()) levelProgress.resize(seriesNames.size(), 0);
  for (int& p : levelProgress) p = ClampProgress(p);

  const size_t s = static_cast<size_t>(currentSeries);
  const int n = static_cast<int>(levelNames[s].size());
  // A series needs at least one level, since index 0 is read even when the count is 0.
  levelProgressInbounds = ReduceProgress(levelProgress[s], n);
  const size_t at = static_cast<size_t>(levelProgressInbounds);
  levelName = levelNames[s][at];
  levelType = levelTypes[static_cast<size_t>(levelTypeAssignments[s][at])];
  thugType = levelThugs[s][at];

  levelNumber.clear();
  for (size_t i = 0; i < seriesNames.size(); ++i)
    levelNumber.push_back(
        LevelNumberText(levelProgress[i], static_cast<int>(levelNames[i].size()), seriesNames[i] == "Story Mode"));
}
