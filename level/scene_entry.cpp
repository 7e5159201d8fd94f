#include "level/scene_entry.hpp"

#include <filesystem>

#include "platform/api.hpp"
#include "platform/sound/voice.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/scene_preload.hpp"

namespace {
constexpr const char* kFirstScene = "splash";
}

// The first match in series order wins; without one, series and level are left untouched.
bool FindLevelScene(const std::string& name, int& series, int& level) {
  for (size_t s = 0; s < game_fix::levelNames.size(); ++s)
    for (size_t i = 0; i < game_fix::levelNames[s].size(); ++i)
      if (SceneNameOf(game_fix::levelNames[s][i]) == name) {
        series = static_cast<int>(s);
        level = static_cast<int>(i);
        return true;
      }
  return false;
}

bool EnterScene(engine& e, const std::string& name) {
  std::error_code ec;
  if (name == kFirstScene ||
      !std::filesystem::exists(e.resources().ContentFile(std::string("scenes/") + kFirstScene + ".json"), ec))
    return e.LoadSceneNow(name);
  if (!e.LoadSceneNow(kFirstScene)) return e.LoadSceneNow(name);
  // The persistent object's start-up, before any frame.
  e.scene().FlushStarts();
  if (!game_fix::PersistentObject()) return e.LoadSceneNow(name);

  int series = 0, level = 0;
  if (FindLevelScene(name, series, level)) {
    game_fix::currentSeries = series;
    const size_t s = static_cast<size_t>(series);
    const int count = static_cast<int>(game_fix::levelNames[s].size());
    if (s < game_fix::levelProgress.size()) {
      // The chosen level in the round the saved progress is in (the first round past the bound).
      int& progress = game_fix::levelProgress[s];
      const long long round = ClampProgress(progress) - ReduceProgress(ClampProgress(progress), count);
      progress = ClampProgress(round + level > kMaxProgress ? round - count + level : round + level);
    }
    game_fix::UpdateLevels();
    // What the persistent object's scene change does on the way into a level.
    game_fix::levelTrackLoop = game_fix::levelTrackLoops[s][static_cast<size_t>(level)];
    LoadThugLists(game_fix::thugType);
  } else if (name == "title-screen" && game_fix::music) {
    game_fix::music->Stop();
    game_fix::music->clip = Resources().Sound("soundtrack/main-track");
    game_fix::music->SetTime(0);
    game_fix::music->volume = game_fix::musicVolume;
    game_fix::music->Play();
  }
  // Asked for as a scene change asks for it: what the scene's behaviours load and copy once it
  // runs is made ready in the load itself, not decoded at its first draw.
  PrepareNextScene(name);
  return e.LoadSceneNow(name);
}
